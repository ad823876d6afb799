/*
 * Qt Test suite for the three event action editors: system command, e-mail and output socket
 * dialogs. Every round-trip test builds an Event, calls the editor's static editAction while
 * runEditor answers the modal dialog it opens, and checks the result twice: in the record fields
 * and in the actions text that onTheWire cuts from the serialized events request. Form tests build
 * a dialog directly and read its widgets by object name through child. Data rows pair each input
 * record and user action with the exact expected wire text, so escaping, clamping and defaults are
 * all visible in the tables.
 */
#include "common/event.h"
#include "common/showntext.h"
#include "link/requestserializers.h"
#include "panel/base/formfit.h"
#include "panel/events/outputsocketwindow.h"
#include "panel/events/sendemailwindow.h"
#include "panel/events/syscommandwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>

namespace {
// The actions of `event` as the events request carries them.
QString onTheWire(const Event& event)
{
    // The event goes into a one-element list with request id "1"; the result is the whole request
    // body, of which only the actions part is compared.
    const QByteArray body = Luminorix::serializeEvents({event}, QStringLiteral("1"));
    // from is the first byte after the opening tag; for "x<actions>AB</actions>" the tag starts at
    // 1, so from is 10, the closing tag is at 12, and mid returns the 2 bytes "AB".
    const int from = body.indexOf("<actions>") + int(qstrlen("<actions>"));
    return QString::fromUtf8(body.mid(from, body.indexOf("</actions>") - from));
}

// Looks the child up by object name anywhere below the dialog; when none exists the warning names
// it, and the null is still returned to the caller.
template <class T> T* child(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// Each answer ends its dialog through this, so the dialog's result is what a real Ok or Cancel
// click produces.
void press(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
}

// Runs `edit` while `answer` works the dialog it opens; the watchdog ends a
// dialog that nobody answers.
bool runEditor(const std::function<void(QWidget*)>& answer, const std::function<bool()>& edit)
{
    // The answer must be registered before edit() runs, because edit() opens the modal dialog and
    // blocks until it closes; the watchdog lives for the whole call.
    LxTest::ModalWatchdog watchdog;
    LxTest::answerNextDialog(answer);
    return edit();
}

// The six fields of an output-socket record, for the tables.
struct Sockets
{
    // Field order matches the aggregate initialisers in the tables: socket 1's configured flag, on
    // flag and delay, then the same for socket 2.
    bool conf1 = false;
    bool on1 = false;
    int delay1 = 0;
    bool conf2 = false;
    bool on2 = false;
    int delay2 = 0;

    // Builds a new shared record on each call, so rows and events never share one instance.
    QSharedPointer<OutputSocketControlAction> record() const
    {
        QSharedPointer<OutputSocketControlAction> a(new OutputSocketControlAction);
        a->first_sock_conf = conf1;
        a->first_sock_ena = on1;
        a->first_sock_delay = delay1;
        a->second_sock_conf = conf2;
        a->second_sock_ena = on2;
        a->second_sock_delay = delay2;
        return a;
    }
    // The inverse of record(): for any value s, of(*s.record()) == s, which lets a table state
    // both input and expected output as Sockets.
    static Sockets of(const OutputSocketControlAction& a)
    {
        return {a.first_sock_conf,  a.first_sock_ena,  a.first_sock_delay,
                a.second_sock_conf, a.second_sock_ena, a.second_sock_delay};
    }
    // Used by QCOMPARE on two Sockets; all six fields must match.
    bool operator==(const Sockets& o) const
    {
        return conf1 == o.conf1 && on1 == o.on1 && delay1 == o.delay1 && conf2 == o.conf2 && on2 == o.on2 &&
               delay2 == o.delay2;
    }
};

// QTest calls this to print a failing Sockets comparison, as configured/on/delay for each socket;
// the qstrdup buffer is handed to QTest, which frees it.
char* toString(const Sockets& s)
{
    return qstrdup(QStringLiteral("%1/%2/%3 %4/%5/%6")
                       .arg(s.conf1)
                       .arg(s.on1)
                       .arg(s.delay1)
                       .arg(s.conf2)
                       .arg(s.on2)
                       .arg(s.delay2)
                       .toUtf8()
                       .constData());
}
} // namespace

// Needed for Sockets to serve as a QTest data column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Sockets)

class TestActionEditors : public QObject
{
    Q_OBJECT

private slots:
    // Closes any message box still open after a test, so none stays up while the next one runs.
    void cleanup();

