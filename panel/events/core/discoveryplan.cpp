/*
 * Reads the host's network interfaces as flags and address entries, then turns any such list into
 * a discovery plan. Every address is recorded as the machine's own. Broadcast targets come only
 * from suitable interfaces.
 */
#include "discoveryplan.h"

QList<DiscoveryInterface> systemDiscoveryInterfaces()
{
    QList<DiscoveryInterface> found;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : all)
        found.append({networkInterface.flags(), networkInterface.addressEntries()});
    return found;
}

DiscoveryPlan planDiscovery(const QList<DiscoveryInterface>& interfaces)
{
    const QNetworkInterface::InterfaceFlags needed =
        QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;
    DiscoveryPlan plan;
    for (const DiscoveryInterface& networkInterface : interfaces) {
        // Suitability needs all three flags, so the masked value must equal the mask rather than
        // merely be non-zero. Loopback is excluded even when it carries all three.
        const bool suitable = (networkInterface.flags & needed) == needed &&
                              !(networkInterface.flags & QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : networkInterface.entries) {
            plan.ownAddresses.append(entry.ip().toString());
            const QHostAddress broadcast = entry.broadcast();
            if (suitable && !broadcast.isNull() && broadcast.protocol() == QAbstractSocket::IPv4Protocol)
                plan.broadcasts.append(broadcast);
        }
    }
    return plan;
}
