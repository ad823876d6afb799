/*
 * Tests the application configuration dialog. Settings builds the dialog with its own controller
 * and connects it to a rig that answers nothing, so a test plays replies by hand through receive
 * and reads every outgoing text from `sent`. Linked instead connects that controller to a rig
 * whose replies are scripted. The tests cover the form's shape, buttons held off until a
 * configuration is read, typed values that survive later replies, red marking of invalid fields,
 * the security type mapped in both directions, the SMTP test dialog's headlines, the add-UPS
 * shortcuts, and a question asked again after a lost connection.
 */
#include "common/helpers.h"
#include "common/localsettings.h"
#include "link/upssocketcontroller.h"
#include "panel/applicationconfigurationwindow.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/base/formfit.h"
#include "panel/smtptestwindow.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "programversion.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/replybuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTreeWidget>

using Luminorix::Utils::ApplicationConfiguration;
using Luminorix::Utils::Ups;

namespace {
// redMask compares stylesheets with this exact text, so any other non-empty style is reported as
// unexpected.
const QString red = QStringLiteral("background-color: red;");

// A configuration with every SMTP field filled in and valid and authentication on. Tests start
// from it and change single fields.
ApplicationConfiguration someConfiguration()
{
    ApplicationConfiguration c;
    c.smtp.security_type = QStringLiteral("tls");
    c.smtp.server = QStringLiteral("smtp.firma.example.com");
    c.smtp.port = 587;
    c.smtp.timeout = 30;
    c.smtp.sender_address = QStringLiteral("alarm@firma.example.com");
    c.smtp.authentication = true;
    c.smtp.user = QStringLiteral("alarm");
    c.smtp.pass = QStringLiteral("tajne");
    c.log_files_path = QStringLiteral("/var/log/lx");
    c.run_on_boot = true;
    return c;
}

// The dialog wired to a controller the way the main window opens it. The
// controller is connected to a stand-in that answers nothing: the test plays
// the service's replies itself.
struct Settings
{
    // Passed to the dialog by pointer, so it must outlive the dialog. Members are destroyed in
    // reverse order, so the dialog goes first.
    QList<Luminorix::Utils::SerialPort> ports;
    ServiceRig silent;
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    // Declared after the ports, controller and relay it refers to, so it is built after them and
    // destroyed before them.
    ApplicationConfigurationWindow dialog;
    // Every text the controller sends, decoded from UTF-8, in order.
    QStringList sent;

    // `members` of the virtual UPSes and `all` devices, as the window hands them over;
    // `connectSilent` false for a test that connects the controller itself.
    explicit Settings(const QList<Luminorix::Utils::Ups>& members = {},
                      const QList<Luminorix::Utils::Ups>& all = {}, bool connectSilent = true)
        : dialog(&ports, members, all, relay)
    {
        // Installed before connecting so nothing is missed. The clear below then drops what
        // connecting sent, leaving only the dialog's traffic.
        controller.setSendObserver([this](const QByteArray& text) { sent.append(QString::fromUtf8(text)); });
        // If listening fails, nothing is connected and the dialog works against a disconnected
        // controller.
        if (connectSilent && silent.listen(false)) {
            silent.attach(controller, ServiceRig::quietTiming());
            controller.startReconnecting();
            // Waits up to 20 s. Failing only warns, so the test goes on and fails on its own
            // checks.
            if (!QTest::qWaitFor(
                    [this] { return controller.socket()->state() == QAbstractSocket::ConnectedState; },
                    20000))
                qWarning("Settings: the silent stand-in was not reached");
        }
        sent.clear();
        // Opened by a logged-in administrator.
        controller.setPassword(hashPassword(QStringLiteral("Quillmarberon")));
        // Wired before the question below is asked, so its reply reaches the dialog.
        connectToService(&dialog, &controller, relay);
        // This is the single get_application_configuration that form and
        // slowServiceIsNotAskedTwice count.
        dialog.requestApplicationConfiguration();
        // The main window's part: it passes each test report on through its relay.
        QObject::connect(&controller, &Luminorix::UpsSocketController::smpt2TestStatus, &relay,
                         &DialogRelay::smtpTestStatus);
        // Shown, so that isVisible after OK or Cancel tells whether the dialog closed.
        dialog.show();
    }
    // Searches the dialog recursively; null when no child has the name.
    template <class W> W* w(const char* name) const { return dialog.findChild<W*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) const { return w<QLineEdit>(name); }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return w<QDialogButtonBox>("buttonBox")->button(which);
    }
    // A reply to the dialog's question, paired as the link pairs it.
    void receive(const ApplicationConfiguration& c)
    {
        // Brackets the signal with answer and answered on the controller's question list, as the
        // link does. Both objects live in one thread, so the dialog's slot runs inside the emit
        // while the question is marked as being answered.
        controller.questions()->answer("application_configuration");
        emit controller.appConfifuratioReceived(c);
        controller.questions()->answered();
    }
    QStringList requests(const QString& name) const
    {
        QStringList found;
        for (const QString& text : sent) {
            // The leading '<' anchors the match. "application_configuration" matches
            // "<application_configuration>…" but not "<get_application_configuration>…".
            if (text.startsWith(QLatin1Char('<') + name + QLatin1Char('>')))
                found.append(text);
        }
        return found;
    }
    // The buttons that follow the service: OK, directory, test.
    QList<bool> serviceButtons() const
    {
        // Kept in this order, OK, directory and test, so tests compare against three-element
        // lists.
        return {button(QDialogButtonBox::Ok)->isEnabled(), w<QPushButton>("openDirButton")->isEnabled(),
                w<QPushButton>("testSmtpButton")->isEnabled()};
    }
    void fill(const QString& server, const QString& port, const QString& sender, const QString& timeout)
    {
        // setText bypasses the validators that typing meets, so values such as an empty port reach
        // the checks on OK.
        edit("serverEdit")->setText(server);
        edit("portEdit")->setText(port);
        edit("senderAddressEdit")->setText(sender);
        edit("timeoutEdit")->setText(timeout);
    }
    // Gives one character per field, in the order server, port, sender, timeout: '1' for red and
    // '0' for not. For example, "0100" means only the port is red. It returns an explanation
    // instead when a style is neither empty nor red, or when a red field lacks an accessible
    // description or a plain field has one.
    QString redMask() const
    {
        QString mask;
        for (const char* name : {"serverEdit", "portEdit", "senderAddressEdit", "timeoutEdit"}) {
            const QString style = edit(name)->styleSheet();
            if (style != red && !style.isEmpty())
                return QStringLiteral("unexpected style ") + style;
            // What the colour shows the eye, the description tells a screen reader.
            if ((style == red) != !edit(name)->accessibleDescription().isEmpty())
                return QStringLiteral("%1: red %2, described as \"%3\"")
                    .arg(QLatin1String(name), style == red ? QStringLiteral("yes") : QStringLiteral("no"),
                         edit(name)->accessibleDescription());
            mask += style == red ? QLatin1Char('1') : QLatin1Char('0');
        }
        return mask;
    }
};