    void sysCommandForm();
    void sysCommandRoundTrip_data();
    void sysCommandRoundTrip();
    void sysCommandFileChooser_data();
    void sysCommandFileChooser();

    void emailForm();
    void emailRoundTrip_data();
    void emailRoundTrip();
    void receivedTextsShownBoundedAndKept_data();
    void receivedTextsShownBoundedAndKept();

    void socketsForm_data();
    void socketsForm();
    void socketsRoundTrip_data();
    void socketsRoundTrip();

    void cancelChangesNothing_data();
    void cancelChangesNothing();
};

void TestActionEditors::cleanup()
{
    LxTest::closeAllMessageBoxes();
}

void TestActionEditors::sysCommandForm()
{
    SysCommandWindow dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Polecenie systemowe"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.isModal());
    auto* delay = child<QSpinBox>(&dialog, "delaySpinBox");
    QCOMPARE(delay->minimum(), 0);
    // 999900 is the upper bound that the round-trip rows clamp larger delays to.
    QCOMPARE(delay->maximum(), 999900);
    QCOMPARE(delay->suffix(), QStringLiteral(" s"));
    QCOMPARE(child<QGroupBox>(&dialog, "commandGroup")->title(), QStringLiteral("Polecenia systemowe"));
    QCOMPARE(child<QCheckBox>(&dialog, "upsOffCheckBox")->text(),
             QStringLiteral("Po wykonaniu polecenia wyłącz zasilacz UPS"));
    // The initial state an event without a command is shown with.
    QCOMPARE(dialog.commandLine(), QString());
    // A fresh dialog shows a zero delay and the UPS-off box unchecked.
    QCOMPARE(dialog.delayTime(), 0);
    QVERIFY(!dialog.isUpsOffChecked());
}

void TestActionEditors::sysCommandRoundTrip_data()
{
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("delay");
    // Column and field names keep the record's own spelling.
    QTest::addColumn<bool>("stanbyUps");
    QTest::addColumn<bool>("upsOffEnabled");
    QTest::addColumn<bool>("clickBox");
    // shownChecked is the box state the answer sees as the dialog opens; with a record it is the
    // inverse of stanbyUps.
    QTest::addColumn<bool>("shownChecked");
    QTest::addColumn<QString>("wire");

    // Expected wire text: stanby is written as 0 or 1, and the two strings must already be
    // XML-escaped by the row.
    const auto wire = [](const char* command, const char* options, int stanby, int delay) {
        return QStringLiteral("<syscommand_action><command_line>%1</command_line><command_options>%2"
                              "</command_options><stanbyUps>%3</stanbyUps><delay_time>%4</delay_time>"
                              "</syscommand_action>")
            .arg(QString::fromUtf8(command), QString::fromUtf8(options))
            .arg(stanby)
            .arg(delay);
    };
    // The command's backslashes pass through unchanged, while "&", "<" and ">" in the options are
    // escaped; stanbyUps false shows the box checked and is written back as 0.
    QTest::newRow("unchanged, UPS switched off")
        << true << "C:\\skrypty\\zamknij.bat"
        << "/s & <teraz>" << 60 << false << true << false << true
        << wire("C:\\skrypty\\zamknij.bat", "/s &amp; &lt;teraz&gt;", 0, 60);
    QTest::newRow("unchanged, UPS left on")
        << true << "a"
        << "" << 5 << true << true << false << false << wire("a", "", 1, 5);
    // The box opens unchecked because stanbyUps is true; the click checks it, so 0 is written.
    QTest::newRow("box checked by the user")
        << true << "a"
        << "" << 5 << true << true << true << false << wire("a", "", 0, 5);
    QTest::newRow("box unchecked by the user")
        << true << "a"
        << "" << 5 << false << true << true << true << wire("a", "", 1, 5);
    // With the box disabled the click has no effect: it stays checked, and stanbyUps stays 0.
    QTest::newRow("disabled box keeps its state")
        << true << "a"
        << "" << 5 << false << false << true << true << wire("a", "", 0, 5);
    // 1000000 exceeds the spin box maximum and comes back as 999900.
    QTest::newRow("delay above the range")
        << true << "a"
        << "" << 1000000 << true << true << false << false << wire("a", "", 1, 999900);
    // A negative delay comes back as the spin box minimum, 0.
    QTest::newRow("negative delay") << true << "a"
                                    << "" << -3 << true << true << false << false << wire("a", "", 1, 0);
    // With no record the editor creates one: empty texts, delay 0, and the unchecked box written
    // as stanbyUps 1.
    QTest::newRow("no record: empty texts")
        << false << ""
        << "" << 0 << false << true << false << false << wire("", "", 1, 0);
}

void TestActionEditors::sysCommandRoundTrip()
{
    QFETCH(bool, hasRecord);
    QFETCH(QString, command);
    QFETCH(QString, options);
    QFETCH(int, delay);
    QFETCH(bool, stanbyUps);
    QFETCH(bool, upsOffEnabled);
    QFETCH(bool, clickBox);
    QFETCH(bool, shownChecked);
    QFETCH(QString, wire);

    Event event;
    if (hasRecord) {
        event.sysCommandAction.reset(new SysCommandAction);
        event.sysCommandAction->command_line = command;
        event.sysCommandAction->command_options = options;
        event.sysCommandAction->delay_time = delay;
        event.sysCommandAction->stanbyUps = stanbyUps;
    }
    // Kept to check that an existing record is changed in place rather than replaced.
    const SysCommandAction* before = event.sysCommandAction.data();
    // Both start as the opposite of the expected value, so the compares fail if the answer never
    // runs.
    bool seenChecked = !shownChecked;
    bool seenEnabled = !upsOffEnabled;
    const bool accepted = runEditor(
        [&](QWidget* w) {
            auto* box = child<QCheckBox>(w, "upsOffCheckBox");
            seenChecked = box->isChecked();
            seenEnabled = box->isEnabled();
            if (clickBox)
                box->click();
            press(w, QDialogButtonBox::Ok);
        },
        [&] { return SysCommandWindow::editAction(event.sysCommandAction, upsOffEnabled); });
    QVERIFY(accepted);
    QCOMPARE(seenChecked, shownChecked);
    QCOMPARE(seenEnabled, upsOffEnabled);
    QVERIFY(event.sysCommandAction);
    if (hasRecord) // edited in place: every copy of the event sees it
        QCOMPARE(event.sysCommandAction.data(), before);
    // The whole syscommand element is compared, which checks escaping, the stanby flag and delay
    // clamping together.
    QCOMPARE(onTheWire(event), wire);
}

void TestActionEditors::sysCommandFileChooser_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("file chosen") << true;
    QTest::newRow("chooser cancelled") << false;
}

