/*
 * Drives the virtualization centre's hosts tab against a simulated service, checking its modes,
 * the requests it sends and what the simulation then stores. Each test builds a Hosts fixture,
 * whose start() connects the tab, asks for the host list and waits until the first host's details
 * fill the form. Widgets are found by object name and pressed directly, and message boxes are
 * answered by handlers set up before the click that opens them. Requests are counted by name or
 * compared, raw, with what mapRequest builds from key and value pairs. Delays, failures and
 * scripted replies set before an action make answers late, failing or about another host.
 */
#include "panel/base/answerwait.h"
#include "panel/base/readonlychoice.h"
#include "panel/virtualization/virtcentwindowtabhosts.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tools/sim/replybuilder.h"
#include "vcrig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using Mode = VirtCentWindowTabHosts::Mode;
using Entries = QList<QPair<QString, QString>>;

namespace {
// Title of every message box the tab shows; warningOf returns only text from boxes with this
// title.
const QString title = QStringLiteral("Centrum wirtualizacji");
// Names of the service requests, used to count, wait for and inspect what the tab sent.
const QString hostList = QStringLiteral("get_virtualization_center_host_list");
const QString details = QStringLiteral("get_virtualization_center_esxisshhost_details");
const QString addRequest = QStringLiteral("set_virtualization_center_add_new_esxisshhost");
const QString editHost = QStringLiteral("set_virtualization_center_edit_host");
const QString removeRequest = QStringLiteral("set_virtualization_center_remove_host");
const QString testHost = QStringLiteral("set_virtualization_center_test_esxisshhost");

// The tab on a controller connected to the stand-in, showing the first host.
struct Hosts
{
    // Declared before tab, so the controller exists when the tab is built on it and outlives the
    // tab, which is destroyed first.
    VcRig vc;
    VirtCentWindowTabHosts tab{&vc.controller};

