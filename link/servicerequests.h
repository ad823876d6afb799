/*
 * Declares a builder that turns each panel request into a byte array, with one const method per
 * request. Each method takes only the values that request needs, and the digest is fixed when the
 * object is built. No method changes the object, so one instance can build any number of requests
 * in any order, and it can be shared. Sending, retrying and timing are left to whoever holds the
 * returned bytes.
 */
#pragma once

#include "common/applicationconfiguration.h"
#include "common/computer.h"
#include "common/event.h"
#include "common/group.h"
#include "common/smtpconfig.h"
#include "common/ups.h"
#include "virtualizationcenteresxishhhost.h"
#include "vmtablewidgettypes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

namespace Luminorix {

// The text of each request the panel sends, in its form, carrying the
// administrator's password digest; named after the controller's method that
// sends it (the poll's own device state after its element). When and whether
// to send is the controller's.
class ServiceRequests
{
public:
    // The constructor is explicit, so a bare QString cannot silently turn into a ServiceRequests.
    // The class has no way to change the digest later, so a new password digest needs a new
    // instance.
    explicit ServiceRequests(const QString& digest) : digest(digest) {}

    QByteArray getUpsConfiguration() const;
    QByteArray getUpsDeviceState() const;
    QByteArray getUpsCurrentStatusList() const;
    QByteArray getUpsModelList() const;
    QByteArray getAvailablePorts() const;
    QByteArray getDebuggingStatus() const;
    QByteArray getServiceVersion() const;
    QByteArray getShutdownTimers() const;
    QByteArray getVirtualizationCenterEnabled() const;
    QByteArray getVirtualizationCenterVersion() const;
    QByteArray getVirtualizationCenterSettings() const;
    QByteArray getVirtualizationCenterHostList() const;
    QByteArray getVirtualizationCenterHostManagement() const;
    QByteArray getVirtualizationCenterActionList() const;
    QByteArray getApplicationConfiguration() const;
    QByteArray clearLogsCache() const;
    // These requests name their UPS by its string id, while removeComputer and
    // sendChangeUpsOnInterface below take an int id instead.
    QByteArray getNetworkConfiguration(const QString& upsId) const;
    QByteArray removeUps(const QString& upsId) const;
    QByteArray removeComputer(int id) const;
    QByteArray sendChangeUpsOnInterface(int id) const;
    QByteArray setVirtualizationCenterEnabled(bool enabled) const;
    QByteArray sendTestMail(const Luminorix::Utils::SmtpConfig& config) const;
    QByteArray
    sendApplicationConfiguration(const Luminorix::Utils::ApplicationConfiguration& configuration) const;
    // Groups and events are sent as a whole vector for one UPS, not one item at a time.
    QByteArray sendGroups(const QVector<Group>& groups, const QString& upsId) const;
    QByteArray sendEvents(const QVector<Event>& events, const QString& upsId) const;
    QByteArray sendAllComputers(const QVector<Computer>& computers) const;
    QByteArray setNewUps(const Luminorix::Utils::Ups& ups) const;
    QByteArray changeUps(const Luminorix::Utils::Ups& ups) const;
    QByteArray changeLogConfig(const Luminorix::Utils::Ups& ups) const;
    QByteArray addVirtualizationCenterAction(const VmTableWidgetTypes::ActionParameters& action) const;
    // The action's id is passed apart from its parameters, so the same ActionParameters value can
    // serve both adding and editing.
    QByteArray editVirtualizationCenterAction(int actionId,
                                              const VmTableWidgetTypes::ActionParameters& action) const;
    QByteArray runVirtualizationCenterAction(const QList<int>& ids) const;
    QByteArray getPassword() const;
    // These take loose string key/value maps, so the type does not check which keys a request
    // needs. Callers must supply the keys themselves.
    QByteArray changePassword(const QMap<QString, QString>& parameters) const;
    QByteArray getNetClientPassword(const QMap<QString, QString>& parameters) const;
    QByteArray changeNetclientPassword(const QMap<QString, QString>& parameters) const;
    QByteArray getUpsLogs(const QMap<QString, QString>& parameters) const;
    QByteArray setUpsConfiguration(const QMap<QString, QString>& parameters) const;
    QByteArray setVirtualizationCenterSettings(const QMap<QString, QString>& parameters) const;
    QByteArray deleteVirtualizationCenterAction(int id) const;
    QByteArray getVirtualizationCenterEsxiSshHostDetails(int id) const;
    // These identify a host by a type together with an id.
    QByteArray getVirtualizationCenterHostVmsInfo(int hostType, int hostId) const;
    QByteArray removeVirtualizationCenterHost(int type, int id) const;
    QByteArray editVirtualizationCenterHost(int type, int id, const QMap<QString, QString>& parameters) const;
    QByteArray testVirtualizationCenterEsxiSshHost(int id, bool allowConnectNewHost) const;
    QByteArray
    setVirtualizationCenterHostManagement(const VmTableWidgetTypes::ManagementConfig& config) const;
    QByteArray addVirtualizationCenterEsxiSshHost(const VirtualizationCenterEsxiShhHost& host) const;

private:
    // This is the only state, and the const methods can only read it.
    QString digest;
};

} // namespace Luminorix