QString programPathElement()
{
    // The element expected at the end of a stored configuration: this program's path, with native
    // separators and escaped for XML.
    return QStringLiteral("<orvendesk_path>") +
           escapeXml(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())) +
           QStringLiteral("</orvendesk_path>");
}

// The stand-in service and a controller connected to it.
struct Linked
{
    // Answers real requests from the controller that Settings owns.
    ServiceRig rig;
    // Built with connectSilent false, so the silent rig inside Settings stays unused and `rig` is
    // the only service.
    Settings settings{{}, {}, false};

    // Short-circuits: when listening fails, no connection is tried.
    bool start() { return rig.listen() && rig.connect(settings.controller); }
};
} // namespace

class TestApplicationConfigurationWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void form();
    void inertUntilConfiguration();
    void longLogFolderReadToItsEnd();
    void okFoundByRole();
    void roundTrip();
    void validation_data();
    void validation();
    void redClearsWhenCorrected();
    void typing();
    void securityFromService_data();
    void securityFromService();
    void securityToService_data();
    void securityToService();
    void authenticationOffStillSent();
    void cancelKeepsEverything();
    void smtpTest_data();
    void smtpTest();
    void smtpTestNoVerdictBeforeTheAnswer_data();
    void smtpTestNoVerdictBeforeTheAnswer();
    void addUpsShortcuts_data();
    void addUpsShortcuts();
    void slowServiceIsNotAskedTwice();
    void readLostWithItsConnectionIsAskedAgain();
};

void TestApplicationConfigurationWindow::cleanup()
{
    // Runs after each test function, so a message box left open cannot block the next one.
    LxTest::closeAllMessageBoxes();
}