    // Returns false when the simulation does not start or the first host is not shown within 20
    // seconds. Once it returns true, the form shows the first listed host.
    bool start()
    {
        if (!vc.start())
            return false;
        connectToService(&tab, &vc.controller);
        tab.requestVirtualizationCenterHostList();
        tab.show();
        return QTest::qWaitFor([&] { return tab.mode() == Mode::HostShown; }, 20000);
    }
    // Finders by object name; each one gives null when the tab has no such child.
    QPushButton* button(const char* name) { return tab.findChild<QPushButton*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) { return tab.findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* combo() { return tab.findChild<QComboBox*>(QStringLiteral("cb_host_list")); }
    QString testResult()
    {
        return tab.findChild<QTextEdit*>(QStringLiteral("te_test_result"))->toPlainText();
    }
    // The combo's texts in order, which is the host list as the tab shows it.
    QStringList items()
    {
        QStringList out;
        for (int i = 0; i < combo()->count(); ++i)
            out.append(combo()->itemText(i));
        return out;
    }
    // Presses a button whose check fails, or whose answer is a warning; returns the warning's text.
    QString warningOf(const char* name)
    {
        // The answer is set up before the click, so a box that opens during the click is answered
        // too.
        auto seen = LxTest::answerNextMessageBox(QMessageBox::Ok);
        button(name)->click();
        // An answer of the service comes later than the click.
        (void)QTest::qWaitFor([&] { return seen->seen; }, 10000);
        // Empty when no box came within 10 seconds or the box had another title, so the caller's
        // comparison then fails.
        return seen->seen && seen->windowTitle == title ? seen->text : QString();
    }
    // What the service's polling would bring the tab: one host list.
    void pollHostList() { vc.controller.getVirtualizationCenterHostList(); }
    // Fills the five fields in form order and leaves the enabled check box as it is.
    void fillHost(const QString& name, const QString& address, const QString& port, const QString& user,
                  const QString& password)
    {
        edit("le_host_name")->setText(name);
        edit("le_host_address")->setText(address);
        edit("le_host_port")->setText(port);
        edit("le_host_username")->setText(user);
        edit("le_host_pass")->setText(password);
    }
};

// A details reply naming any type, id and name. Tests script the service with it to answer about a
// host other than the one asked for.
QString detailsReply(int type, int id, const QString& name)
{
    return QStringLiteral("<virtualization_center_esxisshhost_details><type>%1</type><id>%2</id>"
                          "<is_enabled>1</is_enabled><name>%3</name><address>x</address><port>22</port>"
                          "<user_name>u</user_name></virtualization_center_esxisshhost_details>")
        .arg(type)
        .arg(id)
        .arg(name);
}
} // namespace

class TestVirtCentWindowTabHosts : public QObject
{
    Q_OBJECT

private slots:
    // Closes any box a failed test left open, so none carries over into the next test.
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void firstHostShown();
    void unnamedHostAndOtherTypes();
    void addHost();
    void addRefusals_data();
    void addRefusals();
    void addErrorSendsNothingMore();
    void nameOfAHostNotListedYetIsTaken();
    void editFieldByField_data();
    void editFieldByField();
    void editRefusals_data();
    void editRefusals();
    void editErrorShowsStoredValues();
    void finishDropsUnsavedEdits();
    void removeHost();
    void removeHostWithLateList();
    void lateDetailsInAddMode();
    void removeAnsweredNo();
    void connectionTest_data();
    void connectionTest();
    void unansweredTestUnlocksTheTab();
    void mismatchedDetailsAskAgain();
    void wrongHostForeverAsksOnce();
    void vanishedSelectionGoesIdle();
};

void TestVirtCentWindowTabHosts::firstHostShown()
{
    Hosts h;
    QVERIFY(h.start());
    QCOMPARE(h.items(), (QStringList{"Host A", "Host B", "Cluster C"}));
    // The start's only requests are the first list and the details of id 1, Host A.
    QCOMPARE(h.vc.requests(hostList).at(0).raw, h.vc.request(hostList));
    QCOMPARE(h.vc.requests(details).at(0).raw, h.vc.mapRequest(details, {{"id", "1"}}));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host A"));
    QCOMPARE(h.edit("le_host_address")->text(), QStringLiteral("esxi-a.lab.local"));
    QCOMPARE(h.edit("le_host_port")->text(), QStringLiteral("22"));
    QCOMPARE(h.edit("le_host_username")->text(), QStringLiteral("root"));
    auto* enabled = h.tab.findChild<QCheckBox*>(QStringLiteral("chk_host_enabled"));
    QVERIFY(enabled->isChecked());
    // Shown, not editable: the fields wait for "Edytuj". Read-only, not disabled, so a
    // long name or address can still be scrolled through, and the switch is read.
    for (const char* name : {"le_host_name", "le_host_address", "le_host_port", "le_host_username"}) {
        QVERIFY2(h.edit(name)->isEnabled(), name);
        QVERIFY2(h.edit(name)->isReadOnly(), name);
    }
    QVERIFY(enabled->isEnabled());
    QVERIFY(ReadOnlyChoice::isReadOnly(enabled));
    // Clicking the read-only switch changes nothing; only Edytuj makes it respond.
    QTest::mouseClick(enabled, Qt::LeftButton);
    QVERIFY(enabled->isChecked());
    h.button("btn_edit_host")->click();
    QVERIFY(!ReadOnlyChoice::isReadOnly(enabled));
    QTest::mouseClick(enabled, Qt::LeftButton);
    QVERIFY(!enabled->isChecked());
    h.button("btn_cancel_addnewmode")->click();
    // Zakończ drops the edits and returns to HostShown only when fresh details arrive, so the mode
    // is polled. The switch is then back to its stored, checked state.
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QVERIFY(enabled->isChecked());
    QVERIFY(h.button("btn_edit_host")->isEnabled());
    QVERIFY(h.button("btn_test_connection")->isEnabled());
    QVERIFY(h.button("btn_host_name_save")->isHidden());
    h.button("btn_edit_host")->click();
    QCOMPARE(h.tab.mode(), int(Mode::EditingHost));
    QVERIFY(h.edit("le_host_name")->isEnabled());
    QVERIFY(!h.edit("le_host_name")->isReadOnly());
    QVERIFY(h.button("btn_host_name_save")->isVisible());
    // While editing, the combo is disabled, the cancel button reads Zakończ and the password label
    // takes its other text.
    QVERIFY(!h.combo()->isEnabled());
    QCOMPARE(h.button("btn_cancel_addnewmode")->text(), QStringLiteral("Zakończ"));
    QCOMPARE(h.tab.findChild<QLabel*>(QStringLiteral("lbl_host_pass"))->text(),
             QStringLiteral("Zmiana hasła"));
}

// A host without a name shows its type and id; a host of another type is
// listed but its details are never asked for, and the form stops showing the
// host it showed.
void TestVirtCentWindowTabHosts::unnamedHostAndOtherTypes()
{
    Hosts h;
    QList<LxSim::SimWorld::VcHost> hosts = h.vc.rig.world.vcHostList();
    // The second host gets id 7 and no name before the start, so the very first list already
    // carries the unnamed host.
    hosts[1].id = 7;
    hosts[1].name.clear();
    h.vc.rig.world.setVcHosts(hosts);
    QVERIFY(h.start());
    QCOMPARE(h.items(), (QStringList{"Host A", "<HOST TYPE: 1 ID: 7>", "Cluster C"}));

    // Cluster C is of another type. Selecting it puts the tab in Idle and hides the test button
    // without asking for details.
    h.combo()->setCurrentIndex(2);
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QVERIFY(h.button("btn_test_connection")->isHidden());
    // Even reached past the hidden button, no test is announced that is never sent.
    QVERIFY(QMetaObject::invokeMethod(&h.tab, "slot_btn_test_connection"));
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QVERIFY(h.testResult().isEmpty());
    QVERIFY(h.vc.waitForAllSent());
    // The single details request is Host A's from the start, so selecting the cluster asked for
    // none.
    QCOMPARE(h.vc.count(details), 1);
    QCOMPARE(h.vc.count(testHost), 0);

    h.combo()->setCurrentIndex(1);
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    // Selecting the unnamed host asks for its details by id 7.
    QCOMPARE(h.vc.requests(details).last().value("id"), QStringLiteral("7"));
    // Asked about removing it, the user reads which host, as the list names it.
    auto asked = LxTest::answerNextMessageBox(QMessageBox::No);
    h.button("btn_remove_host")->click();
    QVERIFY(asked->seen);
    QCOMPARE(asked->text,
             QStringLiteral("Czy na pewno chcesz usunąć wybrany host:\n„<HOST TYPE: 1 ID: 7>”?"));
}

void TestVirtCentWindowTabHosts::addHost()
{
    Hosts h;
    QVERIFY(h.start());
    h.button("btn_add_host")->click();
    QCOMPARE(h.tab.mode(), int(Mode::AddingHost));
    // Add mode starts with a blank name, port 22 and the host enabled.
    QVERIFY(h.edit("le_host_name")->text().isEmpty());
    // The SSH port is a value, not a grey hint that is refused as empty.
    QCOMPARE(h.edit("le_host_port")->text(), QStringLiteral("22"));
    QVERIFY(h.edit("le_host_port")->placeholderText().isEmpty());
    QVERIFY(h.tab.findChild<QCheckBox*>(QStringLiteral("chk_host_enabled"))->isChecked());
    QVERIFY(h.button("btn_accept_addnewmode")->isVisible());
    // Every text holds an XML special character, the port of 1 is the lowest accepted, and the
    // password is left empty.
    h.fillHost(QStringLiteral("Lab & \"<new>\""), QStringLiteral("esxi-9's"), QStringLiteral("1"),
               QStringLiteral("a<b"), QString());
    h.tab.findChild<QCheckBox*>(QStringLiteral("chk_host_enabled"))->setChecked(false);
    h.button("btn_accept_addnewmode")->click();
    // Accepting goes straight to Idle. The tab returns to HostShown only after the answer, a new
    // list and the new host's details.
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QVERIFY(h.vc.waitFor(addRequest));
    // Each special character goes out escaped: & as &amp;, " as &quot;, < as &lt; and ' as &apos;.
    // The unchecked switch is sent as is_enabled 0.
    QCOMPARE(h.vc.requests(addRequest).at(0).raw,
             h.vc.mapRequest(addRequest, {{"address", "esxi-9&apos;s"},
                                          {"auth_method_password", "1"},
                                          {"is_enabled", "0"},
                                          {"name", "Lab &amp; &quot;&lt;new&gt;&quot;"},
                                          {"password", ""},
                                          {"port", "1"},
                                          {"user_name", "a&lt;b"}}));
    // The result names the new host; the list and its details bring it into the form.
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.combo()->currentText(), QStringLiteral("Lab & \"<new>\""));
    QCOMPARE(h.vc.requests(details).last().value("id"), QStringLiteral("3"));
    QCOMPARE(h.edit("le_host_address")->text(), QStringLiteral("esxi-9's"));
    // The new host got id 3 of type 1, and the world holds its user name unescaped.
    const LxSim::SimWorld::VcHost* stored = h.vc.rig.world.vcHost(1, 3);
    QVERIFY(stored);
    QVERIFY(!stored->enabled);
    QCOMPARE(stored->userName, QStringLiteral("a<b"));
}