void TestActionEditors::sysCommandFileChooser()
{
    QFETCH(bool, choose);
    // The temporary directory and the file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zamknij.sh"));
    // An empty file is created so the chooser has an existing path to select.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    SysCommandWindow dialog;
    // Preset texts show what the chooser may replace: only the command line, and only when a file
    // is chosen.
    dialog.setCommandLine(QStringLiteral("wpisane"));
    dialog.setCommandOptions(QStringLiteral("-a"));
    dialog.show();
    QString caption;
    QString filter;
    {
        // This watchdog covers just the chooser opened by the button click; the command dialog
        // itself is shown non-modally.
        LxTest::ModalWatchdog watchdog;
        LxTest::answerNextDialog([&](QWidget* w) {
            auto* chooser = qobject_cast<QFileDialog*>(w);
            // A failed QVERIFY returns from the answer only; the empty caption then fails the
            // compare below.
            QVERIFY(chooser);
            caption = chooser->windowTitle();
            filter = chooser->nameFilters().join(QLatin1Char(';'));
            if (!choose) {
                chooser->reject();
                return;
            }
            chooser->selectFile(path);
            static_cast<QDialog*>(chooser)->accept();
        });
        child<QPushButton>(&dialog, "openButton")->click();
    }
    QCOMPARE(caption, QStringLiteral("Wybierz plik"));
    QCOMPARE(filter, QStringLiteral("Wszystkie pliki (*.*)"));
    // A cancelled chooser keeps the typed command line; the options are untouched either way.
    QCOMPARE(dialog.commandLine(), choose ? path : QStringLiteral("wpisane"));
    QCOMPARE(dialog.commandOptions(), QStringLiteral("-a"));
}