void TestApplicationConfigurationWindow::form()
{
    Settings s;
    QCOMPARE(s.dialog.windowTitle(), QStringLiteral("Konfiguracja aplikacji"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(s.dialog.width() >= 468 && s.dialog.height() >= 610);
    QCOMPARE(s.dialog.minimumSize(), s.dialog.maximumSize());
    // Exactly one question, asked by the Settings constructor.
    QCOMPARE(s.requests(QStringLiteral("get_application_configuration")).size(), 1);
    auto* combo = s.w<QComboBox>("securityTypeCombo");
    QCOMPARE(combo->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(combo->itemData(i, Qt::UserRole).toInt(), i);
    QCOMPARE(combo->itemText(0), QStringLiteral("Brak"));
    QCOMPARE(s.edit("passwordEdit")->echoMode(), QLineEdit::Password);
    // The service's folder is not typed but chosen: read-only, yet not disabled.
    QVERIFY(s.edit("logDirPathEdit")->isEnabled());
    QVERIFY(s.edit("logDirPathEdit")->isReadOnly());
    // Authentication starts off, and with it the user name and password.
    QVERIFY(!s.w<QCheckBox>("authenticationBox")->isChecked());
    QVERIFY(!s.edit("userEdit")->isEnabled());
    QVERIFY(!s.edit("passwordEdit")->isEnabled());
    s.w<QCheckBox>("authenticationBox")->setChecked(true);
    QVERIFY(s.edit("userEdit")->isEnabled());
    QVERIFY(s.edit("passwordEdit")->isEnabled());
}

// A folder longer than its field is read by moving through it, as a disabled field forbids.
void TestApplicationConfigurationWindow::longLogFolderReadToItsEnd()
{
    Settings s;
    ApplicationConfiguration c = someConfiguration();
    c.log_files_path =
        QStringLiteral("D:\\Luminorix\\Dzienniki UPS\\Serwerownia główna\\Szafa 4\\Rok bieżący");
    s.receive(c);
    QLineEdit* folder = s.edit("logDirPathEdit");
    // The path must be wider than the field, or End would not need to scroll to reach its end.
    QVERIFY(folder->fontMetrics().horizontalAdvance(c.log_files_path) > folder->width());
    // The window must be active before the field can take focus.
    QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
    folder->setFocus();
    QTRY_VERIFY(folder->hasFocus());
    folder->setCursorPosition(0);
    QTest::keyClick(folder, Qt::Key_End);
    QCOMPARE(folder->cursorPosition(), c.log_files_path.size());
    // A read-only field ignores the key, so the text stays as received.
    QTest::keyClick(folder, Qt::Key_X);
    QCOMPARE(folder->text(), c.log_files_path);
    // Read at a glance too, and a folder the user picks takes the tip over.
    QCOMPARE(folder->toolTip(), c.log_files_path);
    folder->setText(QStringLiteral("/var/log/ups"));
    QCOMPARE(folder->toolTip(), QStringLiteral("/var/log/ups"));
}

void TestApplicationConfigurationWindow::inertUntilConfiguration()
{
    Settings s;
    const QList<bool> off = {false, false, false};
    const QList<bool> on = {true, true, true};
    QCOMPARE(s.serviceButtons(), off);
    QVERIFY(s.button(QDialogButtonBox::Cancel)->isEnabled());
    // A ready report before the configuration must not arm OK: it would send a blank form.
    s.dialog.setEnabledButtons(true);
    QCOMPARE(s.serviceButtons(), off);
    // Return would trigger the default button. The dialog stays open and stores nothing, because
    // OK is off.
    QTest::keyClick(&s.dialog, Qt::Key_Return);
    QVERIFY(s.dialog.isVisible());
    QVERIFY(s.requests(QStringLiteral("application_configuration")).isEmpty());

    // After a reply with nothing edited yet, OK stays off while the directory and test buttons
    // come on.
    s.receive(someConfiguration());
    // Read, and nothing changed yet: nothing to send, the rest works.
    QCOMPARE(s.serviceButtons(), (QList<bool>{false, true, true}));
    QCOMPARE(s.edit("serverEdit")->text(), QStringLiteral("smtp.firma.example.com"));
    QCOMPARE(s.edit("logDirPathEdit")->text(), QStringLiteral("/var/log/lx"));
    QVERIFY(s.w<QCheckBox>("runOnBootBox")->isChecked());
    QVERIFY(s.w<QCheckBox>("checkUpdatesBox")->isChecked());
    QVERIFY(s.w<QPushButton>("addUpsButton")->isEnabled());
    QVERIFY(s.w<QPushButton>("addVirtualUpsButton")->isEnabled());

    // A change arms OK; busy, ready, logged out.
    s.w<QCheckBox>("checkUpdatesBox")->click();
    QCOMPARE(s.serviceButtons(), on);
    s.dialog.setEnabledButtons(false);
    QCOMPARE(s.serviceButtons(), off);
    // Cancel never follows the service's state.
    QVERIFY(s.button(QDialogButtonBox::Cancel)->isEnabled());
    s.dialog.setEnabledButtons(true);
    QCOMPARE(s.serviceButtons(), on);

    // A later reply never replaces what the user typed: neither one nobody
    // asked for, nor the answer to a question asked again.
    s.edit("serverEdit")->clear();
    QTest::keyClicks(s.edit("serverEdit"), QStringLiteral("inny"));
    s.receive(someConfiguration());
    QCOMPARE(s.edit("serverEdit")->text(), QStringLiteral("inny"));
    // Asked again, the reply changes both the server and the path. The edited server keeps "inny",
    // while the untouched path takes "/srv/lx".
    s.dialog.requestApplicationConfiguration();
    ApplicationConfiguration changed = someConfiguration();
    changed.smtp.server = QStringLiteral("smtp.inna.example.com");
    changed.log_files_path = QStringLiteral("/srv/lx");
    s.receive(changed);
    QCOMPARE(s.edit("serverEdit")->text(), QStringLiteral("inny"));
    QCOMPARE(s.edit("logDirPathEdit")->text(), QStringLiteral("/srv/lx"));

    // Nor what the user ticked or chose.
    auto* runOnBoot = s.w<QCheckBox>("runOnBootBox");
    QVERIFY(runOnBoot->isChecked());
    runOnBoot->click();
    auto* security = s.w<QComboBox>("securityTypeCombo");
    const int securityBefore = security->currentIndex();
    security->setFocus();
    // Moves one step away from the current index in whichever direction exists, so the choice
    // always differs from securityBefore.
    QTest::keyClick(security, securityBefore == 0 ? Qt::Key_Down : Qt::Key_Up);
    const int securityChosen = security->currentIndex();
    QVERIFY(securityChosen != securityBefore);
    s.dialog.requestApplicationConfiguration();
    s.receive(changed);
    // The unticked box stays unticked even though `changed` still has run_on_boot set.
    QVERIFY(!runOnBoot->isChecked());
    QCOMPARE(security->currentIndex(), securityChosen);
}

void TestApplicationConfigurationWindow::okFoundByRole()
{
    Settings s;
    s.receive(someConfiguration());
    // Under a translated label OK must still follow the service's state.
    s.button(QDialogButtonBox::Ok)->setText(QStringLiteral("Zatwierdź"));
    s.dialog.setEnabledButtons(false);
    QVERIFY(!s.button(QDialogButtonBox::Ok)->isEnabled());
}

void TestApplicationConfigurationWindow::roundTrip()
{
    Linked l;
    // Answers only the first question. The password and path contain '&', '<' and '>' to check
    // that escaping works when reading and when storing.
    l.rig.server.responder().scriptOnce(
        QStringLiteral("get_application_configuration"),
        {LxSim::ReplyBuilder::flat(QStringLiteral("application_configuration"),
                                   {{"smtp2_security_type", "SSL"},
                                    {"smtp2_server", "smtp.poczta.example.com"},
                                    {"smtp2_port", "465"},
                                    {"smtp2_timeout", "45"},
                                    {"smtp2_sender_address", "alarmy@firma.example.com"},
                                    {"smtp2_authentication", "0"},
                                    {"smtp2_user", "alarmy"},
                                    {"smtp2_pass", "p&ss<word>"},
                                    {"log_files_path", "/var/log/lx & <raporty>"},
                                    {"run_on_boot", "1"}})});
    QVERIFY(l.start());
    Settings& s = l.settings;
    s.dialog.requestApplicationConfiguration();
    QTRY_COMPARE(s.edit("serverEdit")->text(), QStringLiteral("smtp.poczta.example.com"));
    // The form has just been read and not changed, so OK is off.
    QVERIFY(!s.button(QDialogButtonBox::Ok)->isEnabled());
    // The service's "SSL" selects the SSL item.
    QCOMPARE(s.w<QComboBox>("securityTypeCombo")->currentText(), QStringLiteral("SSL"));
    QCOMPARE(s.edit("passwordEdit")->text(), QStringLiteral("p&ss<word>"));
    QCOMPARE(s.edit("logDirPathEdit")->text(), QStringLiteral("/var/log/lx & <raporty>"));

    s.w<QCheckBox>("runOnBootBox")->setChecked(false);
    // Only run_on_boot goes to the service. The update check is a local setting, checked after OK.
    s.w<QCheckBox>("checkUpdatesBox")->setChecked(false);
    QVERIFY(s.button(QDialogButtonBox::Ok)->isEnabled());
    s.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(l.rig.requests(QStringLiteral("application_configuration")).size(), 1);
    // In the expected payload the security type is sent lowercase, authentication 0 and the user
    // are kept as read, the special characters come back escaped, and the program path is
    // appended.
    QCOMPARE(l.rig.requests(QStringLiteral("application_configuration")).at(0).payload(),
             QStringLiteral("<smtp2_security_type>ssl</smtp2_security_type>"
                            "<smtp2_server>smtp.poczta.example.com</smtp2_server>"
                            "<smtp2_port>465</smtp2_port><smtp2_timeout>45</smtp2_timeout>"
                            "<smtp2_sender_address>alarmy@firma.example.com</smtp2_sender_address>"
                            "<smtp2_authentication>0</smtp2_authentication><smtp2_user>alarmy</smtp2_user>"
                            "<smtp2_pass>p&amp;ss&lt;word&gt;</smtp2_pass>"
                            "<log_files_path>/var/log/lx &amp; &lt;raporty&gt;</log_files_path>"
                            "<run_on_boot>0</run_on_boot>") +
                 programPathElement());
    QVERIFY(!LocalSettings().checkUpdates());
    // Disconnects before Linked, and with it the rig, is destroyed.
    s.controller.disconnectFromService();
}

void TestApplicationConfigurationWindow::validation_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<bool>("testButton");
    QTest::addColumn<QString>("redMask");

    const QString host = QStringLiteral("smtp.example.com");
    const QString mail = QStringLiteral("alarm@firma.example.com");
    // Rows where OK may store empty SMTP fields, while the test button needs all four fields.
    // Ports 0 and 65535 and timeouts 10 and 120 pass, and timeout 5 fails with either button. For
    // the sender, the rows reject a one-letter or seven-letter last label, a domain without a dot
    // and an underscore, and they accept a dotted local part.
    QTest::newRow("OK, all four empty") << ""
                                        << ""
                                        << ""
                                        << "" << false << "0000";
    QTest::newRow("test, all four empty") << ""
                                          << ""
                                          << ""
                                          << "" << true << "1111";
    QTest::newRow("port 0, timeout 10") << host << "0" << mail << "10" << false << "0000";
    QTest::newRow("port 65535, timeout 120") << host << "65535" << mail << "120" << false << "0000";
    QTest::newRow("port empty") << host << "" << mail << "30" << false << "0100";
    QTest::newRow("timeout 5") << host << "25" << mail << "5" << false << "0001";
    QTest::newRow("test, timeout 5") << host << "25" << mail << "5" << true << "0001";
    QTest::newRow("server empty") << ""
                                  << "25" << mail << "30" << false << "1000";
    QTest::newRow("one-letter last label") << host << "25"
                                           << "a@b.c"
                                           << "30" << false << "0010";
    QTest::newRow("no dot after @") << host << "25"
                                    << "alarm@localhost"
                                    << "30" << false << "0010";
    QTest::newRow("dotted local part") << host << "25"
                                       << "jan.kowalski@firma.pl"
                                       << "30" << false << "0000";
    QTest::newRow("seven-letter last label") << host << "25"
                                             << "a@firma.example"
                                             << "30" << false << "0010";
    QTest::newRow("underscore in a label") << host << "25"
                                           << "a@ex_ample.com"
                                           << "30" << false << "0010";
}

void TestApplicationConfigurationWindow::validation()
{
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, sender);
    QFETCH(QString, timeout);
    QFETCH(bool, testButton);
    QFETCH(QString, redMask);

    Settings s;
    s.receive(someConfiguration());
    s.fill(server, port, sender, timeout);
    // No row has valid fields with the test button, so no test mail is ever asked for.
    QSignalSpy testMails(&s.dialog, &ApplicationConfigurationWindow::SendTestMail);
    if (testButton)
        s.w<QPushButton>("testSmtpButton")->click();
    else
        s.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(s.redMask(), redMask);
    // The first field to mend takes the focus.
    const int firstRed = redMask.indexOf(QLatin1Char('1'));
    if (firstRed >= 0) {
        const char* fields[] = {"serverEdit", "portEdit", "senderAddressEdit", "timeoutEdit"};
        QCOMPARE(s.dialog.focusWidget(), static_cast<QWidget*>(s.edit(fields[firstRed])));
    }
    // Red fields only, never a message box.
    QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
    QCOMPARE(testMails.count(), 0);

    // The dialog closes and stores only when OK was pressed and no field is red.
    const bool accepted = !testButton && redMask == QLatin1String("0000");
    QCOMPARE(s.dialog.isVisible(), !accepted);
    const QStringList stored = s.requests(QStringLiteral("application_configuration"));
    QCOMPARE(stored.size(), accepted ? 1 : 0);
    // The stored configuration sends empty port and timeout fields as 0, as the "OK, all four
    // empty" row shows. The other fields come from someConfiguration.
    if (accepted && server.isEmpty()) {
        QVERIFY(stored.at(0).contains(QStringLiteral(
            "<smtp2_security_type>tls</smtp2_security_type><smtp2_server></smtp2_server><smtp2_port>0"
            "</smtp2_port><smtp2_timeout>0</smtp2_timeout><smtp2_sender_address></smtp2_sender_address>"
            "<smtp2_authentication>1</smtp2_authentication><smtp2_user>alarm</smtp2_user>"
            "<smtp2_pass>tajne</smtp2_pass>")));
    }
}

void TestApplicationConfigurationWindow::redClearsWhenCorrected()
{
    Settings s;
    s.receive(someConfiguration());
    // "zly adres" has no '@', so the sender is red together with the empty server: "1010".
    s.fill(QString(), QStringLiteral("25"), QStringLiteral("zly adres"), QStringLiteral("30"));
    s.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(s.redMask(), QStringLiteral("1010"));
    s.fill(QStringLiteral("smtp.example.com"), QStringLiteral("25"), QStringLiteral("a@firma.pl"),
           QStringLiteral("30"));
    // A second OK with mended fields clears every red mark and accepts.
    s.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(s.redMask(), QStringLiteral("0000"));
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
}

void TestApplicationConfigurationWindow::typing()
{
    Settings s;
    s.receive(someConfiguration());
    QLineEdit* port = s.edit("portEdit");
    port->clear();
    // A sixth digit cannot be typed; five digits over the range can, but do not pass.
    QTest::keyClicks(port, QStringLiteral("700000"));
    // The validator allows five characters, so the sixth is dropped. 70000 is above 65535, so the
    // text stays but is not acceptable, and OK marks only the port red.
    QCOMPARE(port->text(), QStringLiteral("70000"));
    QVERIFY(!port->hasAcceptableInput());
    s.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(s.redMask(), QStringLiteral("0100"));
    QLineEdit* timeout = s.edit("timeoutEdit");
    timeout->clear();
    // "5" can be typed but stays unacceptable, like the timeout 5 rows in validation.
    QTest::keyClicks(timeout, QStringLiteral("5"));
    QCOMPARE(timeout->text(), QStringLiteral("5"));
    QVERIFY(!timeout->hasAcceptableInput());
}

void TestApplicationConfigurationWindow::securityFromService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "none"
                          << "Brak";
    QTest::newRow("NONE") << "NONE"
                          << "Brak";
    QTest::newRow("ssl") << "ssl"
                         << "SSL";
    QTest::newRow("sSl") << "sSl"
                         << "SSL";
    QTest::newRow("tls") << "tls"
                         << "TLS";
    // An empty or unknown value shows TLS, and matching is case-insensitive, as the "NONE" and
    // "sSl" rows show.
    QTest::newRow("empty") << ""
                           << "TLS";
    QTest::newRow("unknown") << "starttls"
                             << "TLS";
}