void TestVirtCentWindowTabHosts::addRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("warning");

    const QString empty =
        QStringLiteral("Nazwa hosta nie może być pusta.\n\nWprowadź nazwę hosta i spróbuj ponownie.");
    const QString taken = QStringLiteral(
        "Nazwa hosta musi być unikalna.\n\nWprowadź prawidłową nazwę hosta i spróbuj ponownie.");
    const QString noAddress =
        QStringLiteral("Adres hosta nie może być pusty.\n\nWprowadź adres hosta i spróbuj ponownie.");
    const QString badPort = QStringLiteral(
        "Nieprawidłowy numer portu.\n\nWprowadź wartość z zakresu 1-65535 i spróbuj ponownie.");
    const QString noUser = QStringLiteral(
        "Nazwa użytkownika nie może być pusta.\n\nWprowadź nazwę użytkownika i spróbuj ponownie.");
    // With every field empty, only the name warning comes, so the name is checked first.
    QTest::newRow("empty name") << ""
                                << ""
                                << ""
                                << "" << empty;
    // Names are compared ignoring case and extra spaces, so "  host   a " is taken by Host A.
    QTest::newRow("name of another host") << "  host   a "
                                          << "a"
                                          << "22"
                                          << "u" << taken;
    // Uniqueness spans every host type: "cluster c" clashes with Cluster C.
    QTest::newRow("name of a host of another type") << "cluster c"
                                                    << "a"
                                                    << "22"
                                                    << "u" << taken;
    QTest::newRow("empty address") << "new"
                                   << ""
                                   << "22"
                                   << "u" << noAddress;
    // The port must read as a whole number from 1 to 65535. 0, 65536, 22a and an empty field all
    // fail.
    QTest::newRow("port 0") << "new"
                            << "a"
                            << "0"
                            << "u" << badPort;
    QTest::newRow("port above") << "new"
                                << "a"
                                << "65536"
                                << "u" << badPort;
    QTest::newRow("port not a number") << "new"
                                       << "a"
                                       << "22a"
                                       << "u" << badPort;
    QTest::newRow("empty port") << "new"
                                << "a"
                                << ""
                                << "u" << badPort;
    // 65535, the top of the range, passes, so only the empty user is refused.
    QTest::newRow("empty user") << "   "
                                << "a"
                                << "65535"
                                << "" << noUser;
}

