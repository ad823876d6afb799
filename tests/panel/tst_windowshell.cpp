// The window's shell, without a service: start-up steps, translations, the tray,
// hiding and quitting, waking a first instance, online help and the desktop's exit.
#include "common/localsettings.h"
#include "link/upssocketcontroller.h"
#include "panel/core/singleinstance.h"
#include "panel/desktopexit.h"
#include "panel/luminorixwindow.h"
#include "panel/panelstartup.h"
#include "panel/paneltray.h"
#include "panel/upstreewidget.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <memory>

namespace {
// A part of the window, found by its object name.
template <class Part> Part* part(const LuminorixWindow& window, const char* name)
{
    // findChild searches all descendants and returns null when no child of that type has that
    // name, which makeWindow tests before using the controller.
    return window.findChild<Part*>(QLatin1String(name));
}

// A window whose controller knocks on a port nobody listens on.
std::unique_ptr<LuminorixWindow> makeWindow()
{
    // Written before the window is built so its controller reads this address.
    LocalSettings().setServerAddress(QStringLiteral("127.0.0.1"));
    auto window = std::make_unique<LuminorixWindow>();
    // A second instance has no controller, as secondInstanceWakesFirst checks, so the port is
    // changed only when one exists.
    if (part<Luminorix::UpsSocketController>(*window, "controller"))
        part<Luminorix::UpsSocketController>(*window, "controller")->setPort(1);
    return window;
}

// Runs the application's event loop until something quits it; -1 when nothing did.
int runUntilQuit(const std::function<void()>& trigger)
{
    // Posted with zero delay so the trigger runs inside exec(); QCoreApplication::exit does
    // nothing while no event loop runs, so calling it beforehand would be lost.
    QTimer::singleShot(0, trigger);
    // If nothing quits within 5000 ms the guard ends the loop with -1, which the callers'
    // comparison against 0 reports as a failure instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(5000);
    return QCoreApplication::exec();
}
} // namespace

// Lets DesktopExitMessage be held in a QVariant so it can be a QTest data column.
Q_DECLARE_METATYPE(DesktopExitMessage)

class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL handed over, in order; onlineHelpOpensManual expects exactly one.
    QList<QUrl> urls;

public slots:
    // Called by name through QDesktopServices::setUrlHandler, so it must stay a slot named "open"
    // taking a QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

class TestWindowShell : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void translationCodes_data();
    void translationCodes();
    void hideArgument_data();
    void hideArgument();
    void firstStartSettingsGiveEnglish();
    void polishShowsQtDialogsInPolish();
    void englishPanelFollowsItsCatalogue();
    void styleSheetApplied();

    void freshWindow();
    void closeHidesToTray();
    void closeWithoutTrayQuits();
    void trayQuitEndsEventLoop();
    void secondInstanceWakesFirst();
    void desktopExitRestoresWindowThenQuits();
    void desktopExitAnswers_data();
    void desktopExitAnswers();
    void onlineHelpOpensManual_data();
    void onlineHelpOpensManual();
    void emptyListPromptAsksForLogin();
};

// Runs after every test; clearing the availability function keeps the tray answer forced by the
// close tests from reaching later ones.
void TestWindowShell::cleanup()
{
    LxTest::closeAllMessageBoxes();
    PanelTray::setAvailability(nullptr);
}

void TestWindowShell::translationCodes_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("code");
    // Unknown settings fall back to the system locale's name, read here so the expectation matches
    // whatever machine runs the test.
    const QString system = QLocale::system().name();
    QTest::newRow("polish") << "polish"
                            << "pl";
    QTest::newRow("english") << "english"
                             << "en_US";
    QTest::newRow("czech") << "chech"
                           << "cs";
    QTest::newRow("slovak") << "slovak"
                            << "sk";
    // Matching is case-sensitive: "Polish" is treated like an unknown name.
    QTest::newRow("capital") << "Polish" << system;
    QTest::newRow("empty") << "" << system;
    QTest::newRow("other") << "german" << system;
}

