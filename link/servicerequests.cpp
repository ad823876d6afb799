/*
 * Builds the bytes of each request to the service, one method per command name, and sends nothing
 * itself. Every method passes the shared digest member to one of five builders: plain, payload,
 * action, run-action or map. The methods are const and read no state but the digest, so they may
 * be called in any order and as often as needed. Inputs are turned into text here: numbers through
 * QString::number, flags through flagText and free text through escapeXml or escapedValues.
 */
#include "servicerequests.h"

#include "common/helpers.h"
#include "requestforms.h"
#include "requestserializers.h"

namespace Luminorix {

namespace {
// Returns string literals, which have static storage, so the pointer stays valid after the call.
// The same text serves as a bare payload and, wrapped in QLatin1String, as a map value.
const char* flagText(bool value)
{
    return value ? "1" : "0";
}
} // namespace

// Plain requests pass only a command name and the digest to the builder. Every method from here
// through getApplicationConfiguration has this form and differs only in the name.
QByteArray ServiceRequests::getUpsConfiguration() const
{
    return plainRequest(QStringLiteral("get_ups_configuration"), digest);
}

QByteArray ServiceRequests::getUpsDeviceState() const
{
    return plainRequest(QStringLiteral("get_ups_device_state"), digest);
}

QByteArray ServiceRequests::getUpsCurrentStatusList() const
{
    return plainRequest(QStringLiteral("get_ups_current_status_list"), digest);
}

QByteArray ServiceRequests::getUpsModelList() const
{
    return plainRequest(QStringLiteral("get_ups_model_list"), digest);
}

QByteArray ServiceRequests::getAvailablePorts() const
{
    return plainRequest(QStringLiteral("get_available_ports"), digest);
}

QByteArray ServiceRequests::getDebuggingStatus() const
{
    return plainRequest(QStringLiteral("get_debugging_status"), digest);
}

QByteArray ServiceRequests::getServiceVersion() const
{
    return plainRequest(QStringLiteral("get_service_version"), digest);
}

QByteArray ServiceRequests::getShutdownTimers() const
{
    return plainRequest(QStringLiteral("get_shutdown_timers"), digest);
}

QByteArray ServiceRequests::getVirtualizationCenterEnabled() const
{
    return plainRequest(QStringLiteral("get_virtualization_center_enabled"), digest);
}

QByteArray ServiceRequests::getVirtualizationCenterVersion() const
{
    return plainRequest(QStringLiteral("get_virtualization_center_version"), digest);
}

QByteArray ServiceRequests::getVirtualizationCenterSettings() const
{
    return plainRequest(QStringLiteral("get_virtualization_center_settings"), digest);
}

QByteArray ServiceRequests::getVirtualizationCenterHostList() const
{
    return plainRequest(QStringLiteral("get_virtualization_center_host_list"), digest);
}

QByteArray ServiceRequests::getVirtualizationCenterHostManagement() const
{
    return plainRequest(QStringLiteral("get_virtualization_center_host_management"), digest);
}

QByteArray ServiceRequests::getVirtualizationCenterActionList() const
{
    return plainRequest(QStringLiteral("get_virtualization_center_action_list"), digest);
}

QByteArray ServiceRequests::clearLogsCache() const
{
    return plainRequest(QStringLiteral("clear_logs_cache"), digest);
}

QByteArray ServiceRequests::getApplicationConfiguration() const
{
    return plainRequest(QStringLiteral("get_application_configuration"), digest);
}

// The UPS id is free text, so escapeXml runs before idElement wraps it. Markup characters in an id
// therefore cannot break the element.
QByteArray ServiceRequests::getNetworkConfiguration(const QString& upsId) const
{
    return payloadRequest(QStringLiteral("get_network_configuration"), digest, idElement(escapeXml(upsId)));
}

QByteArray ServiceRequests::removeUps(const QString& upsId) const
{
    return payloadRequest(QStringLiteral("remove_ups"), digest, idElement(escapeXml(upsId)));
}

// Numeric ids need no escaping: QString::number yields only digits and, for negatives, a minus
// sign.
QByteArray ServiceRequests::removeComputer(int id) const
{
    return payloadRequest(QStringLiteral("remove_computer"), digest, idElement(QString::number(id)));
}

// The command name differs from the method's name: the service is asked for
// change_device_on_interface with the id as its element.
QByteArray ServiceRequests::sendChangeUpsOnInterface(int id) const
{
    return payloadRequest(QStringLiteral("change_device_on_interface"), digest,
                          idElement(QString::number(id)));
}

QByteArray ServiceRequests::setVirtualizationCenterEnabled(bool enabled) const
{
    // The payload is the flag text alone, "1" or "0", with no element around it.
    return payloadRequest(QStringLiteral("set_virtualization_center_enabled"), digest, flagText(enabled));
}

QByteArray ServiceRequests::sendTestMail(const Luminorix::Utils::SmtpConfig& config) const
{
    // The service may report on a test mail more than once. RequestEnds::smtpTestEnds tells which
    // report closes the test.
    return payloadRequest(QStringLiteral("smtp2_send_test_mail"), digest, serializeSmtpConfig(config));
}

QByteArray ServiceRequests::sendApplicationConfiguration(
    const Luminorix::Utils::ApplicationConfiguration& configuration) const
{
    return payloadRequest(QStringLiteral("application_configuration"), digest,
                          serializeApplicationConfiguration(configuration));
}

QByteArray ServiceRequests::sendGroups(const QVector<Group>& groups, const QString& upsId) const
{
    // The UPS id goes to the serializer together with the groups rather than as an element of its
    // own; events are sent the same way.
    return payloadRequest(QStringLiteral("groups"), digest, serializeGroups(groups, upsId));
}

QByteArray ServiceRequests::sendEvents(const QVector<Event>& events, const QString& upsId) const
{
    return payloadRequest(QStringLiteral("events"), digest, serializeEvents(events, upsId));
}

QByteArray ServiceRequests::sendAllComputers(const QVector<Computer>& computers) const
{
    return payloadRequest(QStringLiteral("all_computers"), digest, serializeComputers(computers));
}

QByteArray ServiceRequests::setNewUps(const Luminorix::Utils::Ups& ups) const
{
    // Adding, changing and changing the log config all send the whole serialized Ups and differ
    // only in the command name.
    return payloadRequest(QStringLiteral("set_new_ups"), digest, serializeUps(ups));
}

QByteArray ServiceRequests::changeUps(const Luminorix::Utils::Ups& ups) const
{
    return payloadRequest(QStringLiteral("change_ups"), digest, serializeUps(ups));
}

QByteArray ServiceRequests::changeLogConfig(const Luminorix::Utils::Ups& ups) const
{
    return payloadRequest(QStringLiteral("change_log_config"), digest, serializeUps(ups));
}

QByteArray
ServiceRequests::addVirtualizationCenterAction(const VmTableWidgetTypes::ActionParameters& action) const
{
    // A null id pointer marks an add. The edit method passes the address of its id instead; that
    // id is a by-value parameter, so the address is valid only until the call returns.
    return actionRequest(QStringLiteral("set_virtualization_center_action_list_add"), digest, action,
                         nullptr);
}

QByteArray
ServiceRequests::editVirtualizationCenterAction(int actionId,
                                                const VmTableWidgetTypes::ActionParameters& action) const
{
    return actionRequest(QStringLiteral("set_virtualization_center_action_list_edit"), digest, action,
                         &actionId);
}

QByteArray ServiceRequests::runVirtualizationCenterAction(const QList<int>& ids) const
{
    // No command name is passed here: runActionRequest receives only the digest and the list of
    // ids.
    return runActionRequest(digest, ids);
}

QByteArray ServiceRequests::getPassword() const
{
    // Passes an empty map, so only the name and the digest reach the builder.
    return mapRequest(QStringLiteral("get_password"), digest, {});
}

QByteArray ServiceRequests::changePassword(const QMap<QString, QString>& parameters) const
{
    // Maps supplied by the caller go through escapedValues before building. The password,
    // netclient, logs and UPS configuration methods all do the same.
    return mapRequest(QStringLiteral("change_password"), digest, escapedValues(parameters));
}

QByteArray ServiceRequests::getNetClientPassword(const QMap<QString, QString>& parameters) const
{
    return mapRequest(QStringLiteral("get_netclient_pass"), digest, escapedValues(parameters));
}

QByteArray ServiceRequests::changeNetclientPassword(const QMap<QString, QString>& parameters) const
{
    return mapRequest(QStringLiteral("change_netclient_password"), digest, escapedValues(parameters));
}

QByteArray ServiceRequests::getUpsLogs(const QMap<QString, QString>& parameters) const
{
    return mapRequest(QStringLiteral("get_ups_logs"), digest, escapedValues(parameters));
}

QByteArray ServiceRequests::setUpsConfiguration(const QMap<QString, QString>& parameters) const
{
    return mapRequest(QStringLiteral("set_ups_configuration"), digest, escapedValues(parameters));
}

QByteArray ServiceRequests::setVirtualizationCenterSettings(const QMap<QString, QString>& parameters) const
{
    return mapRequest(QStringLiteral("set_virtualization_center_settings"), digest, parameters);
}

QByteArray ServiceRequests::deleteVirtualizationCenterAction(int id) const
{
    // The map is built in place from one numeric id, so no escaping is needed.
    return mapRequest(QStringLiteral("set_virtualization_center_action_list_delete"), digest,
                      {{QStringLiteral("id"), QString::number(id)}});
}

QByteArray ServiceRequests::getVirtualizationCenterEsxiSshHostDetails(int id) const
{
    return mapRequest(QStringLiteral("get_virtualization_center_esxisshhost_details"), digest,
                      {{QStringLiteral("id"), QString::number(id)}});
}

QByteArray ServiceRequests::getVirtualizationCenterHostVmsInfo(int hostType, int hostId) const
{
    return mapRequest(QStringLiteral("get_virtualization_center_hostvmsinfo"), digest,
                      {{QStringLiteral("host_type"), QString::number(hostType)},
                       {QStringLiteral("host_id"), QString::number(hostId)}});
}

QByteArray ServiceRequests::removeVirtualizationCenterHost(int type, int id) const
{
    return mapRequest(
        QStringLiteral("set_virtualization_center_remove_host"), digest,
        {{QStringLiteral("type"), QString::number(type)}, {QStringLiteral("id"), QString::number(id)}});
}

QByteArray ServiceRequests::editVirtualizationCenterHost(int type, int id,
                                                         const QMap<QString, QString>& parameters) const
{
    // The copy is needed because parameters is a const reference. QMap::insert replaces an
    // existing key, so type and id always come from the arguments. For example, with parameters
    // {id: "7", name: "x"} and id 3, the request carries id "3" and name "x".
    QMap<QString, QString> copy = parameters;
    copy.insert(QStringLiteral("type"), QString::number(type));
    copy.insert(QStringLiteral("id"), QString::number(id));
    return mapRequest(QStringLiteral("set_virtualization_center_edit_host"), digest, copy);
}

QByteArray ServiceRequests::testVirtualizationCenterEsxiSshHost(int id, bool allowConnectNewHost) const
{
    // Map values are QString, so the flag text is wrapped in QLatin1String and the option goes as
    // "1" or "0".
    return mapRequest(
        QStringLiteral("set_virtualization_center_test_esxisshhost"), digest,
        {{QStringLiteral("id"), QString::number(id)},
         {QStringLiteral("allow_connect_new_host"), QLatin1String(flagText(allowConnectNewHost))}});
}

QByteArray ServiceRequests::setVirtualizationCenterHostManagement(
    const VmTableWidgetTypes::ManagementConfig& config) const
{
    // The three numbers go through QString::number and the two booleans through flagText, giving
    // five keys in all.
    return mapRequest(QStringLiteral("set_virtualization_center_host_management"), digest,
                      {{QStringLiteral("host_type"), QString::number(config.host_type)},
                       {QStringLiteral("host_id"), QString::number(config.host_id)},
                       {QStringLiteral("vm_id"), QString::number(config.vm_id)},
                       {QStringLiteral("is_managed_from_internal_vm"),
                        QLatin1String(flagText(config.is_managed_from_internal_vm))},
                       {QStringLiteral("shutdown_ups_with_master_vm"),
                        QLatin1String(flagText(config.shutdown_ups_with_master_vm))}});
}

QByteArray
ServiceRequests::addVirtualizationCenterEsxiSshHost(const VirtualizationCenterEsxiShhHost& host) const
{
    // Only the free-text fields are escaped: name, address, user name and password. The enabled
    // flag, the port and the auth-method flag are produced as digits only.
    return mapRequest(
        QStringLiteral("set_virtualization_center_add_new_esxisshhost"), digest,
        {{QStringLiteral("is_enabled"), QLatin1String(flagText(host.is_enabled))},
         {QStringLiteral("name"), escapeXml(host.name)},
         {QStringLiteral("address"), escapeXml(host.address)},
         {QStringLiteral("port"), QString::number(host.port)},
         {QStringLiteral("user_name"), escapeXml(host.user_name)},
         {QStringLiteral("auth_method_password"), QLatin1String(flagText(host.auth_method_password))},
         {QStringLiteral("password"), escapeXml(host.password)}});
}

} // namespace Luminorix
