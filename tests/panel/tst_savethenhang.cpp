// A save, then the service hangs before reading it: once the link declares the
// connection lost by its own allowance, the user is told that the change may
// not have been stored, naming the window it was made in. A save the service
// read before it hung is not questioned. The main window against the stand-in
// over TCP, each window opened and saved as the user does.
#include "link/upssocketcontroller.h"
#include "panel/base/dialogsession.h"
#include "panel/base/savereceipt.h"
#include "panelrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

using Luminorix::UpsSocketController;

namespace {
constexpr int kWaitMs = 60000;
// The link's silence before it declares an answering service lost: short, so
// that the frozen stand-in is declared lost soon.
constexpr int kSilenceMs = 4000;

enum class Window
{
    Events,
    UpsConfiguration,
    ApplicationSettings,
    Centre
};

// Opens `window` as its menu entry does; returns when the dialog has closed.
void open(LuminorixWindow& w, Window window)
{
    switch (window) {
    case Window::Events:
        w.networkConfigurationButtonClickHandler();
        break;
    case Window::UpsConfiguration:
        w.upsConfigurationButtonClickHandler();
        break;
    case Window::ApplicationSettings:
        w.applicationConfigurationButtonClickHandler();
        break;
    case Window::Centre:
        w.findChild<QAction*>(QStringLiteral("actionVirtualizationCenter"))->trigger();
        break;
    }
}

// What the user presses to save in `dialog`.
QPushButton* saveButton(QWidget* dialog, Window window)
{
    // The centre's settings tab saves each setting with a button of its own.
    if (window == Window::Centre)
        return dialog->findChild<QPushButton*>(QStringLiteral("btn_forced_poweroff_timeout_vms_save"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    return save ? save : buttons->button(QDialogButtonBox::Ok);
}
} // namespace

Q_DECLARE_METATYPE(Window)

class TestSaveThenHang : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveThenHang_data();
    void saveThenHang();

private:
    PanelRig* rig = nullptr;
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestSaveThenHang::init()
{
    rig = new PanelRig;
    watchdog = new LxTest::ModalWatchdog(kWaitMs);
}

void TestSaveThenHang::cleanup()
{
    LxTest::closeAllMessageBoxes();
    delete watchdog;
    delete rig;
    rig = nullptr;
}

void TestSaveThenHang::saveThenHang_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("saveRequest");
    QTest::addColumn<bool>("readFirst");

    const QString events = QStringLiteral("Konfiguracja zdarzeń");
    const QString ups = QStringLiteral("Konfiguracja UPS");
    const QString settings = QStringLiteral("Konfiguracja aplikacji");
    QTest::newRow("event configuration") << Window::Events << events << "groups" << false;
    QTest::newRow("UPS configuration") << Window::UpsConfiguration << ups << "set_ups_configuration" << false;
    QTest::newRow("application settings")
        << Window::ApplicationSettings << settings << "set_application_configuration" << false;
    // Its tabs keep asking (a host's machines each second, the managing
    // system): the loss still comes.
    QTest::newRow("virtualization centre") << Window::Centre << QStringLiteral("Centrum wirtualizacji")
                                           << "set_virtualization_center_settings" << false;
    QTest::newRow("event configuration, read before the hang")
        << Window::Events << events << "groups" << true;
    QTest::newRow("UPS configuration, read before the hang")
        << Window::UpsConfiguration << ups << "set_ups_configuration" << true;
}

void TestSaveThenHang::saveThenHang()
{
    QFETCH(Window, window);
    QFETCH(QString, title);
    QFETCH(QString, saveRequest);
    QFETCH(bool, readFirst);

    QVERIFY(rig->startDemo());
    QTRY_COMPARE_WITH_TIMEOUT(rig->labelText("deviceTextLabel"), QStringLiteral("Połączono z UPS"), kWaitMs);
    rig->logIn();
    UpsSocketController* controller = rig->controller();
    UpsSocketController::Timing timing = controller->timing();
    timing.silenceMs = kSilenceMs;
    timing.busyMs = kSilenceMs;
    controller->setTiming(timing);
    QSignalSpy lost(controller, &UpsSocketController::socketError);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("answered nothing for \\d+ ms")));

    bool saved = false;
    LxTest::answerNextDialog(
        [&](QWidget* dialog) {
            QPushButton* save = saveButton(dialog, window);
            // The UPS configuration saves only a change.
            if (window == Window::UpsConfiguration) {
                QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QLineEdit*>(QStringLiteral("shutdown_delay")),
                                         kWaitMs);
                dialog->findChild<QLineEdit*>(QStringLiteral("shutdown_delay"))->setText(QStringLiteral("3"));
            }
            // The settings save only a change too; the event lists go as read through the
            // dialog's own accept, Save being off with nothing changed.
            if (window == Window::ApplicationSettings || window == Window::Events)
                QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<DialogSession*>()->isRead(), kWaitMs);
            if (window == Window::ApplicationSettings)
                dialog->findChild<QCheckBox*>(QStringLiteral("checkUpdatesBox"))->click();
            // The centre's Zapisz too: once its field holds what the service holds, a new value.
            if (window == Window::Centre) {
                auto* forced =
                    dialog->findChild<QLineEdit*>(QStringLiteral("le_forced_poweroff_timeout_vms"));
                QTRY_VERIFY_WITH_TIMEOUT(forced->isEnabled(), kWaitMs);
                forced->setText(forced->text() == QLatin1String("1200") ? QStringLiteral("1100")
                                                                        : QStringLiteral("1200"));
            }
            if (window != Window::Events)
                QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), kWaitMs);
            QCOMPARE(dialog->windowTitle(), title);
            if (!readFirst)
                rig->server.freeze();
            if (window == Window::Events)
                qobject_cast<QDialog*>(dialog)->accept();
            else
                save->click();
            if (window != Window::Centre) {
                saved = !dialog->isVisible();
                return;
            }
            // The centre stays open, its tab waiting for the answer, its
            // machines asked for meanwhile. Whether a job is owed when the
            // loss comes depends on timing: the loss may come with none.
            QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), kWaitMs);
            saved = true;
            qobject_cast<QDialog*>(dialog)->reject();
        },
        kWaitMs);
    open(rig->win(), window);
    QVERIFY(saved);

    if (readFirst) {
        // The panel learns the save was read from the answer to a later question.
        QTRY_VERIFY_WITH_TIMEOUT(!controller->findChild<SaveReceipt*>(), kWaitMs);
        QCOMPARE(rig->requestCount(saveRequest), 1);
        rig->server.freeze();
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), kWaitMs);
        QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), kWaitMs);
        QCOMPARE(LxTest::takeMessageBoxes(),
                 (QList<LxTest::ShownBox>{{SaveReceipt::unreadTitle(), SaveReceipt::unreadText(title)}}));
        QCOMPARE(rig->requestCount(saveRequest), 0);
    }
}

LX_TEST_MAIN(TestSaveThenHang)
#include "tst_savethenhang.moc"