void TestWindowShell::translationCodes()
{
    QFETCH(QString, setting);
    QFETCH(QString, code);
    QCOMPARE(translationCode(setting), code);
}

void TestWindowShell::hideArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hidden");
    // Only one exact "--hide" after the program name hides; other case, a single dash, another
    // option or the flag given twice all start shown.
    QTest::newRow("none") << QStringList{"orvendesk"} << false;
    QTest::newRow("hide") << QStringList{"orvendesk", "--hide"} << true;
    QTest::newRow("capitals") << QStringList{"orvendesk", "--HIDE"} << false;
    QTest::newRow("one dash") << QStringList{"orvendesk", "-hide"} << false;
    QTest::newRow("other") << QStringList{"orvendesk", "--show"} << false;
    QTest::newRow("two") << QStringList{"orvendesk", "--hide", "--hide"} << false;
}

void TestWindowShell::hideArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, hidden);
    QCOMPARE(startsHidden(arguments), hidden);
}

void TestWindowShell::firstStartSettingsGiveEnglish()
{
    // Needs a settings location with no file at start; reading the language creates the file with
    // English and a localhost server.
    QVERIFY(!QFile::exists(LocalSettings::filePath()));
    QCOMPARE(translationCode(LocalSettings().language()), QStringLiteral("en_US"));
    QVERIFY(QFile::exists(LocalSettings::filePath()));
    QCOMPARE(LocalSettings().serverAddress(), QStringLiteral("localhost"));
}

void TestWindowShell::polishShowsQtDialogsInPolish()
{
    QTranslator qt;
    QTranslator own;
    // The test removes both translators from the application afterwards, so installTranslators
    // must have installed them there.
    installTranslators(translationCode(QStringLiteral("polish")), qt, own);
    QVERIFY(!qt.isEmpty());
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Button texts are captured before the translators are removed, so later tests run
    // untranslated.
    QString yes = box.button(QMessageBox::Yes)->text();
    QString cancel = box.button(QMessageBox::Cancel)->text();
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&own);
    // Mnemonic ampersands are stripped since their place can differ between catalogues.
    QCOMPARE(yes.remove(QLatin1Char('&')), QStringLiteral("Tak"));
    QCOMPARE(cancel.remove(QLatin1Char('&')), QStringLiteral("Anuluj"));
}

void TestWindowShell::englishPanelFollowsItsCatalogue()
{
    QTranslator qt;
    QTranslator own;
    installTranslators(translationCode(QStringLiteral("english")), qt, own);
    // The program's English catalogue is compiled in; Qt's own texts need none.
    QVERIFY(QFile::exists(QStringLiteral(":/translation/luminorix_en_US.qm")));
    auto window = makeWindow();
    // QTranslator::translate returns an empty string for a message it lacks, so the expected text
    // falls back to the Polish source; the check holds whether or not a string is in the
    // catalogue.
    const auto expect = [&own](const char* context, const char* source) {
        const QString english = own.translate(context, source);
        return english.isEmpty() ? QString::fromUtf8(source) : english;
    };
    const QString load = window->findChild<QLabel*>(QStringLiteral("loadLabel"))->text();
    const QString statusTitle = window->findChild<QGroupBox*>(QStringLiteral("statusBox"))->title();
    const QString trayQuit = part<QAction>(*window, "quitAction")->text();
    // Destroyed while the translators are still installed, after its texts were read.
    window.reset();
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&own);
    QCOMPARE(load, expect("LuminorixWindow", "Obciążenie"));
    QCOMPARE(statusTitle, expect("LuminorixWindow", "Status"));
    QCOMPARE(trayQuit, expect("PanelTray", "&Zakończ"));
}