void TestVirtCentWindowTabHosts::addRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, warning);

    Hosts h;
    QVERIFY(h.start());
    h.button("btn_add_host")->click();
    h.fillHost(name, address, port, user, QStringLiteral("secret"));
    // A refusal keeps add mode and every typed value, the password too.
    QCOMPARE(h.warningOf("btn_accept_addnewmode"), warning);
    QCOMPARE(h.tab.mode(), int(Mode::AddingHost));
    QCOMPARE(h.edit("le_host_name")->text(), name);
    QCOMPARE(h.edit("le_host_pass")->text(), QStringLiteral("secret"));
    // Waiting for everything sent first makes sure an add still in flight would be counted.
    QVERIFY(h.vc.waitForAllSent());
    QCOMPARE(h.vc.count(addRequest), 0);
}

void TestVirtCentWindowTabHosts::addErrorSendsNothingMore()
{
    Hosts h;
    QVERIFY(h.start());
    // The next add fails with this text, which the warning quotes below its own line.
    h.vc.rig.world.failRequest(addRequest, QStringLiteral("Host key rejected"));
    h.button("btn_add_host")->click();
    h.fillHost(QStringLiteral("new"), QStringLiteral("10.0.0.9"), QStringLiteral("22"),
               QStringLiteral("root"), QStringLiteral("pw"));
    const int listsBefore = h.vc.count(hostList);
    QCOMPARE(h.warningOf("btn_accept_addnewmode"),
             QStringLiteral("Błąd podczas dodawania nowego hosta:\n\nHost key rejected"));
    // After the failure the tab is Idle, asks for no new list, and the world keeps its three
    // hosts.
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    // The typed values stay in the disabled fields.
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("new"));
    QVERIFY(!h.edit("le_host_name")->isEnabled());
    QVERIFY(h.vc.waitForAllSent());
    QCOMPARE(h.vc.count(hostList), listsBefore);
    QCOMPARE(h.vc.rig.world.vcHostList().size(), 3);
}

// A host whose add is still unanswered, or not yet in any list, holds its
// name: the same host is not added twice.
void TestVirtCentWindowTabHosts::nameOfAHostNotListedYetIsTaken()
{
    Hosts h;
    QVERIFY(h.start());
    // The first add is held 500 ms, so the second try comes while the first is unanswered and its
    // name is in no list yet.
    h.vc.rig.world.delayRequest(addRequest, 500);
    h.button("btn_add_host")->click();
    h.fillHost(QStringLiteral("New host"), QStringLiteral("10.0.0.9"), QStringLiteral("22"),
               QStringLiteral("root"), QStringLiteral("pw"));
    h.button("btn_accept_addnewmode")->click();
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    h.button("btn_add_host")->click();
    h.fillHost(QStringLiteral("new HOST"), QStringLiteral("10.0.0.9"), QStringLiteral("22"),
               QStringLiteral("root"), QStringLiteral("pw"));
    // "new HOST" differs from the pending name only in case and is refused.
    QCOMPARE(h.warningOf("btn_accept_addnewmode"),
             QStringLiteral(
                 "Nazwa hosta musi być unikalna.\n\nWprowadź prawidłową nazwę hosta i spróbuj ponownie."));
    // The held add is answered later and its host ends up selected. One add was sent, and the
    // world now has four hosts.
    QTRY_COMPARE(h.combo()->currentText(), QStringLiteral("New host"));
    QCOMPARE(h.vc.count(addRequest), 1);
    QCOMPARE(h.vc.rig.world.vcHostList().size(), 4);
}

