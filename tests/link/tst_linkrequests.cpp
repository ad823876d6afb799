// Every request the controller can send, as the exact text that goes into the
// cipher.
#include "link/upssocketcontroller.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/networkrecords.h"
#include "tests/support/upsrecord.h"

#include <functional>

using Luminorix::UpsSocketController;
using Op = std::function<void(UpsSocketController&)>;
// Registering the callable type lets QTest::addColumn<Op> and QFETCH store and fetch a
// std::function in the test data table.
Q_DECLARE_METATYPE(Op)

namespace {
// The digest is handed to the controller through setPassword in request(), and every expected text
// carries it as the first child, inside <pass>.
const QString kDigest = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");

// Builds the expected text: the root element, then the pass element, then the content as given,
// with no line feed at the end. For example, wrap("remove_ups", "<id>12</id>") gives
// <remove_ups><pass>…</pass><id>12</id></remove_ups>. Content is inserted unescaped, so callers
// supply it already escaped.
QByteArray wrap(const char* name, const QByteArray& content = QByteArray())
{
    return QByteArray("<") + name + "><pass>" + kDigest.toUtf8() + "</pass>" + content + "</" + name + ">";
}

// The writer form ends with the line feed that QXmlStreamWriter::writeEndDocument adds.
QByteArray written(const char* name, const QByteArray& content = QByteArray())
{
    return wrap(name, content) + '\n';
}

// The password holds both & and <, so the rows that embed this config check that the serializer
// escapes each one.
Luminorix::Utils::SmtpConfig smtpConfig()
{
    Luminorix::Utils::SmtpConfig c;
    c.security_type = QStringLiteral("tls");
    c.server = QStringLiteral("smtp.example.org");
    c.port = 587;
    c.timeout = 30;
    c.sender_address = QStringLiteral("ups@example.org");
    c.authentication = true;
    c.user = QStringLiteral("adm");
    c.pass = QStringLiteral("p&<w");
    return c;
}

// The expected SMTP fields have no enclosing element and no line feeds, and they come in a fixed
// order with the smtp2_ prefix. The boolean authentication goes out as 1. Both the test-mail row
// and the application-configuration row embed this text unchanged.
const QByteArray kSmtpXml =
    "<smtp2_security_type>tls</smtp2_security_type><smtp2_server>smtp.example.org</smtp2_server>"
    "<smtp2_port>587</smtp2_port><smtp2_timeout>30</smtp2_timeout>"
    "<smtp2_sender_address>ups@example.org</smtp2_sender_address>"
    "<smtp2_authentication>1</smtp2_authentication><smtp2_user>adm</smtp2_user>"
    "<smtp2_pass>p&amp;&lt;w</smtp2_pass>";

// The read community contains both < and >, so the expected text checks that each is escaped. Two
// members yield two <phy_id> elements.
Luminorix::Utils::Ups ups()
{
    Luminorix::Utils::Ups u =
        UpsRecord(QStringLiteral("3"), QStringLiteral("Model_X"))
            .on(QStringLiteral("SNMP"), QStringLiteral("COM2"))
            .at(QStringLiteral("ups.local"))
            .snmp(QStringLiteral("pub<r>"), QStringLiteral("priv"), QStringLiteral("2c"))
            .members({QStringLiteral("7"), QStringLiteral("8")})
            .logging(QStringLiteral("5"), QStringLiteral("1024"), QStringLiteral("60"))
            .called(QStringLiteral("Serwerownia"))
            .compensation(true); // status copies are not sent
    // These two fields are set on the returned record directly. They come out as
    // <serial_no>SN1</serial_no> and <reset_events_request>1</reset_events_request>.
    u.serial_no = QStringLiteral("SN1");
    u.reset_events_request = true;
    return u;
}

// The element order here is the serializer's, not the order of the builder calls. logging("5",
// "1024", "60") becomes log_params 5, log_file_size 1024 and log_time_interval 60, but log_params
// is written last of the three. The phy_id elements close the body, one per member, and the
// compensation flag has no element at all.
const QByteArray kUpsXml =
    "<model_name>Model_X</model_name><id>3</id><communication>SNMP</communication>"
    "<com_port>COM2</com_port><ip>ups.local</ip><read>pub&lt;r&gt;</read><write>priv</write>"
    "<snmp_ver>2c</snmp_ver><serial_no>SN1</serial_no><log_file_size>1024</log_file_size>"
    "<log_time_interval>60</log_time_interval><log_params>5</log_params>"
    "<reset_events_request>1</reset_events_request>"
    "<user_defined_name>Serwerownia</user_defined_name><phy_id>7</phy_id><phy_id>8</phy_id>";

// Three events cover the action kinds: a message with output sockets, a system command with
// power-off and mail, and no actions at all. From the expected text, stored's second argument is
// event_parentId and its third is event_number: (1, 4) gives parent 1 and number 4.
QVector<Event> events()
{
    Event first = stored(QStringLiteral("on_battery"), 1, 4, QStringLiteral("stateBattery,ON,==,"),
                         QStringLiteral("a,<,"));
    // Only two socket fields are set here. The other four are still expected as 0, so fields left
    // at their defaults are sent rather than skipped.
    first.outputSocketAction = QSharedPointer<OutputSocketControlAction>::create();
    first.outputSocketAction->first_sock_conf = true;
    first.outputSocketAction->second_sock_delay = 30;
    first.messageAction = QSharedPointer<MessageAction>::create();
    first.messageAction->message_text = QStringLiteral("Zasilanie & bateria");
    Event second = stored(QStringLiteral("low_battery"), -1, 5);
    second.sysCommandAction = QSharedPointer<SysCommandAction>::create();
    second.sysCommandAction->command_line = QStringLiteral("shutdown");
    second.sysCommandAction->command_options = QStringLiteral("/s");
    // Only the command action's stanbyUps is set, to 1. The power-off action's own stanbyUps is
    // left alone and is expected as 0.
    second.sysCommandAction->stanbyUps = true;
    second.sysCommandAction->delay_time = 10;
    second.powerOffAction = QSharedPointer<PowerOffAction>::create();
    second.powerOffAction->type = QStringLiteral("hibernate");
    second.powerOffAction->vms_action_ids = QStringLiteral("1;2");
    second.powerOffAction->delay_time = 20;
    second.sendMailAction = QSharedPointer<SendMailAction>::create();
    second.sendMailAction->charCode = QStringLiteral("UTF-8");
    second.sendMailAction->sender = QStringLiteral("ups@x");
    // Quotes in the subject and the apostrophe in the body are expected as &quot; and &apos;. The
    // event serializer escapes those characters as well as & and <.
    second.sendMailAction->subject = QStringLiteral("\"UPS\"");
    second.sendMailAction->body = QStringLiteral("it's low");
    second.sendMailAction->receipent = QStringLiteral("admin@x");
    // The third event has zero for parent and number and no actions. It still yields empty
    // expression elements and an empty <actions></actions>.
    return {first, second, stored(QStringLiteral("overload"), 0, 0)};
}

// ups_id comes first. Inside <actions> the message element comes before the socket element, even
// though the socket action was assigned first, so the order is fixed by the serializer. A missing
// expression argument becomes an empty element.
const QByteArray kEventsXml =
    "<ups_id>2</ups_id>"
    "<event><event_state>on_battery</event_state><expressionIn>stateBattery,ON,==,</expressionIn>"
    "<expressionOut>a,&lt;,</expressionOut><event_number>4</event_number><event_parentId>1</event_parentId>"
    "<actions><message_action><message_text>Zasilanie &amp; bateria</message_text></message_action>"
    "<output_sock_action><first_sock_conf>1</first_sock_conf><first_sock_ena>0</first_sock_ena>"
    "<first_sock_delay>0</first_sock_delay><second_sock_conf>0</second_sock_conf><second_sock_ena>0</"
    "second_sock_ena>"
    "<second_sock_delay>30</second_sock_delay></output_sock_action></actions></event>"
    "<event><event_state>low_battery</event_state><expressionIn></expressionIn><expressionOut></"
    "expressionOut>"
    "<event_number>5</event_number><event_parentId>-1</event_parentId>"
    "<actions><syscommand_action><command_line>shutdown</command_line><command_options>/s</command_options>"
    "<stanbyUps>1</stanbyUps><delay_time>10</delay_time></syscommand_action>"
    "<poweroff_action><type>hibernate</type><stanbyUps>0</stanbyUps><vms_action_ids>1;2</vms_action_ids>"
    "<delay_time>20</delay_time></poweroff_action>"
    "<sendmail_action><charCode>UTF-8</charCode><sender>ups@x</sender><subject>&quot;UPS&quot;</subject>"
    "<body>it&apos;s low</body><receipent>admin@x</receipent></sendmail_action></actions></event>"
    "<event><event_state>overload</event_state><expressionIn></expressionIn><expressionOut></expressionOut>"
    "<event_number>0</event_number><event_parentId>0</event_parentId><actions></actions></event>";

// The test expects the numeric type written as text: 3 as reset and 7 as unknown, and the
// no-targets row expects 0 as power_on.
VmTableWidgetTypes::ActionParameters action(int type)
{
    VmTableWidgetTypes::ActionParameters a;
    a.action_id = 99; // never sent: the edit request takes the id separately
    a.name = QStringLiteral("Noc & dzień");
    a.action_type = type;
    a.apply_to_all_running_vm = true;
    VmActionTarget host;
    host.host_type = 1;
    host.host_id = 4;
    // The -1 VM id is expected as-is, with no filtering of negative ids.
    host.vm_ids = {-1, 12};
    // This target has no VM ids, so its expected <selected_items> has no <vm_ids> element at all,
    // not an empty one.
    VmActionTarget bare;
    bare.host_type = 1;
    bare.host_id = 5;
    a.selected_items = {host, bare};
    return a;
}

// The name is converted from a QString with toUtf8 so that the non-ASCII letter goes out as UTF-8
// bytes, matching what the controller writes. The power-off flag is never set in action(), so it
// is expected as 0. The action id never appears.
QByteArray actionXml(const char* typeText)
{
    return QStringLiteral("<name>Noc &amp; dzień</name>").toUtf8() + "<action_type>" + typeText +
           "</action_type><apply_to_all_running_vm>1</apply_to_all_running_vm>"
           "<power_off_selected_hosts_after_vm_shutdown>0</power_off_selected_hosts_after_vm_shutdown>"
           "<selected_items><host_type>1</host_type><host_id>4</host_id>"
           "<vm_ids><vm_id>-1</vm_id><vm_id>12</vm_id></vm_ids></selected_items>"
           "<selected_items><host_type>1</host_type><host_id>5</host_id></selected_items>";
}
} // namespace