void TestActionEditors::emailForm()
{
    SendEmailWindow dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wyślij e-mail"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(dialog.width() >= 554 && dialog.height() >= 553);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(child<QPlainTextEdit>(&dialog, "contentEdit"));
    // More than one receiver goes into the one field: the label says how.
    QVERIFY(child<QLabel>(&dialog, "receiverLabel")->text().contains(QStringLiteral("; ")));
}

void TestActionEditors::emailRoundTrip_data()
{
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<QString>("typedSubject");
    QTest::addColumn<QString>("wire");

    // An existing record goes back with its charCode and every field as stored; only the body's
    // angle brackets are escaped on the wire.
    QTest::newRow("record kept, its charCode too")
        << true << QString()
        << "<sendmail_action><charCode>utf-8</charCode><sender>UPS "
           "serwerowni</sender><subject>Awaria</subject>"
           "<body>Linia 1\n&lt;b&gt;linia 2&lt;/b&gt;</body><receipent>a@example.org; "
           "b@example.org</receipent>"
           "</sendmail_action>";
    // The typed subject replaces the stored one and its "&" is escaped; the other fields are
    // unchanged.
    QTest::newRow("subject typed")
        << true << "Zasilanie & bateria"
        << "<sendmail_action><charCode>utf-8</charCode><sender>UPS serwerowni</sender><subject>Zasilanie "
           "&amp; "
           "bateria</subject><body>Linia 1\n&lt;b&gt;linia 2&lt;/b&gt;</body><receipent>a@example.org; "
           "b@example.org</receipent></sendmail_action>";
    // A record created by the editor writes every element, charCode included, empty.
    QTest::newRow("new record: empty, no charCode")
        << false << QString()
        << "<sendmail_action><charCode></charCode><sender></sender><subject></subject><body></body>"
           "<receipent></receipent></sendmail_action>";
}

void TestActionEditors::emailRoundTrip()
{
    QFETCH(bool, hasRecord);
    QFETCH(QString, typedSubject);
    QFETCH(QString, wire);

    Event event;
    if (hasRecord) {
        event.sendMailAction.reset(new SendMailAction);
        event.sendMailAction->charCode = QStringLiteral("utf-8");
        event.sendMailAction->sender = QStringLiteral("UPS serwerowni");
        event.sendMailAction->receipent = QStringLiteral("a@example.org; b@example.org");
        event.sendMailAction->subject = QStringLiteral("Awaria");
        event.sendMailAction->body = QStringLiteral("Linia 1\n<b>linia 2</b>");
    }
    QString shownBody;
    const bool accepted = runEditor(
        [&](QWidget* w) {
            shownBody = child<QPlainTextEdit>(w, "contentEdit")->toPlainText();
            // A null subject means leave the field alone; an empty but non-null string would clear
            // it.
            if (!typedSubject.isNull())
                child<QLineEdit>(w, "subjectEdit")->setText(typedSubject);
            press(w, QDialogButtonBox::Ok);
        },
        [&] { return SendEmailWindow::editAction(event.sendMailAction); });
    QVERIFY(accepted);
    // The body must reach the editor unescaped, with its line break and tags as plain text.
    QCOMPARE(shownBody, hasRecord ? QStringLiteral("Linia 1\n<b>linia 2</b>") : QString());
    QCOMPARE(onTheWire(event), wire);
}