void TestApplicationConfigurationWindow::securityFromService()
{
    QFETCH(QString, service);
    QFETCH(QString, shown);
    Settings s;
    // Starts from "Brak", so the shown item must come from the reply.
    s.w<QComboBox>("securityTypeCombo")->setCurrentIndex(0);
    ApplicationConfiguration c = someConfiguration();
    c.smtp.security_type = service;
    s.receive(c);
    QCOMPARE(s.w<QComboBox>("securityTypeCombo")->currentText(), shown);
}

void TestApplicationConfigurationWindow::securityToService_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sent");
    QTest::newRow("Brak") << 0 << "none";
    QTest::newRow("TLS") << 1 << "tls";
    QTest::newRow("SSL") << 2 << "ssl";
}

void TestApplicationConfigurationWindow::securityToService()
{
    QFETCH(int, index);
    QFETCH(QString, sent);
    Settings s;
    // Read with another security than the one chosen: the choice is a change.
    ApplicationConfiguration c = someConfiguration();
    // Reads a different type than the one chosen next: "ssl" for index 0, "none" otherwise.
    // Choosing is therefore a change, which arms OK.
    c.smtp.security_type = index == 0 ? QStringLiteral("ssl") : QStringLiteral("none");
    s.receive(c);
    s.w<QComboBox>("securityTypeCombo")->setCurrentIndex(index);
    QVERIFY(s.button(QDialogButtonBox::Ok)->isEnabled());
    s.button(QDialogButtonBox::Ok)->click();
    const QStringList stored = s.requests(QStringLiteral("application_configuration"));
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored.at(0).contains(QStringLiteral("<smtp2_security_type>%1</smtp2_security_type>").arg(sent)));
}