void TestVirtCentWindowTabHosts::editFieldByField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Entries>("sent");

    // Each row gives the field changed, the text typed, the save pressed and the request expected.
    // Every request carries the selected host's id 2 and type 1 beside its own setting.
    QTest::newRow("enabled") << "chk_host_enabled"
                             << ""
                             << "btn_host_enabled_save"
                             << Entries{{"id", "2"}, {"is_enabled", "0"}, {"type", "1"}};
    QTest::newRow("name") << "le_host_name"
                          << "B & <co>"
                          << "btn_host_name_save"
                          << Entries{{"id", "2"}, {"name", "B &amp; &lt;co&gt;"}, {"type", "1"}};
    // Renaming a host to its own name in other capitals is no clash, unlike taking another host's
    // name.
    QTest::newRow("own name in capitals")
        << "le_host_name"
        << "HOST B"
        << "btn_host_name_save" << Entries{{"id", "2"}, {"name", "HOST B"}, {"type", "1"}};
    // The connection save sends the port along with the address; here it is Host B's 2222, left
    // unchanged.
    QTest::newRow("connection") << "le_host_address"
                                << "10.9.9.9\""
                                << "btn_host_conn_save"
                                << Entries{{"address", "10.9.9.9&quot;"},
                                           {"id", "2"},
                                           {"port", "2222"},
                                           {"type", "1"}};
    // The user name and password saves also send auth_method_password 1.
    QTest::newRow("user name") << "le_host_username"
                               << "o'ps"
                               << "btn_host_username_save"
                               << Entries{{"auth_method_password", "1"},
                                          {"id", "2"},
                                          {"type", "1"},
                                          {"user_name", "o&apos;ps"}};
    QTest::newRow("password") << "le_host_pass"
                              << "p<w>"
                              << "btn_host_pass_change"
                              << Entries{{"auth_method_password", "1"},
                                         {"id", "2"},
                                         {"password", "p&lt;w&gt;"},
                                         {"type", "1"}};
}

// Each save sends its one setting of the selected host, escaped; the answer
// ends editing and the form shows what the service now holds.
void TestVirtCentWindowTabHosts::editFieldByField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(Entries, sent);

    Hosts h;
    QVERIFY(h.start());
    // Host B is selected, and its details must be shown before Edytuj, so the save goes to id 2.
    h.combo()->setCurrentIndex(1);
    QTRY_COMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host B"));
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    h.button("btn_edit_host")->click();
    if (field == QLatin1String("chk_host_enabled"))
        h.tab.findChild<QCheckBox*>(field)->setChecked(false);
    else
        h.tab.findChild<QLineEdit*>(field)->setText(typed);
    // The edit is held 200 ms so the mode can be seen before the answer.
    h.vc.rig.world.delayRequest(editHost, 200);
    h.button(button.toLatin1().constData())->click();
    // Sent, the tab still edits until the service answers.
    QCOMPARE(h.tab.mode(), int(Mode::EditingHost));
    QVERIFY(h.vc.waitFor(editHost));
    QCOMPARE(h.vc.requests(editHost).at(0).raw, h.vc.mapRequest(editHost, sent));
    // After the answer the details of id 2 are asked for again. The world holds the change and the
    // form shows it, except the password, whose field is emptied.
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.vc.count(editHost), 1);
    QCOMPARE(h.vc.requests(details).last().value("id"), QStringLiteral("2"));
    const LxSim::SimWorld::VcHost* stored = h.vc.rig.world.vcHost(1, 2);
    if (field == QLatin1String("chk_host_enabled")) {
        QVERIFY(!stored->enabled);
        QVERIFY(!h.tab.findChild<QCheckBox*>(field)->isChecked());
    } else if (field == QLatin1String("le_host_pass")) {
        QCOMPARE(stored->password, typed);
        QVERIFY(h.edit("le_host_pass")->text().isEmpty());
    } else {
        QCOMPARE(h.tab.findChild<QLineEdit*>(field)->text(), typed);
    }
}

void TestVirtCentWindowTabHosts::editRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("warning");

    QTest::newRow("name of another host")
        << "le_host_name"
        << "host b"
        << "btn_host_name_save"
        << "Nazwa hosta musi być unikalna.\n\nWprowadź prawidłową nazwę hosta i "
           "spróbuj ponownie.";
    QTest::newRow("empty name")
        << "le_host_name"
        << ""
        << "btn_host_name_save"
        << "Nazwa hosta nie może być pusta.\n\nWprowadź nazwę hosta i spróbuj ponownie.";
    QTest::newRow("empty address")
        << "le_host_address"
        << ""
        << "btn_host_conn_save"
        << "Adres hosta nie może być pusty.\n\nWprowadź adres hosta i spróbuj ponownie.";
    QTest::newRow("bad port") << "le_host_port"
                              << "70000"
                              << "btn_host_conn_save"
                              << "Nieprawidłowy numer portu.\n\nWprowadź wartość z zakresu 1-65535 i spróbuj "
                                 "ponownie.";
    QTest::newRow("empty user")
        << "le_host_username"
        << ""
        << "btn_host_username_save"
        << "Nazwa użytkownika nie może być pusta.\n\nWprowadź nazwę użytkownika i spróbuj "
           "ponownie.";
    // An empty password would erase the stored one.
    QTest::newRow("empty password") << "le_host_pass"
                                    << ""
                                    << "btn_host_pass_change"
                                    << "Hasło nie może być puste.\n\nWprowadź nowe hasło i spróbuj ponownie.";
}