void TestActionEditors::receivedTextsShownBoundedAndKept_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shownCut");

    // 1 << 20 is 1048576 characters on one line.
    const QString longLine(1 << 20, QLatin1Char('x'));
    // Over the line edit's own limit, which would cut it silently.
    const QString overLineEditLimit(40000, QLatin1Char('s'));
    // 1048576 lines of "Y\n", 2097152 characters in all.
    const QString manyLines = QStringLiteral("Y\n").repeated(1 << 20);
    // These rows expect no cut, so the text is shown whole, and it must still come back unchanged
    // even though it holds a no-break space and CR LF.
    const QString keptCharacters = QStringLiteral("a\u00a0b\r\nc");
    QTest::newRow("body: one long line") << "contentEdit" << longLine << true;
    QTest::newRow("body: many short lines") << "contentEdit" << manyLines << true;
    QTest::newRow("body: no-break space, CR LF") << "contentEdit" << keptCharacters << false;
    QTest::newRow("subject: over the line edit's limit") << "subjectEdit" << overLineEditLimit << true;
    // A line break in a one-line field is expected to be shown cut and read-only, while the stored
    // value stays intact.
    QTest::newRow("sender: a line break") << "senderEdit" << QStringLiteral("UPS\nserwerownia") << true;
    QTest::newRow("receiver: no-break space")
        << "receiverEdit" << QStringLiteral("a@b.pl;\u00a0c@d.pl") << false;
    QTest::newRow("command: one long line") << "commandLineEdit" << longLine << true;
    QTest::newRow("options: over the line edit's limit") << "optionsEdit" << overLineEditLimit << true;
}

// A received text is shown at once and bounded; shown cut it is read-only, and
// untouched it goes back byte for byte, also where the editor changes characters.
void TestActionEditors::receivedTextsShownBoundedAndKept()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, shownCut);

    QSharedPointer<SendMailAction> mail(new SendMailAction);
    QSharedPointer<SysCommandAction> command(new SysCommandAction);
    // stored points at whichever record field the row names; any name not matched earlier, here
    // only "optionsEdit", falls to the command options.
    QString* stored = nullptr;
    if (field == QLatin1String("contentEdit"))
        stored = &mail->body;
    else if (field == QLatin1String("subjectEdit"))
        stored = &mail->subject;
    else if (field == QLatin1String("senderEdit"))
        stored = &mail->sender;
    else if (field == QLatin1String("receiverEdit"))
        stored = &mail->receipent;
    else if (field == QLatin1String("commandLineEdit"))
        stored = &command->command_line;
    else
        stored = &command->command_options;
    *stored = text;
    // Command fields are edited with the system command dialog, all the others with the e-mail
    // dialog.
    const bool isCommand = field == QLatin1String("commandLineEdit") || field == QLatin1String("optionsEdit");

    // Starts at -1 so a look that never ran cannot pass as a short text.
    int shownLength = -1;
    bool readOnly = false;
    // The field may be a multi-line or a one-line editor; both report their shown length and
    // read-only state.
    const auto look = [&](QWidget* w) {
        QWidget* edit = w->findChild<QWidget*>(field);
        QVERIFY(edit);
        if (auto* lines = qobject_cast<QPlainTextEdit*>(edit)) {
            shownLength = lines->toPlainText().size();
            readOnly = lines->isReadOnly();
        } else {
            auto* line = qobject_cast<QLineEdit*>(edit);
            shownLength = line->text().size();
            readOnly = line->isReadOnly();
        }
        press(w, QDialogButtonBox::Ok);
    };
    // The command editor is opened with the UPS-off box enabled.
    const bool accepted = isCommand
                              ? runEditor(look, [&] { return SysCommandWindow::editAction(command, true); })
                              : runEditor(look, [&] { return SendEmailWindow::editAction(mail); });
    QVERIFY(accepted);
    QCOMPARE(readOnly, shownCut);
    // No field ever shows more than the ShownText::editor bound, whatever the input size.
    QVERIFY(shownLength <= ShownText::editor.length);
    if (shownCut)
        QVERIFY(shownLength < text.size());
    // After Ok the untouched field holds exactly the received text, even when what was shown was
    // cut.
    QVERIFY(*stored == text);
}

void TestActionEditors::socketsForm_data()
{
    QTest::addColumn<bool>("section2");
    QTest::newRow("two sections") << true;
    QTest::newRow("section 1 only") << false;
}