void TestWindowShell::styleSheetApplied()
{
    // The previous style sheet is put back so later tests see the application unchanged; the
    // applied sheet must equal the resource file's whole content.
    QApplication* app = qApp;
    const QString before = app->styleSheet();
    applyStyleSheet(*app);
    const QString applied = app->styleSheet();
    app->setStyleSheet(before);
    QFile file(QStringLiteral(":/styles/global.qss"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(applied, QString::fromLatin1(file.readAll()));
}

void TestWindowShell::freshWindow()
{
    auto window = makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Luminorix Professional v. 2.6.0"));
    QCOMPARE(window->height(), 629);
    QVERIFY(part<QAction>(*window, "quitAction"));
    // closeHidesToTray shows this label changing once the window is hidden.
    QCOMPARE(part<QAction>(*window, "toggleAction")->text(), QStringLiteral("&Ukryj"));
    QVERIFY(part<QSystemTrayIcon>(*window, "trayIcon")->contextMenu());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("serviceCaptionLabel"))->text(),
             QStringLiteral("Trwa łączenie z usługą:"));
    // Logging in is open to everybody; what it unlocks is not, and neither is any door
    // whose dialog the program does not have yet.
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionActAsAdministrator"))->isEnabled());
    // QVERIFY2 prints the name of the first entry that is enabled.
    for (const char* name : {"actionLogout", "actionChangePassword", "actionApplicationConfiguration",
                             "actionVirtualizationCenter", "actionExtendInformation",
                             "actionUpsConfiguration", "actionLoggingConfiguration"})
        QVERIFY2(!window->findChild<QAction*>(QLatin1String(name))->isEnabled(), name);
    for (const char* name : {"exInfoButton", "upsConfigurationButton", "aplicationConfigurationButton",
                             "networkConfigurationButton", "loggingConfigurationButton", "upsEventsButton"})
        QVERIFY2(!window->findChild<QPushButton*>(QLatin1String(name))->isEnabled(), name);
    // Enabled without any login.
    for (const char* name : {"actionOnlineHelp", "actionAbout", "actionConnectWithService"})
        QVERIFY2(window->findChild<QAction*>(QLatin1String(name))->isEnabled(), name);
    // Hiding the last window does not end the application; only an explicit quit does.
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());

    // As the login dialog does it: the session first, then the controls.
    part<Luminorix::UpsSocketController>(*window, "controller")
        ->setPassword(QStringLiteral("0123456789abcdef0123456789abcdef"));
    // The title gains the " (Administrator)" suffix and the configuration entries become enabled.
    window->enableAdministratorButtons();
    QCOMPARE(window->windowTitle(), QStringLiteral("Luminorix Professional v. 2.6.0 (Administrator)"));
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionLogout"))->isEnabled());
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("actionActAsAdministrator"))->isEnabled());
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionApplicationConfiguration"))->isEnabled());
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("aplicationConfigurationButton"))->isEnabled());
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionChangePassword"))->isEnabled());
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("networkConfigurationButton"))->isEnabled());
    // Not in the fresh window's disabled list; checked only once an administrator is logged in.
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionNetworkConfiguration"))->isEnabled());
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("loggingConfigurationButton"))->isEnabled());
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionLoggingConfiguration"))->isEnabled());
    // No virtualization centre reported: its entry stays off for the administrator too.
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("actionVirtualizationCenter"))->isEnabled());
    // Logging out brings back the plain title and disables the configuration entries again.
    window->findChild<QAction*>(QStringLiteral("actionLogout"))->trigger();
    QVERIFY(!part<QAction>(*window, "actionLogout")->isEnabled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Luminorix Professional v. 2.6.0"));
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("actionApplicationConfiguration"))->isEnabled());
    QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("networkConfigurationButton"))->isEnabled());
    QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("loggingConfigurationButton"))->isEnabled());
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("actionLoggingConfiguration"))->isEnabled());
}

