/*
 * Builds the ways of opening each panel window for tests, each returned as an Open that takes the
 * rig and an inspection callback. fromWindow selects a device, presses a named action or button in
 * the main window, and hands the modal dialog that appears to the callback. alone constructs a
 * dialog directly, shows it and deletes it when the opening ends. In both paths, a Ready predicate
 * is retried until the window's data has loaded, and the inspection runs only after it passes.
 * Message boxes left open are closed afterwards so they cannot hold a dialog's loop.
 */
#include "windowopenings.h"

#include "common/event.h"
#include "common/serialport.h"
#include "link/upssocketcontroller.h"
#include "panel/aboutwindow.h"
#include "panel/base/passwordchangewindow.h"
#include "panel/connectwithservicewindow.h"
#include "panel/events/advancedoptionswindow.h"
#include "panel/events/discoverwindow.h"
#include "panel/events/outputsocketwindow.h"
#include "panel/events/poweroffvcenteractionswindow.h"
#include "panel/events/sendemailwindow.h"
#include "panel/events/syscommandwindow.h"
#include "panel/logiinwindow.h"
#include "panel/logs/upslogswindow.h"
#include "panel/smtptestwindow.h"
#include "panel/updatedownloadwindow.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "panel/ups/snmpoptionswindow.h"
#include "panelrig.h"
#include "tests/support/modalanswerer.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QTableView>
#include <QVector>
#include <QtTest>
#include <memory>

using Luminorix::Utils::SerialPort;