void TestActionEditors::socketsForm()
{
    QFETCH(bool, section2);
    // The two flags say which sockets are available, in the same order as editAction's section
    // arguments.
    OutputSocketWindow dialog(true, section2);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Gniazdo sterowalne"));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // One section: the form loses the room of the other.
    QCOMPARE(dialog.height() >= 312, section2);
    // An unavailable section 2 hides every one of its widgets; section 1's box stays visible.
    for (const char* name : {"socketCheckBox2", "enableRadio2", "disableRadio2", "textLabel2", "delayTime2"})
        QCOMPARE(child<QWidget>(&dialog, name)->isVisibleTo(&dialog), section2);
    QVERIFY(child<QWidget>(&dialog, "socketCheckBox1")->isVisibleTo(&dialog));
    // The form's initial state: nothing controlled, "on" chosen, the controls off.
    for (const char* name : {"enableRadio1", "disableRadio1", "textLabel1", "delayTime1"})
        QVERIFY(!child<QWidget>(&dialog, name)->isEnabled());
    // Both on/off switches start at "on".
    QVERIFY(dialog.isSection1SwitchOn());
    QVERIFY(dialog.isSection2SwitchOn());
    // Both delays share one range (a stored 300 s must not come back as 99).
    QCOMPARE(child<QSpinBox>(&dialog, "delayTime1")->maximum(), 999900);
    QCOMPARE(child<QSpinBox>(&dialog, "delayTime2")->maximum(), 999900);

    // Checking socket 1 enables its switch, label and delay.
    child<QCheckBox>(&dialog, "socketCheckBox1")->click();
    for (const char* name : {"enableRadio1", "disableRadio1", "textLabel1", "delayTime1"})
        QVERIFY(child<QWidget>(&dialog, name)->isEnabled());
}

void TestActionEditors::socketsRoundTrip_data()
{
    QTest::addColumn<bool>("section1");
    QTest::addColumn<bool>("section2");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<Sockets>("record");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Sockets>("written");

    QTest::newRow("both sections unchanged")
        << true << true << true << Sockets{true, false, 120, true, true, 300} << QStringList()
        << Sockets{true, false, 120, true, true, 300};
    QTest::newRow("largest delays kept")
        << true << true << true << Sockets{true, true, 999900, true, false, 999900} << QStringList()
        << Sockets{true, true, 999900, true, false, 999900};
    // Both delays above the range are clamped to 999900.
    QTest::newRow("delays above the range")
        << true << true << true << Sockets{true, true, 1000000, true, true, 5000000} << QStringList()
        << Sockets{true, true, 999900, true, true, 999900};
    // The clicks flip socket 1 off and socket 2 on; delays and configured flags are untouched.
    QTest::newRow("switched by the user")
        << true << true << true << Sockets{true, true, 10, true, false, 20}
        << QStringList{"disableRadio1", "enableRadio2"} << Sockets{true, false, 10, true, true, 20};
    // Unchecking socket 1 clears only its configured flag; its off state and 30 s delay are kept.
    QTest::newRow("unchecking keeps the values")
        << true << true << true << Sockets{true, false, 30, false, false, 0} << QStringList{"socketCheckBox1"}
        << Sockets{false, false, 30, false, false, 0};
    // A record created by the editor carries the form's initial state: nothing configured, both
    // switches on, zero delays.
    QTest::newRow("no record, nothing checked")
        << true << true << false << Sockets{} << QStringList() << Sockets{false, true, 0, false, true, 0};
    // Only section 1 is shown; checking it and choosing off writes conf1 true and on1 false, while
    // section 2 keeps the defaults.
    QTest::newRow("section 1 only, no record")
        << true << false << false << Sockets{} << QStringList{"socketCheckBox1", "disableRadio1"}
        << Sockets{true, false, 0, false, true, 0};
    // Hidden section 2 keeps its stored values through the edit.
    QTest::newRow("section 1 only, section 2 kept")
        << true << false << true << Sockets{false, true, 0, true, false, 45} << QStringList()
        << Sockets{false, true, 0, true, false, 45};
    // With section 1 unavailable, the click on its box changes nothing that is written.
    QTest::newRow("unavailable section keeps its mark")
        << false << true << true << Sockets{true, true, 7, false, true, 0} << QStringList{"socketCheckBox1"}
        << Sockets{true, true, 7, false, true, 0};
}