void TestVirtCentWindowTabHosts::editRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, warning);

    Hosts h;
    QVERIFY(h.start());
    // These rows edit Host A, the first host shown, so "host b" clashes with Host B.
    h.button("btn_edit_host")->click();
    h.tab.findChild<QLineEdit*>(field)->setText(typed);
    // A refused save keeps editing and sends no edit.
    QCOMPARE(h.warningOf(button.toLatin1().constData()), warning);
    QCOMPARE(h.tab.mode(), int(Mode::EditingHost));
    QVERIFY(h.vc.waitForAllSent());
    QCOMPARE(h.vc.count(editHost), 0);
}

void TestVirtCentWindowTabHosts::editErrorShowsStoredValues()
{
    Hosts h;
    QVERIFY(h.start());
    // The next edit fails with this text.
    h.vc.rig.world.failRequest(editHost, QStringLiteral("Name in use"));
    h.button("btn_edit_host")->click();
    h.edit("le_host_name")->setText(QStringLiteral("Renamed"));
    h.edit("le_host_address")->setText(QStringLiteral("typed.but.not.saved"));
    const int listsBefore = h.vc.count(hostList);
    QCOMPARE(h.warningOf("btn_host_name_save"),
             QStringLiteral("Błąd podczas edycji parametrów hosta:\n\nName in use"));
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    // The failure makes the tab ask for one new list. The details that follow put the stored name
    // and address back over both typed values, the saved one and the unsaved one.
    QCOMPARE(h.vc.count(hostList), listsBefore + 1);
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host A"));
    QCOMPARE(h.edit("le_host_address")->text(), QStringLiteral("esxi-a.lab.local"));
}

void TestVirtCentWindowTabHosts::finishDropsUnsavedEdits()
{
    Hosts h;
    QVERIFY(h.start());
    h.button("btn_edit_host")->click();
    h.edit("le_host_username")->setText(QStringLiteral("typed"));
    h.button("btn_cancel_addnewmode")->click();
    // Zakończ goes to Idle at once and to HostShown when fresh details arrive. The typed user name
    // is gone and nothing is sent.
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.edit("le_host_username")->text(), QStringLiteral("root"));
    QCOMPARE(h.vc.count(editHost), 0);
}

void TestVirtCentWindowTabHosts::removeHost()
{
    Hosts h;
    QVERIFY(h.start());
    QSharedPointer<LxTest::SeenBox> seen;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // A handler of its own, unlike answerNextMessageBox, so it can read the default button before
    // pressing Yes.
    LxTest::answerNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        defaultButton = box->standardButton(box->defaultButton());
        seen.reset(new LxTest::SeenBox{true, box->windowTitle(), box->text(), QString(), QString()});
        box->button(QMessageBox::Yes)->click();
    });
    h.button("btn_remove_host")->click();
    QVERIFY(seen);
    QCOMPARE(seen->windowTitle, title);
    QCOMPARE(seen->text, QStringLiteral("Czy na pewno chcesz usunąć wybrany host:\n„Host A”?"));
    // No is the default, so pressing Enter on the question keeps the host.
    QCOMPARE(defaultButton, QMessageBox::No);
    // While the removal is under way the tab is Idle.
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QVERIFY(h.vc.waitFor(removeRequest));
    QCOMPARE(h.vc.requests(removeRequest).at(0).raw,
             h.vc.mapRequest(removeRequest, {{"id", "1"}, {"type", "1"}}));
    // The tab asks for a list made after the removal: the first host left is shown.
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.items(), (QStringList{"Host B", "Cluster C"}));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host B"));
}

// A list asked for before the removal (the machines tab polls each second)
// still names the host when it comes; the host leaves the combo all the same.
void TestVirtCentWindowTabHosts::removeHostWithLateList()
{
    Hosts h;
    QVERIFY(h.start());
    // Lists are held 300 ms, and a poll asks for one before the removal. waitFor with 2 waits
    // until that second list request is out.
    h.vc.rig.world.delayRequest(hostList, 300);
    QSignalSpy lists(&h.vc.controller, &Luminorix::UpsSocketController::virtualizationCenterHostListReceived);
    h.pollHostList();
    QVERIFY(h.vc.waitFor(hostList, 2));
    LxTest::answerNextMessageBox(QMessageBox::Yes);
    h.button("btn_remove_host")->click();
    QVERIFY(h.vc.waitFor(removeRequest));
    QTRY_COMPARE(lists.count(), 2);
    // The first list received is the late one and still names all three hosts. Even so, the combo
    // must not bring Host A back.
    QCOMPARE(lists.at(0).at(0).value<QList<VirtualizationCenterHost>>().size(), 3);
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.items(), (QStringList{"Host B", "Cluster C"}));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host B"));
}