void TestWindowShell::closeHidesToTray()
{
    // Makes the tray count as available whatever desktop runs the test.
    PanelTray::setAvailability([] { return true; });
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // close() returns false because the close is refused: the window hides instead.
    QVERIFY(!window->close());
    QVERIFY(window->isHidden());
    QCOMPARE(part<QAction>(*window, "toggleAction")->text(), QStringLiteral("&Pokaż"));

    // A single click shows it once the double-click time has passed; which other
    // clicks do nothing is the tray's own test.
    emit part<QSystemTrayIcon>(*window, "trayIcon")->activated(QSystemTrayIcon::Trigger);
    // Polled, as the show does not happen within the emit.
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(part<QAction>(*window, "toggleAction")->text(), QStringLiteral("&Ukryj"));

    // The same action alternates hiding and showing, and its label follows the state.
    part<QAction>(*window, "toggleAction")->trigger();
    QVERIFY(window->isHidden());
    QCOMPARE(part<QAction>(*window, "toggleAction")->text(), QStringLiteral("&Pokaż"));
    part<QAction>(*window, "toggleAction")->trigger();
    QVERIFY(window->isVisible());
}

// No tray to come back from: the panel ends rather than run on unseen.
void TestWindowShell::closeWithoutTrayQuits()
{
    // With no tray reported, closing must end the program.
    PanelTray::setAvailability([] { return false; });
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A result of 0 means the close itself quit the loop, not the guard's -1.
    QCOMPARE(runUntilQuit([&window] { window->close(); }), 0);
    // Once quitting, the close is accepted and returns true.
    QVERIFY(window->close());
}

void TestWindowShell::trayQuitEndsEventLoop()
{
    // The same check for the tray's quitAction and the menu's actionExit, each on a fresh window.
    for (const char* which : {"tray", "menu"}) {
        auto window = makeWindow();
        // Hidden so the quit cannot depend on a visible window.
        window->hide();
        QAction* quit = qstrcmp(which, "tray") == 0
                            ? part<QAction>(*window, "quitAction")
                            : window->findChild<QAction*>(QStringLiteral("actionExit"));
        QCOMPARE(runUntilQuit([quit] { quit->trigger(); }), 0);
        // Once quitting, closing really closes.
        QVERIFY(window->close());
    }
}

void TestWindowShell::secondInstanceWakesFirst()
{
    // makeWindow never shows a window, so the first instance starts hidden.
    auto first = makeWindow();
    QVERIFY(first->isHidden());
    // Finding a running instance, the second one builds neither tray icon nor controller.
    auto second = makeWindow();
    QVERIFY(second->isSecondInstance());
    QVERIFY(!part<QSystemTrayIcon>(*second, "trayIcon"));
    QVERIFY(!part<Luminorix::UpsSocketController>(*second, "controller"));
    QVERIFY(!first->isSecondInstance());
    // The first instance is woken and shown; polled rather than checked at once.
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(part<QAction>(*first, "toggleAction")->text(), QStringLiteral("&Ukryj"));
    second.reset();

    // A visible first instance stays as it is.
    QSignalSpy knocks(part<SingleInstance>(*first, "singleInstance"), &SingleInstance::wakeRequested);
    auto third = makeWindow();
    QVERIFY(third->isSecondInstance());
    QTRY_COMPARE_WITH_TIMEOUT(knocks.count(), 1, 30000);
    QVERIFY(first->isVisible());
    third.reset();

    // With the first gone, the next one runs on its own.
    first.reset();
    auto fourth = makeWindow();
    QVERIFY(!fourth->isSecondInstance());
}

void TestWindowShell::desktopExitRestoresWindowThenQuits()
{
    auto window = makeWindow();
    QVERIFY(window->isHidden());
    // The hidden window is shown and the loop ends with 0.
    QCOMPARE(runUntilQuit([&] { window->exitWithDesktop(); }), 0);
    QVERIFY(window->isVisible());
    QVERIFY(window->close());
}