void TestApplicationConfigurationWindow::authenticationOffStillSent()
{
    Settings s;
    s.receive(someConfiguration());
    s.w<QCheckBox>("authenticationBox")->setChecked(false);
    QVERIFY(!s.edit("userEdit")->isEnabled());
    s.button(QDialogButtonBox::Ok)->click();
    const QStringList stored = s.requests(QStringLiteral("application_configuration"));
    QCOMPARE(stored.size(), 1);
    // The user and password are stored even though authentication is off and their fields are
    // disabled.
    QVERIFY(stored.at(0).contains(
        QStringLiteral("<smtp2_authentication>0</smtp2_authentication>"
                       "<smtp2_user>alarm</smtp2_user><smtp2_pass>tajne</smtp2_pass>")));
}

void TestApplicationConfigurationWindow::cancelKeepsEverything()
{
    // Set before the dialog opens, so the check below shows that Escape left the stored value
    // alone.
    LocalSettings().setCheckUpdates(true);
    Settings s;
    s.receive(someConfiguration());
    s.w<QCheckBox>("checkUpdatesBox")->setChecked(false);
    QTest::keyClick(&s.dialog, Qt::Key_Escape);
    QCOMPARE(s.dialog.result(), int(QDialog::Rejected));
    QVERIFY(s.requests(QStringLiteral("application_configuration")).isEmpty());
    QVERIFY(LocalSettings().checkUpdates());
}