// request runs once per row of request_data. The remaining slots each build their own controller
// and check one behaviour.
class TestLinkRequests : public QObject
{
    Q_OBJECT

private slots:
    void request_data();
    void request();
    void emptyDigestBeforeLogin();
    void pollTickCycle();
    void sendMessageReportsUnconnectedSocket();
};

// Each row pairs an operation on the controller with the full text it must send. The rows are
// grouped into the plain, payload, writer and map forms, which differ in trailing line feeds and
// key order.
void TestLinkRequests::request_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QByteArray>("expected");

    // Plain form.
    const struct
    {
        // The name serves both as the row name and as the expected root element.
        const char* name;
        // A pointer to a member taking no arguments, so each plain request is called the same way.
        void (UpsSocketController::*op)();
    } plain[] = {
        {"get_ups_configuration", &UpsSocketController::getUpsConfiguration},
        {"get_ups_current_status_list", &UpsSocketController::getUpsCurrentStatusList},
        {"get_ups_model_list", &UpsSocketController::getUpsModelList},
        {"get_available_ports", &UpsSocketController::getAvailablePorts},
        {"get_debugging_status", &UpsSocketController::getDebuggingStatus},
        {"get_service_version", &UpsSocketController::getServiceVersion},
        {"get_shutdown_timers", &UpsSocketController::getShutdownTimers},
        {"get_virtualization_center_enabled", &UpsSocketController::getVirtualizationCenterEnabled},
        {"get_virtualization_center_version", &UpsSocketController::getVirtualizationCenterVersion},
        {"get_virtualization_center_settings", &UpsSocketController::getVirtualizationCenterSettings},
        {"get_virtualization_center_host_list", &UpsSocketController::getVirtualizationCenterHostList},
        {"get_virtualization_center_host_management",
         &UpsSocketController::getVirtualizationCenterHostManagement},
        {"get_virtualization_center_action_list", &UpsSocketController::getVirtualizationCenterActionList},
        {"get_application_configuration", &UpsSocketController::getApplicationConfiguration},
        {"clear_logs_cache", &UpsSocketController::clearLogsCache},
    };
    // The member pointer is copied into the lambda. The lambda runs later, in request(), after
    // this function's local array is gone, so capturing p by reference would leave it dangling.
    for (const auto& p : plain) {
        const auto op = p.op;
        QTest::newRow(p.name) << Op([op](UpsSocketController& c) { (c.*op)(); }) << wrap(p.name);
    }
    // Sending the root by name must produce the same text as the dedicated method.
    QTest::newRow("the plain form by name")
        << Op([](UpsSocketController& c) { c.sendCommand(QStringLiteral("clear_logs_cache")); })
        << wrap("clear_logs_cache");

    // Payload form.
    QTest::newRow("get_network_configuration")
        << Op([](UpsSocketController& c) { c.getNetworkConfiguration(QStringLiteral("3")); })
        << wrap("get_network_configuration", "<id>3</id>");
    QTest::newRow("remove_ups") << Op([](UpsSocketController& c) { c.removeUps(QStringLiteral("12")); })
                                << wrap("remove_ups", "<id>12</id>");
    // Ids are escaped like any text: 1<2& becomes 1&lt;2&amp;.
    QTest::newRow("remove_ups escapes the id")
        << Op([](UpsSocketController& c) { c.removeUps(QStringLiteral("1<2&")); })
        << wrap("remove_ups", "<id>1&lt;2&amp;</id>");
    // A negative id is written in decimal as -1.
    QTest::newRow("remove_computer -1")
        << Op([](UpsSocketController& c) { c.removeComputer(-1); }) << wrap("remove_computer", "<id>-1</id>");
    QTest::newRow("change_device_on_interface")
        << Op([](UpsSocketController& c) { c.sendChangeUpsOnInterface(4); })
        << wrap("change_device_on_interface", "<id>4</id>");
    // The flag goes out as bare text 1 or 0 right after the pass element, with no element around
    // it.
    QTest::newRow("set_virtualization_center_enabled 1")
        << Op([](UpsSocketController& c) { c.setVirtualizationCenterEnabled(true); })
        << wrap("set_virtualization_center_enabled", "1");
    QTest::newRow("set_virtualization_center_enabled 0")
        << Op([](UpsSocketController& c) { c.setVirtualizationCenterEnabled(false); })
        << wrap("set_virtualization_center_enabled", "0");
    // The SMTP fields follow the pass element directly, with no wrapper.
    QTest::newRow("smtp2_send_test_mail") << Op([](UpsSocketController& c) { c.sendTestMail(smtpConfig()); })
                                          << wrap("smtp2_send_test_mail", kSmtpXml);
    QTest::newRow("application_configuration")
        << Op([](UpsSocketController& c) {
               // The SMTP fields are expected first, then the log path, run_on_boot and the
               // program path. Backslashes pass through unchanged, while & is escaped.
               Luminorix::Utils::ApplicationConfiguration a;
               a.smtp = smtpConfig();
               a.log_files_path = QStringLiteral("C:\\logs & more");
               a.run_on_boot = false;
               a.orvendesk_path = QStringLiteral("C:\\Program Files\\orvendesk.exe");
               c.sendApplicationConfiguration(a);
           })
        << wrap("application_configuration",
                kSmtpXml + "<log_files_path>C:\\logs &amp; more</log_files_path><run_on_boot>0</run_on_boot>"
                           "<orvendesk_path>C:\\Program Files\\orvendesk.exe</orvendesk_path>");
    // Line feeds are expected after group_name and group_configId, but not elsewhere in the group.
    // A group with no computers still writes <computers></computers>.
    QTest::newRow("groups")
        << Op([](UpsSocketController& c) {
               c.sendGroups(
                   {group(0, QStringLiteral("Serwery & bazy"), {1, 3}), group(2, QStringLiteral("Pusta"))},
                   QStringLiteral("2"));
           })
        << wrap("groups", "<ups_id>2</ups_id><group><group_name>Serwery &amp; bazy</group_name>\n"
                          "<group_configId>0</group_configId>\n<computers>"
                          "<computer><computer_configId>1</computer_configId></computer>"
                          "<computer><computer_configId>3</computer_configId></computer></computers></group>"
                          "<group><group_name>Pusta</group_name>\n<group_configId>2</group_configId>\n"
                          "<computers></computers></group>");
    // With no groups, only the ups_id follows the pass element.
    QTest::newRow("groups, none") << Op([](UpsSocketController& c) { c.sendGroups({}, QStringLiteral("2")); })
                                  << wrap("groups", "<ups_id>2</ups_id>");
    QTest::newRow("events") << Op([](UpsSocketController& c) { c.sendEvents(events(), QStringLiteral("2")); })
                            << wrap("events", kEventsXml);
    // The MAC address is never written. A default-constructed Computer is expected with empty text
    // fields and configId -1.
    QTest::newRow("all_computers")
        << Op([](UpsSocketController& c) {
               Computer a = computer(1, QStringLiteral("pc-01"), QStringLiteral("pc-01.local"),
                                     QStringLiteral("cipher<&>"));
               a.computer_mac = QStringLiteral("never sent");
               Computer b;
               c.sendAllComputers({a, b});
           })
        << wrap("all_computers",
                "<computer><computer_name>pc-01</computer_name>"
                "<computer_address>pc-01.local</computer_address>"
                "<computer_password>cipher&lt;&amp;&gt;</computer_password>"
                "<computer_configId>1</computer_configId></computer>"
                "<computer><computer_name></computer_name><computer_address></computer_address>"
                "<computer_password></computer_password><computer_configId>-1</computer_configId>"
                "</computer>");
    // Adding a UPS and changing one send the same body and differ only in the root.
    QTest::newRow("set_new_ups") << Op([](UpsSocketController& c) { c.setNewUps(ups()); })
                                 << wrap("set_new_ups", kUpsXml);
    QTest::newRow("change_ups") << Op([](UpsSocketController& c) { c.changeUps(ups()); })
                                << wrap("change_ups", kUpsXml);
    // A nearly empty Ups still writes every field as an empty element, and reset_events_request as
    // 0. It writes no phy_id because it has no members.
    QTest::newRow("change_log_config, no phy_id")
        << Op([](UpsSocketController& c) {
               Luminorix::Utils::Ups u;
               u.log_params = QStringLiteral("3");
               c.changeLogConfig(u);
           })
        << wrap("change_log_config",
                "<model_name></model_name><id></id><communication></communication>"
                "<com_port></com_port><ip></ip><read></read><write></write><snmp_ver></snmp_ver>"
                "<serial_no></serial_no><log_file_size></log_file_size>"
                "<log_time_interval></log_time_interval><log_params>3</log_params>"
                "<reset_events_request>0</reset_events_request>"
                "<user_defined_name></user_defined_name>");

    // Writer form.
    QTest::newRow("action_list_add") << Op([](UpsSocketController& c) {
        // Writer-form texts end with a line feed, unlike the wrap form.
        c.addVirtualizationCenterAction(action(3));
    }) << written("set_virtualization_center_action_list_add", actionXml("reset"));
    // The id 17 passed to the edit call goes out first, as <action_id>. The 99 stored in the
    // parameters is not written.
    QTest::newRow("action_list_edit, unknown type")
        << Op([](UpsSocketController& c) { c.editVirtualizationCenterAction(17, action(7)); })
        << written("set_virtualization_center_action_list_edit",
                   "<action_id>17</action_id>" + actionXml("unknown"));
    // With no targets, no selected_items element is written.
    QTest::newRow("action_list_add, no targets")
        << Op([](UpsSocketController& c) {
               VmTableWidgetTypes::ActionParameters a;
               a.action_type = 0;
               a.power_off_selected_hosts_after_vm_shutdown = true;
               c.addVirtualizationCenterAction(a);
           })
        << written(
               "set_virtualization_center_action_list_add",
               "<name></name><action_type>power_on</action_type><apply_to_all_running_vm>0</"
               "apply_to_all_running_vm>"
               "<power_off_selected_hosts_after_vm_shutdown>1</power_off_selected_hosts_after_vm_shutdown>");
    // The ids are written in the given order inside <ids>, including the -1.
    QTest::newRow("action_run") << Op([](UpsSocketController& c) {
        c.runVirtualizationCenterAction({3, -1});
    }) << written("set_virtualization_center_action_run", "<ids><id>3</id><id>-1</id></ids>");
    // An empty id list writes no <ids> element, leaving only the pass element and the trailing
    // line feed.
    QTest::newRow("action_run, empty")
        << Op([](UpsSocketController& c) { c.runVirtualizationCenterAction({}); })
        << written("set_virtualization_center_action_run");

    // Map form: key order, one line feed after each parameter.
    QTest::newRow("get_password") << Op([](UpsSocketController& c) { c.getPassword(); })
                                  << wrap("get_password");
    // In the map form each value is escaped, and each entry is followed by a line feed.
    QTest::newRow("change_password") << Op([](UpsSocketController& c) {
        c.changePassword({{QStringLiteral("new_password"), QStringLiteral("x&y<z")}});
    }) << wrap("change_password", "<new_password>x&amp;y&lt;z</new_password>\n");
    QTest::newRow("get_netclient_pass") << Op([](UpsSocketController& c) {
        c.getNetClientPassword({{QStringLiteral("netclient_address"), QStringLiteral("pc-01.local")}});
    }) << wrap("get_netclient_pass", "<netclient_address>pc-01.local</netclient_address>\n");
    // The entries are given as password then address, but the address is expected first. Entries
    // go out in key order, not insertion order.
    QTest::newRow("change_netclient_password")
        << Op([](UpsSocketController& c) {
               c.changeNetclientPassword(
                   {{QStringLiteral("password"), QStringLiteral("a'b")},
                    {QStringLiteral("netclient_address"), QStringLiteral("pc-01.local")}});
           })
        << wrap("change_netclient_password",
                "<netclient_address>pc-01.local</netclient_address>\n<password>a&apos;b</password>\n");
    QTest::newRow("get_ups_logs") << Op([](UpsSocketController& c) {
        c.getUpsLogs({{QStringLiteral("type"), QStringLiteral("messages")},
                      {QStringLiteral("age"), QStringLiteral("newer")}});
    }) << wrap("get_ups_logs", "<age>newer</age>\n<type>messages</type>\n");
    // Name precedes battery_low because the key comparison is case-sensitive: uppercase N (0x4E)
    // sorts before lowercase b (0x62).
    QTest::newRow("set_ups_configuration") << Op([](UpsSocketController& c) {
        c.setUpsConfiguration({{QStringLiteral("battery_low"), QStringLiteral("20")},
                               {QStringLiteral("Name"), QStringLiteral("A<B")}});
    }) << wrap("set_ups_configuration", "<Name>A&lt;B</Name>\n<battery_low>20</battery_low>\n");
    // The value already contains &amp; and is expected unchanged. This call does not escape it
    // again, unlike changePassword.
    QTest::newRow("set_virtualization_center_settings, escaped by the caller")
        << Op([](UpsSocketController& c) {
               c.setVirtualizationCenterSettings({{QStringLiteral("email_notifications_recipients"),
                                                   QStringLiteral("a@b.pl;c&amp;d@e.pl")}});
           })
        << wrap("set_virtualization_center_settings",
                "<email_notifications_recipients>a@b.pl;c&amp;d@e.pl</email_notifications_recipients>\n");
    // Deleting uses the map form, so <id> is followed by a line feed.
    QTest::newRow("action_list_delete")
        << Op([](UpsSocketController& c) { c.deleteVirtualizationCenterAction(5); })
        << wrap("set_virtualization_center_action_list_delete", "<id>5</id>\n");
    QTest::newRow("esxisshhost_details")
        << Op([](UpsSocketController& c) { c.getVirtualizationCenterEsxiSshHostDetails(7); })
        << wrap("get_virtualization_center_esxisshhost_details", "<id>7</id>\n");
    // The first argument is expected as host_type and the second as host_id: (1, 9) gives type 1
    // and host 9.
    QTest::newRow("hostvmsinfo") << Op([](UpsSocketController& c) {
        c.getVirtualizationCenterHostVmsInfo(1, 9);
    }) << wrap("get_virtualization_center_hostvmsinfo", "<host_id>9</host_id>\n<host_type>1</host_type>\n");
    QTest::newRow("remove_host") << Op([](UpsSocketController& c) {
        c.removeVirtualizationCenterHost(1, 9);
    }) << wrap("set_virtualization_center_remove_host", "<id>9</id>\n<type>1</type>\n");
    // The caller's id 77 is replaced by 9, and the type is added. The result is sorted by key with
    // the caller's other entries.
    QTest::newRow("edit_host, id and type win")
        << Op([](UpsSocketController& c) {
               c.editVirtualizationCenterHost(1, 9,
                                              {{QStringLiteral("address"), QStringLiteral("esx.local")},
                                               {QStringLiteral("port"), QStringLiteral("22")},
                                               {QStringLiteral("id"), QStringLiteral("77")}});
           })
        << wrap("set_virtualization_center_edit_host",
                "<address>esx.local</address>\n<id>9</id>\n<port>22</port>\n<type>1</type>\n");
    QTest::newRow("test_esxisshhost")
        << Op([](UpsSocketController& c) { c.testVirtualizationCenterEsxiSshHost(9, true); })
        << wrap("set_virtualization_center_test_esxisshhost",
                "<allow_connect_new_host>1</allow_connect_new_host>\n<id>9</id>\n");
    // shutdown_ups_with_master_vm is never set and goes out as 0. The valid flag is not written.
    QTest::newRow("host_management")
        << Op([](UpsSocketController& c) {
               VmTableWidgetTypes::ManagementConfig m;
               m.vm_id = 3;
               m.host_id = 2;
               m.host_type = 1;
               m.is_managed_from_internal_vm = true;
               m.valid = true; // never sent
               c.setVirtualizationCenterHostManagement(m);
           })
        << wrap("set_virtualization_center_host_management",
                "<host_id>2</host_id>\n<host_type>1</host_type>\n<is_managed_from_internal_vm>1</"
                "is_managed_from_internal_vm>\n"
                "<shutdown_ups_with_master_vm>0</shutdown_ups_with_master_vm>\n<vm_id>3</vm_id>\n");
    QTest::newRow("add_new_esxisshhost")
        << Op([](UpsSocketController& c) {
               // type, id and is_disabled_logfail are set but absent from the expected text.
               // auth_method_password is never set yet is sent as 0. The name's < and > are both
               // escaped.
               VirtualizationCenterEsxiShhHost h;
               h.type = 1;
               h.id = 4;
               h.is_enabled = true;
               h.is_disabled_logfail = true;
               h.name = QStringLiteral("ESX <1>");
               h.address = QStringLiteral("esx.local");
               h.port = 22;
               h.user_name = QStringLiteral("root");
               h.password = QStringLiteral("p&ss");
               c.addVirtualizationCenterEsxiSshHost(h);
           })
        << wrap("set_virtualization_center_add_new_esxisshhost",
                "<address>esx.local</address>\n<auth_method_password>0</auth_method_password>\n"
                "<is_enabled>1</is_enabled>\n<name>ESX &lt;1&gt;</name>\n<password>p&amp;ss</password>\n"
                "<port>22</port>\n<user_name>root</user_name>\n");
}