namespace Openings {

// Readiness for windows that need no loaded data: ready as soon as shown.
bool always(QWidget*)
{
    return true;
}

Open fromWindow(const char* trigger, const QString& device, Ready ready)
{
    // The answerer is armed before the trigger so it is in place when the dialog opens; `seen`
    // then proves a dialog actually reached it.
    return [=](PanelRig& rig, const Inspect& inspect) {
        QVERIFY(rig.select(device));
        LuminorixWindow& w = rig.win();
        QAction* action = w.findChild<QAction*>(QLatin1String(trigger));
        // An action of that name is preferred and a push button is the fallback; a name matching
        // neither fails the test.
        QPushButton* button = action ? nullptr : w.findChild<QPushButton*>(QLatin1String(trigger));
        QVERIFY(action || button);
        // Retries until the trigger is enabled or the default timeout ends.
        QTRY_VERIFY(action ? action->isEnabled() : button->isEnabled());
        bool seen = false;
        LxTest::answerNextDialog(
            [&](QWidget* dialog) {
                seen = true;
                // Up to 15 seconds for the dialog's data; for instance, upsConfiguration waits
                // until parametersGrid holds at least one item.
                QTRY_VERIFY_WITH_TIMEOUT(ready(dialog), 15000);
                inspect(dialog);
                // A box the inspection left open would hold the dialog's loop;
                // the inspection may have closed the dialog itself.
                LxTest::closeAllMessageBoxes();
                if (dialog->isVisible())
                    qobject_cast<QDialog*>(dialog)->reject();
                LxTest::closeAllMessageBoxes();
            },
            15000);
        if (action)
            action->trigger();
        else
            button->click();
        // Fails when pressing the trigger brought no dialog to the handler.
        QVERIFY(seen);
    };
}

Open alone(std::function<QDialog*(PanelRig&)> make, Ready ready)
{
    return [=](PanelRig& rig, const Inspect& inspect) {
        // The unique_ptr deletes the dialog when this opening returns, after the inspection.
        std::unique_ptr<QDialog> dialog(make(rig));
        dialog->show();
        QTRY_VERIFY_WITH_TIMEOUT(ready(dialog.get()), 15000);
        inspect(dialog.get());
        LxTest::closeAllMessageBoxes();
    };
}

AddUpsWindow* addUpsWindow(PanelRig& rig)
{
    // The dialog keeps the list it is given: each opening starts from the same ports.
    static const QList<SerialPort> offered{{QStringLiteral("/dev/ttyS0"), true},
                                           {QStringLiteral("/dev/ttyUSB0"), false},
                                           {QStringLiteral("/dev/ttyS1"), true}};
    static QList<SerialPort> ports;
    // Static storage outlives this call, as the dialog is given a pointer to it; reassigning from
    // `offered` undoes edits made during a previous opening.
    ports = offered;
    auto* dialog = new AddUpsWindow(&ports, nullptr);
    connectToService(dialog, rig.controller(), *rig.relay());
    return dialog;
}

AddVirtualUpsWindow* virtualUpsWindow(PanelRig& rig)
{
    auto* dialog = new AddVirtualUpsWindow(nullptr);
    connectToService(dialog, rig.controller(), *rig.relay());
    return dialog;
}

PowerOffVCenterActionsWindow* powerOffEditor(PanelRig& rig)
{
    auto* dialog = new PowerOffVCenterActionsWindow(rig.controller(), nullptr);
    connectToService(dialog, rig.controller());
    return dialog;
}

Open mainWindow()
{
    // Inspects the main window itself rather than a dialog.
    return [](PanelRig& rig, const Inspect& inspect) {
        QVERIFY(rig.select(QStringLiteral("1")));
        QTRY_VERIFY(!rig.fieldText("modelNameEdit").isEmpty());
        // Ready once device 1 shows a model name and a work mode that is neither empty nor "N/D".
        QTRY_VERIFY(!rig.fieldText("workModeEdit").isEmpty() &&
                    rig.fieldText("workModeEdit") != QLatin1String("N/D"));
        inspect(&rig.win());
    };
}

Open about()
{
    return alone([](PanelRig&) { return new AboutWindow(nullptr); });
}

Open login()
{
    return alone([](PanelRig& rig) {
        auto* dialog = new LogiInWindow(rig.controller(), nullptr);
        connectToService(dialog, rig.controller(), *rig.relay());
        return dialog;
    });
}

Open serviceHost()
{
    return alone([](PanelRig& rig) {
        auto* dialog = new ConnectWithServiceWindow(nullptr);
        connectToService(dialog, rig.controller(), *rig.relay());
        return dialog;
    });
}

Open password()
{
    return alone([](PanelRig& rig) {
        // The dialog is built for a service at the loopback address.
        auto* dialog = new PasswordChangeWindow(QStringLiteral("127.0.0.1"), rig.controller(), nullptr);
        connectToService(dialog, rig.controller(), *rig.relay());
        return dialog;
    });
}

Open applicationSettings()
{
    return fromWindow("actionApplicationConfiguration", QStringLiteral("1"),
                      [](QWidget* d) { return child<QPushButton>(d, "addUpsButton")->isEnabled(); });
}

Open smtpTest()
{
    return alone([](PanelRig&) { return new SmtpTestWindow(nullptr); });
}

Open updateDownload()
{
    return alone([](PanelRig&) { return new UpdateDownloadWindow(nullptr); });
}

Open upsConfiguration(const QString& device)
{
    return fromWindow("actionUpsConfiguration", device,
                      [](QWidget* d) { return child<QGridLayout>(d, "parametersGrid")->count() > 0; });
}

Open extendedInformation(const QString& device)
{
    return fromWindow("exInfoButton", device, always);
}

Open newUps()
{
    return alone([](PanelRig& rig) {
        AddUpsWindow* dialog = addUpsWindow(rig);
        // Device 1's record is passed as the list of UPS units already configured.
        dialog->setConfiguredUps({rig.record(QStringLiteral("1"))});
        return dialog;
    });
}

Open snmpOptions()
{
    return alone([](PanelRig&) { return new SnmpOptionsWindow(nullptr); });
}

Open advancedDefinition()
{
    return alone([](PanelRig& rig) {
        // Static, so the pointer the dialog receives stays valid after this lambda returns; the
        // event list is empty.
        static const QVector<Event> events;
        return new AdvancedOptionsWindow(rig.record(QStringLiteral("1")), {}, &events, nullptr);
    });
}

Open discovery()
{
    return alone([](PanelRig& rig) { return new DiscoverWindow(*rig.relay(), nullptr); });
}

Open systemCommandEditor()
{
    return alone([](PanelRig&) { return new SysCommandWindow(nullptr); });
}

Open emailEditor()
{
    return alone([](PanelRig&) { return new SendEmailWindow(nullptr); });
}

Open outputSocketEditor()
{
    return alone([](PanelRig&) { return new OutputSocketWindow(true, true, nullptr); });
}

Open loggingSettings()
{
    return fromWindow("actionLoggingConfiguration", QStringLiteral("1"), always);
}

Open logViewer()
{
    return [](PanelRig& rig, const Inspect& inspect) {
        // Device 1 is selected first; the viewer itself is then opened through alone.
        QVERIFY(rig.select(QStringLiteral("1")));
        alone(
            [](PanelRig& r) {
                auto* viewer = new UpsLogsWindow(nullptr);
                viewer->setLogType(QStringLiteral("parameters"));
                connectToService(viewer, r.controller());
                // The viewer asks for its first page of parameter logs right away, and readiness
                // waits for more than one row in logTable.
                viewer->requestFirstPage();
                return viewer;
            },
            [](QWidget* d) { return child<QTableView>(d, "logTable")->model()->rowCount() > 1; })(rig,
                                                                                                  inspect);
    };
}

Open eventHistory(const QString& device, Ready ready)
{
    // What counts as loaded is left to the caller's readiness predicate.
    return fromWindow("upsEventsButton", device, ready);
}

} // namespace Openings