void TestActionEditors::socketsRoundTrip()
{
    QFETCH(bool, section1);
    QFETCH(bool, section2);
    QFETCH(bool, hasRecord);
    QFETCH(Sockets, record);
    QFETCH(QStringList, clicks);
    QFETCH(Sockets, written);

    Event event;
    // Rows without a record leave the pointer null so the editor must create one.
    if (hasRecord)
        event.outputSocketAction = record.record();
    const bool accepted = runEditor(
        [&](QWidget* w) {
            // qPrintable's buffer lives until the end of this statement, which is long enough for
            // the lookup.
            for (const QString& name : clicks)
                child<QAbstractButton>(w, qPrintable(name))->click();
            press(w, QDialogButtonBox::Ok);
        },
        [&] { return OutputSocketWindow::editAction(event.outputSocketAction, section1, section2); });
    QVERIFY(accepted);
    QVERIFY(event.outputSocketAction);
    QCOMPARE(Sockets::of(*event.outputSocketAction), written);
    // Booleans are written as 0 or 1, the delays as plain integers, in the record's field order.
    QCOMPARE(onTheWire(event), QStringLiteral("<output_sock_action><first_sock_conf>%1</first_sock_conf>"
                                              "<first_sock_ena>%2</first_sock_ena><first_sock_delay>%3"
                                              "</first_sock_delay><second_sock_conf>%4</second_sock_conf>"
                                              "<second_sock_ena>%5</second_sock_ena><second_sock_delay>%6"
                                              "</second_sock_delay></output_sock_action>")
                                   .arg(int(written.conf1))
                                   .arg(int(written.on1))
                                   .arg(written.delay1)
                                   .arg(int(written.conf2))
                                   .arg(int(written.on2))
                                   .arg(written.delay2));
}

void TestActionEditors::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hasRecord");
    // Three kinds times two rows gives six rows, named by kind and by the presence of a record.
    for (const char* kind : {"command", "e-mail", "sockets"}) {
        QTest::addRow("%s, with a record", kind) << kind << true;
        QTest::addRow("%s, without one", kind) << kind << false;
    }
}

// Cancel, after the fields were changed, leaves the record and its absence alone.
void TestActionEditors::cancelChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, hasRecord);

    Event event;
    // All three records are filled, so whichever editor runs has its own record to leave alone.
    if (hasRecord) {
        event.sysCommandAction.reset(new SysCommandAction);
        event.sysCommandAction->command_line = QStringLiteral("a");
        event.sendMailAction.reset(new SendMailAction);
        event.sendMailAction->subject = QStringLiteral("b");
        event.outputSocketAction = Sockets{true, true, 5, false, false, 0}.record();
    }
    // The serialized actions of the whole event, compared after the cancel.
    const QString before = onTheWire(event);
    // Puts text into every line edit and toggles every check box, so a cancel that leaked any
    // change would show on the wire.
    const auto changeAndCancel = [](QWidget* w) {
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            edit->setText(QStringLiteral("zmienione"));
        for (QCheckBox* box : w->findChildren<QCheckBox*>())
            box->click();
        press(w, QDialogButtonBox::Cancel);
    };
    // Starts true so the final check only passes when editAction itself reports the cancel.
    bool accepted = true;
    if (kind == QLatin1String("command"))
        accepted = runEditor(changeAndCancel,
                             [&] { return SysCommandWindow::editAction(event.sysCommandAction, true); });
    else if (kind == QLatin1String("e-mail"))
        accepted =
            runEditor(changeAndCancel, [&] { return SendEmailWindow::editAction(event.sendMailAction); });
    else
        accepted = runEditor(changeAndCancel, [&] {
            return OutputSocketWindow::editAction(event.outputSocketAction, true, true);
        });
    QVERIFY(!accepted);
    // Equal wire text shows that neither the records nor the missing ones were changed: no record
    // was created, and none was edited.
    QCOMPARE(onTheWire(event), before);
}

LX_TEST_MAIN(TestActionEditors)
#include "tst_actioneditors.moc"