// Details asked for before "Dodaj nowy" and answered after it: the form keeps
// what the user types and stays in add mode.
void TestVirtCentWindowTabHosts::lateDetailsInAddMode()
{
    Hosts h;
    QVERIFY(h.start());
    // Details are held 300 ms, so Host B's reply comes after Dodaj nowy was pressed and the fields
    // were filled.
    h.vc.rig.world.delayRequest(details, 300);
    QSignalSpy answers(&h.vc.controller,
                       &Luminorix::UpsSocketController::virtualizationCenterEsxiSshHostDetailsReceived);
    h.combo()->setCurrentIndex(1);
    h.button("btn_add_host")->click();
    QCOMPARE(h.tab.mode(), int(Mode::AddingHost));
    h.fillHost(QStringLiteral("New host"), QStringLiteral("10.1.1.1"), QStringLiteral("22"),
               QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(h.vc.waitFor(details, 2));
    // The spy starts after start(), so its one signal is Host B's late reply.
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(h.tab.mode(), int(Mode::AddingHost));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("New host"));
    QCOMPARE(h.edit("le_host_address")->text(), QStringLiteral("10.1.1.1"));
    QCOMPARE(h.edit("le_host_pass")->text(), QStringLiteral("secret"));
    QVERIFY(h.button("btn_accept_addnewmode")->isEnabled());
}

void TestVirtCentWindowTabHosts::removeAnsweredNo()
{
    Hosts h;
    QVERIFY(h.start());
    // Answering No leaves the host shown and sends nothing, and the world keeps its three hosts.
    LxTest::answerNextMessageBox(QMessageBox::No);
    h.button("btn_remove_host")->click();
    QCOMPARE(h.tab.mode(), int(Mode::HostShown));
    QVERIFY(h.vc.waitForAllSent());
    QCOMPARE(h.vc.count(removeRequest), 0);
    QCOMPARE(h.vc.rig.world.vcHostList().size(), 3);
}

void TestVirtCentWindowTabHosts::connectionTest_data()
{
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("hostError");
    QTest::addColumn<QString>("result");

    // An empty hostError lets the test pass. A text makes the simulated host fail with it, and the
    // result quotes it.
    QTest::newRow("passes") << false << false << QString() << "Wynik testu pozytywny [ OK ]";
    QTest::newRow("fails") << false << false << "Authentication failed"
                           << "Wynik testu NEGATYWNY:\nAuthentication failed";
    // Forcing presses btn_force_connection, which is sent as allow_connect_new_host 1.
    QTest::newRow("forced, while editing") << true << true << QString() << "Wynik testu pozytywny [ OK ]";
}

void TestVirtCentWindowTabHosts::connectionTest()
{
    QFETCH(bool, force);
    QFETCH(bool, editing);
    QFETCH(QString, hostError);
    QFETCH(QString, result);

    Hosts h;
    QList<LxSim::SimWorld::VcHost> hosts = h.vc.rig.world.vcHostList();
    // The test outcome is set on the first host before the start, since that host is the one
    // selected.
    hosts[0].testError = hostError;
    h.vc.rig.world.setVcHosts(hosts);
    QVERIFY(h.start());
    if (editing) {
        h.button("btn_edit_host")->click();
        h.edit("le_host_address")->setText(QStringLiteral("unsaved"));
    }
    // The test is held 200 ms so the running state can be checked: the running text is shown, and
    // the combo and test button are disabled.
    h.vc.rig.world.delayRequest(testHost, 200);
    h.button(force ? "btn_force_connection" : "btn_test_connection")->click();
    QCOMPARE(h.tab.mode(), int(Mode::TestRunning));
    QCOMPARE(h.testResult(), QStringLiteral("Wykonywanie testu..."));
    QVERIFY(!h.combo()->isEnabled());
    QVERIFY(!h.button("btn_test_connection")->isEnabled());
    QVERIFY(h.vc.waitFor(testHost));
    // Only the flag and the selected host's id 1 are sent.
    QCOMPARE(h.vc.requests(testHost).at(0).raw,
             h.vc.mapRequest(testHost, {{"allow_connect_new_host", force ? "1" : "0"}, {"id", "1"}}));
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.testResult(), result);
    // A test started while editing ends it; the unsaved value stays until the next details.
    QCOMPARE(h.edit("le_host_address")->text(),
             editing ? QStringLiteral("unsaved") : QStringLiteral("esxi-a.lab.local"));
}

// The service restarts while a test runs: its answer never comes, and the wait
// for it gives the tab back.
void TestVirtCentWindowTabHosts::unansweredTestUnlocksTheTab()
{
    Hosts h;
    QVERIFY(h.start());
    // An empty script leaves the test request without any reply.
    h.vc.rig.server.responder().script(testHost, {});
    auto* wait = h.tab.findChild<AnswerWait*>(QStringLiteral("test_wait"));
    // The AnswerWait child named test_wait is the tab's wait for the test answer, with
    // testAnswerMs as its timeout.
    QCOMPARE(wait->timeoutMs(), int(VirtCentWindowTabHosts::testAnswerMs));
    QVERIFY(!wait->isWaiting());
    h.button("btn_test_connection")->click();
    QVERIFY(wait->isWaiting());
    QCOMPARE(h.tab.mode(), int(Mode::TestRunning));
    QVERIFY(h.vc.waitFor(testHost));
    // expireNow ends the wait at once rather than after the timeout. The tab returns to HostShown,
    // reports that no answer came and enables the test again.
    wait->expireNow();
    QCOMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.testResult(), QStringLiteral("Usługa nie odpowiedziała na czas."));
    QVERIFY(h.button("btn_test_connection")->isEnabled());

    // An answer stops the wait.
    h.vc.rig.server.responder().clearScript(testHost);
    h.button("btn_test_connection")->click();
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QVERIFY(!wait->isWaiting());
    QCOMPARE(h.testResult(), QStringLiteral("Wynik testu pozytywny [ OK ]"));
}