void TestApplicationConfigurationWindow::smtpTest_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("messages");

    // A progress report sent first in both rows. The final report's first value then decides the
    // headline: 100 gives success, 3 gives failure. The messages accumulate one per line.
    const QByteArray testing =
        LxSim::ReplyBuilder::smtpTestStatus(1, {QStringLiteral("Łączenie z smtp.example.org")});
    QTest::newRow("success") << QList<QByteArray>{testing, LxSim::ReplyBuilder::smtpTestStatus(
                                                               100, {QStringLiteral("Wiadomość wysłana")})}
                             << "Konfiguracja prawidłowa"
                             << "Łączenie z smtp.example.org\nWiadomość wysłana";
    QTest::newRow("failure") << QList<QByteArray>{testing, LxSim::ReplyBuilder::smtpTestStatus(
                                                               3, {QStringLiteral("535 Błąd logowania")})}
                             << "Konfiguracja błędna"
                             << "Łączenie z smtp.example.org\n535 Błąd logowania";
}

void TestApplicationConfigurationWindow::smtpTestNoVerdictBeforeTheAnswer_data()
{
    QTest::addColumn<int>("slowJobMs");   // the service works on the test this long; 0: never answers
    QTest::addColumn<QString>("version"); // what the service says it is
    QTest::addColumn<QString>("waiting"); // the headline when ten seconds passed without a report
    QTest::addColumn<QString>("waitingMessages");
    QTest::addColumn<QString>("result"); // the headline once the service answers

    const QString own = QLatin1String(programVersion);
    QTest::newRow("a slow service") << 4000 << own << "Oczekiwanie na odpowiedź usługi..."
                                    << ""
                                    << "Konfiguracja prawidłowa";
    QTest::newRow("a slow service of another version")
        << 0 << "2.5.1"
        << "Konfiguracja błędna"
        << "Usługa nie odpowiada. Czy wersja usługi jest zgodna z wersją panelu kontrolnego Luminorix?"
        << "";
}