// A fresh controller is built per row, so no state carries between rows. The observer collects
// every text handed to it, and the row passes only if the operation produced exactly one text,
// equal byte for byte to the expected one.
void TestLinkRequests::request()
{
    QFETCH(Op, op);
    QFETCH(QByteArray, expected);
    UpsSocketController controller;
    // Without this call the pass element is empty, as the next slot shows.
    controller.setPassword(kDigest);
    QList<QByteArray> sent;
    controller.setSendObserver([&sent](const QByteArray& text) { sent.append(text); });
    op(controller);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), expected);
}

// No password is set and no connection is opened, yet the observer still receives the text, with
// an empty pass element.
void TestLinkRequests::emptyDigestBeforeLogin()
{
    UpsSocketController controller;
    QByteArray sent;
    controller.setSendObserver([&sent](const QByteArray& text) { sent = text; });
    controller.getPassword();
    QCOMPARE(sent, QByteArray("<get_password><pass></pass></get_password>"));
}

// Four calls are expected to produce six texts in this order: configuration and status list first,
// then two status-list and device-state pairs, then configuration again. The list fixes only the
// order across calls, not how many texts each call sends.
void TestLinkRequests::pollTickCycle()
{
    UpsSocketController controller;
    QList<QByteArray> sent;
    controller.setSendObserver([&sent](const QByteArray& text) { sent.append(text); });
    for (int tick = 0; tick < 4; ++tick)
        controller.getUpsDeviceData();
    const QList<QByteArray> expected{
        "<get_ups_configuration><pass></pass></get_ups_configuration>",
        "<get_ups_current_status_list><pass></pass></get_ups_current_status_list>",
        "<get_ups_device_state><pass></pass></get_ups_device_state>",
        "<get_ups_current_status_list><pass></pass></get_ups_current_status_list>",
        "<get_ups_device_state><pass></pass></get_ups_device_state>",
        "<get_ups_configuration><pass></pass></get_ups_configuration>",
    };
    QCOMPARE(sent, expected);
}

// With no connection, sendMessage must return false and print this exact warning.
// QTest::ignoreMessage also fails the test if the warning never appears.
void TestLinkRequests::sendMessageReportsUnconnectedSocket()
{
    UpsSocketController controller;
    QTest::ignoreMessage(QtWarningMsg, "UpsSocketController: not connected, request dropped");
    QVERIFY(!controller.sendMessage("<x/>"));
}

LX_TEST_GUILESS_MAIN(TestLinkRequests)
#include "tst_linkrequests.moc"