// The selection moves on while its details are under way: a reply about
// another host is not put into the form, whose save buttons would then write
// it onto the selected host; the selected host's details are asked again.
void TestVirtCentWindowTabHosts::mismatchedDetailsAskAgain()
{
    Hosts h;
    QVERIFY(h.start());
    // Only the next details reply is replaced with Host A's; later replies are normal.
    h.vc.rig.server.responder().scriptOnce(details, {detailsReply(1, 1, QStringLiteral("Host A")).toUtf8()});
    h.combo()->setCurrentIndex(1);
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    // Three details requests: the start's for id 1, Host B's answered about Host A, and Host B's
    // asked again. The mismatched reply leaves the tab Idle until the retry is answered.
    QVERIFY(h.vc.waitFor(details, 3));
    QTRY_COMPARE(h.tab.mode(), int(Mode::HostShown));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host B"));
    const QList<LxSim::SimRequest> asked = h.vc.requests(details);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(1).value("id"), QStringLiteral("2"));
    QCOMPARE(asked.at(2).value("id"), QStringLiteral("2"));

    // Saving the name untouched must send id 2 with Host B's name, which shows that nothing of
    // Host A reached the form.
    h.button("btn_edit_host")->click();
    h.button("btn_host_name_save")->click();
    QVERIFY(h.vc.waitFor(editHost));
    QCOMPARE(h.vc.requests(editHost).at(0).toMap().value("id"), QStringLiteral("2"));
    QCOMPARE(h.vc.requests(editHost).at(0).toMap().value("name"), QStringLiteral("Host B"));
}

void TestVirtCentWindowTabHosts::wrongHostForeverAsksOnce()
{
    Hosts h;
    QVERIFY(h.start());
    // Every details reply names id 9, a host that is not in the list.
    h.vc.rig.server.responder().script(details, {detailsReply(1, 9, QStringLiteral("Ghost")).toUtf8()});
    QSignalSpy answers(&h.vc.controller,
                       &Luminorix::UpsSocketController::virtualizationCenterEsxiSshHostDetailsReceived);
    h.combo()->setCurrentIndex(1);
    QVERIFY(h.vc.waitFor(details, 3));
    // Whatever the tab makes of the last wrong answer it sends before the fence.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, 30000);
    QVERIFY(h.vc.waitForAllSent());
    // Three requests in all: the start's, Host B's and a single retry. The second wrong answer
    // brings no further request, so the tab stays Idle with Host A's values and Edytuj disabled.
    QCOMPARE(h.vc.count(details), 3);
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host A"));
    QVERIFY(!h.button("btn_edit_host")->isEnabled());
}

// The host being edited leaves the list: the first host left is selected, and
// while its details are missing the form, still holding the old host's values,
// offers nothing to save, edit, remove or test.
void TestVirtCentWindowTabHosts::vanishedSelectionGoesIdle()
{
    Hosts h;
    QVERIFY(h.start());
    // From here on details go unanswered, and Host A leaves the world's list while the tab still
    // shows it.
    h.vc.rig.server.responder().script(details, {});
    QList<LxSim::SimWorld::VcHost> hosts = h.vc.rig.world.vcHostList();
    hosts.removeFirst();
    h.vc.rig.world.setVcHosts(hosts);
    h.button("btn_edit_host")->click();
    // Saving Host A's name now fails with the world's No such host, and the new list selects Host
    // B, the first host left.
    QCOMPARE(h.warningOf("btn_host_name_save"),
             QStringLiteral("Błąd podczas edycji parametrów hosta:\n\nNo such host"));
    QTRY_COMPARE(h.combo()->currentText(), QStringLiteral("Host B"));
    // With Host B's details never coming, the tab stays Idle.
    QCOMPARE(h.tab.mode(), int(Mode::Idle));
    QCOMPARE(h.edit("le_host_name")->text(), QStringLiteral("Host A"));
    QVERIFY(h.button("btn_host_name_save")->isHidden());
    QVERIFY(!h.button("btn_edit_host")->isEnabled());
    QVERIFY(!h.button("btn_remove_host")->isEnabled());
    QVERIFY(h.button("btn_test_connection")->isHidden());
}

LX_TEST_MAIN(TestVirtCentWindowTabHosts)
#include "tst_virtcentwindowtabhosts.moc"