// While the link still waits for the result, ten seconds without a report are
// no verdict: the window says it waits. The version hint only when the
// service's version reply said it differs.
void TestApplicationConfigurationWindow::smtpTestNoVerdictBeforeTheAnswer()
{
    QFETCH(int, slowJobMs);
    QFETCH(QString, version);
    QFETCH(QString, waiting);
    QFETCH(QString, waitingMessages);
    QFETCH(QString, result);

    Linked l;
    // The controller's serviceVersion must report this value before the test starts, as the check
    // below shows.
    l.rig.world.setServiceVersion(version);
    if (slowJobMs > 0)
        l.rig.server.setSlowJob(QStringLiteral("smtp2_send_test_mail"), slowJobMs);
    else
        l.rig.server.responder().script(QStringLiteral("smtp2_send_test_mail"), {});
    QVERIFY(l.start());
    Settings& s = l.settings;
    QCOMPARE(s.controller.serviceVersion(), version);
    s.dialog.requestApplicationConfiguration();
    QTRY_VERIFY(s.w<QPushButton>("testSmtpButton")->isEnabled());

    LxTest::ModalWatchdog watchdog(30000);
    QStringList headlines;
    QString shownWhileWaiting;
    // Runs when the modal test window opens. The click below blocks in that window until this
    // callback closes it.
    LxTest::answerNextDialog([&](QWidget* w) {
        auto* test = qobject_cast<SmtpTestWindow*>(w);
        QVERIFY(test);
        auto* label = test->findChild<QLabel*>(QStringLiteral("statusTextLabel"));
        auto* edit = test->findChild<QTextEdit*>(QStringLiteral("messagesEdit"));
        QTRY_VERIFY(!l.rig.requests(QStringLiteral("smtp2_send_test_mail")).isEmpty());
        // Stands for the ten seconds without a report, while the service works.
        test->findChild<AnswerWait*>(QStringLiteral("noCommunicationWait"))->expireNow();
        headlines << label->text();
        shownWhileWaiting = edit->toPlainText();
        if (!result.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(label->text(), result, 20000);
            headlines << label->text();
        }
        test->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    s.w<QPushButton>("testSmtpButton")->click();
    QCOMPARE(headlines.value(0), waiting);
    QCOMPARE(shownWhileWaiting, waitingMessages);
    if (!result.isEmpty())
        QCOMPARE(headlines.value(1), result);
}

void TestApplicationConfigurationWindow::smtpTest()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QString, headline);
    QFETCH(QString, messages);

    Linked l;
    LxSim::SimReplies scripted;
    for (int i = 0; i < replies.size(); ++i)
        scripted.append(LxSim::SimReply(replies.at(i), i * 30));
    l.rig.server.responder().script(QStringLiteral("smtp2_send_test_mail"), scripted);
    QVERIFY(l.start());
    Settings& s = l.settings;
    s.dialog.requestApplicationConfiguration();
    QTRY_VERIFY(s.w<QPushButton>("testSmtpButton")->isEnabled());

    LxTest::ModalWatchdog watchdog;
    QString shownHeadline;
    QString shownMessages;
    bool tested = false;
    // The QTRY checks wait inside the modal loop until the final report is shown.
    LxTest::answerNextDialog([&](QWidget* w) {
        auto* test = qobject_cast<SmtpTestWindow*>(w);
        QVERIFY(test);
        auto* label = test->findChild<QLabel*>(QStringLiteral("statusTextLabel"));
        auto* edit = test->findChild<QTextEdit*>(QStringLiteral("messagesEdit"));
        QTRY_COMPARE(label->text(), headline);
        QTRY_COMPARE(edit->toPlainText(), messages);
        shownHeadline = label->text();
        shownMessages = edit->toPlainText();
        tested = true;
        test->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    s.w<QPushButton>("testSmtpButton")->click();
    QVERIFY(tested);
    QCOMPARE(shownHeadline, headline);
    QCOMPARE(shownMessages, messages);

    const QList<LxSim::SimRequest> tests = l.rig.requests(QStringLiteral("smtp2_send_test_mail"));
    QCOMPARE(tests.size(), 1);
    // These values are what the rig's world reports when asked for the configuration, not
    // someConfiguration. Unlike a stored configuration, no program path is appended.
    QCOMPARE(tests.at(0).payload(),
             QStringLiteral("<smtp2_security_type>tls</smtp2_security_type><smtp2_server>mail.example.org"
                            "</smtp2_server><smtp2_port>587</smtp2_port><smtp2_timeout>30</smtp2_timeout>"
                            "<smtp2_sender_address>ups@example.org</smtp2_sender_address>"
                            "<smtp2_authentication>1</smtp2_authentication><smtp2_user>ups</smtp2_user>"
                            "<smtp2_pass>secret</smtp2_pass>"));
    // A test stores nothing and leaves the settings open; late reports are dropped.
    QVERIFY(s.dialog.isVisible());
    QVERIFY(l.rig.requests(QStringLiteral("application_configuration")).isEmpty());
    emit s.controller.smpt2TestStatus(100, {QStringLiteral("spóźniony")});
    s.controller.disconnectFromService();
}

namespace {
// Registered as a metatype below so it can be a QFETCH column.
enum class Outcome
{
    Added,
    Cancelled,
    LoggedOut
};
} // namespace
Q_DECLARE_METATYPE(Outcome)

void TestApplicationConfigurationWindow::addUpsShortcuts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Outcome>("outcome");
    // Empty for rows that must send nothing; only the Added rows expect set_new_ups.
    QTest::addColumn<QString>("request");

    QTest::newRow("UPS added") << "addUpsButton"
                               << "AddUpsWindow"
                               << "Nowy UPS" << Outcome::Added << "set_new_ups";
    QTest::newRow("UPS cancelled") << "addUpsButton"
                                   << "AddUpsWindow"
                                   << "Nowy UPS" << Outcome::Cancelled << "";
    QTest::newRow("UPS, logged out meanwhile") << "addUpsButton"
                                               << "AddUpsWindow"
                                               << "Nowy UPS" << Outcome::LoggedOut << "";
    QTest::newRow("virtual UPS added") << "addVirtualUpsButton"
                                       << "AddVirtualUpsWindow"
                                       << "Wirtualny UPS" << Outcome::Added << "set_new_ups";
    QTest::newRow("virtual UPS cancelled") << "addVirtualUpsButton"
                                           << "AddVirtualUpsWindow"
                                           << "Wirtualny UPS" << Outcome::Cancelled << "";
    QTest::newRow("virtual UPS, logged out meanwhile") << "addVirtualUpsButton"
                                                       << "AddVirtualUpsWindow"
                                                       << "Wirtualny UPS" << Outcome::LoggedOut << "";
}

// A device added from here closes the settings as accepted, without storing them;
// a cancelled one leaves them open. The device dialog follows the session too.
void TestApplicationConfigurationWindow::addUpsShortcuts()
{
    QFETCH(QString, button);
    QFETCH(QString, dialogClass);
    QFETCH(QString, title);
    QFETCH(Outcome, outcome);
    QFETCH(QString, request);

    LxTest::ModalWatchdog watchdog;
    // Passed as the list of all devices, so the virtual UPS dialog's tree has a first item to
    // tick.
    const Ups unit =
        UpsRecord(QStringLiteral("3"), QStringLiteral("HarrierRT_6_10_USB")).unit(true, QStringLiteral("1"));
    Settings s({}, {unit});
    s.receive(someConfiguration());
    // Leaves an unsaved edit, so the end of the test can show that closing through a shortcut
    // stores none of it.
    s.edit("serverEdit")->setText(QStringLiteral("changed.example.com"));

    QString seenClass;
    QString seenTitle;
    // Starts non-empty, so an empty name read from AddUpsWindow is distinguishable from no read at
    // all.
    QString seenName = QStringLiteral("unset");
    bool okAfterLogout = false;
    QList<LxTest::ShownBox> refusedBoxes;
    QSharedPointer<LxTest::SeenBox> discardAsked;
    LxTest::answerNextDialog([&](QWidget* dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        seenTitle = dialog->windowTitle();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Only AddUpsWindow has a name field. The virtual UPS dialog gets a member ticked instead,
        // which arms its OK.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("upsNameEdit"))) {
            seenName = name->text();
            auto* model = dialog->findChild<QComboBox*>(QStringLiteral("upsModelBox"));
            model->setCurrentIndex(model->findText(QStringLiteral("PLOVER")));
            QTest::keyClicks(name, QStringLiteral("Biuro"));
        } else {
            dialog->findChild<QTreeWidget*>()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        }
        QVERIFY(ok->isEnabled());
        if (outcome == Outcome::LoggedOut) {
            // An empty password is the logged-out state.
            s.controller.setPassword(QString());
            // OK stays: pressed, it sends nothing and says why; Anuluj then asks
            // before the refused work is thrown away.
            okAfterLogout = ok->isEnabled();
            ok->click();
            refusedBoxes = LxTest::takeMessageBoxes();
            // Set up before the reject below, so the question about discarding the refused work is
            // answered Yes.
            discardAsked = LxTest::answerNextMessageBox(QMessageBox::Yes);
        }
        if (outcome == Outcome::Added)
            ok->click();
        else
            qobject_cast<QDialog*>(dialog)->reject();
    });
    // Blocks until the callback has closed the device dialog.
    s.w<QPushButton>(qPrintable(button))->click();
    QCOMPARE(seenClass, dialogClass);
    QCOMPARE(seenTitle, title);
    if (dialogClass == QLatin1String("AddUpsWindow"))
        QCOMPARE(seenName, QString());
    if (outcome == Outcome::LoggedOut) {
        QVERIFY(okAfterLogout);
        QCOMPARE(refusedBoxes.size(), 1);
        QCOMPARE(refusedBoxes.first().title, QStringLiteral("Sesja zakończona"));
        QVERIFY(discardAsked && discardAsked->seen);
    }
    // When cancelled or logged out, the settings stay open and nothing is sent.
    if (outcome != Outcome::Added) {
        QVERIFY(s.dialog.isVisible());
        QVERIFY(s.requests(QStringLiteral("set_new_ups")).isEmpty());
        return;
    }
    QVERIFY(!s.dialog.isVisible());
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.requests(request).size(), 1);
    // Closed without its own OK: nothing of the settings is stored.
    QVERIFY(s.requests(QStringLiteral("application_configuration")).isEmpty());
}

