#pragma once
// Network interfaces as a test of the discovery gives them, in one line each.
#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

namespace LxTest {

inline QNetworkAddressEntry entry(const char* ip, const char* broadcast = nullptr)
{
    QNetworkAddressEntry e;
    e.setIp(QHostAddress(QLatin1String(ip)));
    if (broadcast)
        e.setBroadcast(QHostAddress(QLatin1String(broadcast)));
    return e;
}

// An interface up and able to broadcast.
const QNetworkInterface::InterfaceFlags lan =
    QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;

} // namespace LxTest