void TestWindowShell::desktopExitAnswers_data()
{
    QTest::addColumn<DesktopExitMessage>("message");
    QTest::addColumn<bool>("answered");
    // Column type is long, so the rows use L literals; QFETCH needs the stored type to match
    // exactly.
    QTest::addColumn<long>("result");
    QTest::addColumn<bool>("endsProgram");
    // Asked, the desktop may exit, whatever the window does.
    QTest::newRow("query") << DesktopExitMessage::QueryExit << true << 1L << true;
    // The exit itself does nothing to the window.
    QTest::newRow("exit") << DesktopExitMessage::Exit << true << 1L << false;
    // Any other message is left unanswered with result 0.
    QTest::newRow("other") << DesktopExitMessage::Other << false << 0L << false;
}

void TestWindowShell::desktopExitAnswers()
{
    QFETCH(DesktopExitMessage, message);
    QFETCH(bool, answered);
    QFETCH(long, result);
    QFETCH(bool, endsProgram);
    // Called directly, with no window involved.
    const DesktopExitAnswer answer = answerDesktopExit(message);
    QCOMPARE(answer.answered, answered);
    QCOMPARE(answer.result, result);
    QCOMPARE(answer.endsProgram, endsProgram);
}

void TestWindowShell::onlineHelpOpensManual_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("url");
    QTest::newRow("polish") << "polish"
                            << "http://manuals.test/LX/user_manual_pl.pdf";
    QTest::newRow("english") << "english"
                             << "http://manuals.test/LX/user_manual_en.pdf";
    // A capitalised setting falls back to the English manual, as translationCodes shows for
    // language matching.
    QTest::newRow("capital") << "Polish"
                             << "http://manuals.test/LX/user_manual_en.pdf";
}

void TestWindowShell::onlineHelpOpensManual()
{
    QFETCH(QString, language);
    QFETCH(QString, url);
    // A LocalSettings is built before its file is written straight through QSettings.
    LocalSettings();
    QSettings(LocalSettings::filePath(), QSettings::IniFormat).setValue(QStringLiteral("language"), language);
    // The manual's host comes from this variable; it is removed before comparing.
    qputenv("LX_MAKER_HOST", "manuals.test");
    UrlCatcher catcher;
    // http URLs go to the catcher's open slot instead of a browser; the handler is unset before
    // the comparison so a failure does not leave it installed.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    auto window = makeWindow();
    window->findChild<QAction*>(QStringLiteral("actionOnlineHelp"))->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    qunsetenv("LX_MAKER_HOST");
    // Exactly one URL, equal to the expected manual address.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(url)});
}

void TestWindowShell::emptyListPromptAsksForLogin()
{
    auto window = makeWindow();
    // Yes while not an administrator: the login comes first; cancelled, nothing follows.
    auto prompt = LxTest::answerNextDialog([](QWidget* w) {
        // Yes clicked; the nested answer is registered inside so it catches the dialog that opens
        // after the click.
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
        LxTest::answerNextDialog([](QWidget* login) {
            // Compared as the meta-object's class name string.
            QCOMPARE(QString::fromLatin1(login->metaObject()->className()), QStringLiteral("LogiInWindow"));
            qobject_cast<QDialog*>(login)->reject();
        });
    });
    // Invoked by name; returns false if the window has no such slot.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "slotEmptyUpsList"));
    QVERIFY(prompt->seen);
    QCOMPARE(prompt->windowTitle, QStringLiteral("Brak zasilaczy UPS"));
    // The login was rejected, so no administrator state follows.
    QVERIFY(!part<QAction>(*window, "actionLogout")->isEnabled());
    // Answering Yes leaves the don't-show flag off.
    QVERIFY(!LocalSettings().dontShowAddUpsPrompt());
}

LX_TEST_MAIN(TestWindowShell)
#include "tst_windowshell.moc"