// The settings' own wait running out while the link still awaits them (a
// service silent since the question) adds no second question: only one that
// went past them is asked again (tst_replyowners), and the late answer fills.
void TestApplicationConfigurationWindow::slowServiceIsNotAskedTwice()
{
    Settings s;
    QCOMPARE(s.requests(QStringLiteral("get_application_configuration")).size(), 1);
    auto* wait = s.w<AnswerWait>("configurationWait");
    // Forces the wait to run out without a reply. It then outlasts its time but asks nothing more.
    wait->expireNow();
    QVERIFY(wait->isOutlasting());
    QCOMPARE(s.requests(QStringLiteral("get_application_configuration")).size(), 1);
    ApplicationConfiguration c;
    // A configuration that differs from the default only in its path, to show that the late reply
    // still fills the form.
    c.log_files_path = QStringLiteral("C:/logs");
    s.receive(c);
    QCOMPARE(s.edit("logDirPathEdit")->text(), QStringLiteral("C:/logs"));
    QVERIFY(!wait->isWaiting());
}

// Asked, then the connection lost before the answer: once the connection and
// the session are back the settings are asked for again, and fill.
void TestApplicationConfigurationWindow::readLostWithItsConnectionIsAskedAgain()
{
    Linked l;
    QVERIFY(l.rig.listen());
    Settings& s = l.settings;
    const QString request = QStringLiteral("get_application_configuration");
    // An empty script leaves the first question unanswered.
    l.rig.server.responder().script(request, {});
    QSignalSpy connected(&s.controller, &Luminorix::UpsSocketController::upsConnected);
    // Short timing makes the reconnect after the abort quick.
    l.rig.attach(s.controller, ServiceRig::shortTiming());
    s.controller.startReconnecting();
    QTRY_COMPARE(connected.count(), 1);
    s.dialog.requestApplicationConfiguration();
    // Waits until the question has reached the rig, so the count below is reliable.
    QVERIFY(l.rig.waitForAllSent(s.controller));
    QCOMPARE(l.rig.requests(request).size(), 1);
    // Cleared so the second question gets the rig's usual answer.
    l.rig.server.responder().clearScript(request);
    // Dropping the clients makes the controller reconnect, which emits upsConnected a second time.
    l.rig.server.abortClients();
    QTRY_COMPARE(connected.count(), 2);
    // Read again and shown: nothing changed yet, so OK stays off.
    QTRY_VERIFY(s.dialog.findChild<DialogSession*>()->isRead());
    QVERIFY(!s.button(QDialogButtonBox::Ok)->isEnabled());
    // The lost question was asked once more, for two in total.
    QCOMPARE(l.rig.requests(request).size(), 2);
    QVERIFY(s.controller.session()->isConfirmed());
}

LX_TEST_MAIN(TestApplicationConfigurationWindow)
#include "tst_applicationconfigurationwindow.moc"
