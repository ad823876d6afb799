/*
 * Runs each panel configuration dialog against a simulated service and checks that the user's
 * edits survive a broken admin session and go out exactly once. DialogUnderTest is the common
 * handle on one dialog: how to open it on a controller, make the user's change or only click, undo
 * the change, alter the service's copy, and read back from the recorded save what was sent. Each
 * subclass ties this to one window and two values, "mine" (edited by the user) and "other"
 * (changed only on the service). make() builds a subclass from a Kind, prepareWorld() seeds the
 * simulated service before any dialog opens, and answerConflict() polls for the conflict box and
 * keeps the typed value. workThroughABreak stops and restarts the server under an open dialog,
 * while putBackAndEnter checks undone edits and the Return key; both call prepareWorld, then
 * open(), then the other members.
 */
#include "common/helpers.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/applicationconfigurationwindow.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/dialogsession.h"
#include "panel/base/logindoor.h"
#include "panel/events/networkconfigurationwindow.h"
#include "panel/logs/loggingconfigurationwindow.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/handlertable.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using Controller = Luminorix::UpsSocketController;
using Ups = Luminorix::Utils::Ups;

namespace {
// How the session breaks under the open dialog.
enum class Break
{
    Held,      // the service is away, the session not yet confirmed
    Ended,     // the service came back with another password: the log-in takes it up
    Reconnect, // the service came back with the same password: the session goes on
};

// What the user did before the break.
enum class Work
{
    Typed,          // changed one value
    Clicks,         // clicked into a field and changed nothing
    ServiceChanged, // changed one value, which the service changed too, beside another one
};
} // namespace

// Registers Break and Work, and below Kind, as metatypes so QTest::addColumn and QFETCH can carry
// them as data columns.
Q_DECLARE_METATYPE(Break)
Q_DECLARE_METATYPE(Work)

namespace {
// One dialog as the table drives it: a value the user types ("mine"), a value
// only the service changes ("other"), and the request its Save sends.
class DialogUnderTest
{
public:
    // Virtual so the unique_ptr<DialogUnderTest> returned by make() destroys the whole subclass,
    // and with it the window it owns.
    virtual ~DialogUnderTest() = default;
    // Opens the dialog wired to `controller`, and waits until it shows the service's values.
    virtual bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) = 0;
    // The window as a QDialog; the tests check its visibility and close it with reject().
    virtual QDialog* dialog() const = 0;
    // Whether this button is enabled is how the tests see unsaved work: it must be off right after
    // open() and after clicks alone, and on after typeMine().
    virtual QPushButton* saveButton() const = 0;
    // The widget that gets clicks, focus and the Return key in the tests.
    virtual QWidget* mineField() const = 0;
    // Makes the user's change so that mineShown() reads mineTyped() afterwards.
    virtual void typeMine() = 0;
    // Clicks that change nothing: into the field and out of it.
    virtual void clickOnly()
    {
        // A mouse click gives the field focus and Tab moves it on, so focus passes through without
        // a value changing; Save has to stay disabled after this.
        QTest::mouseClick(mineField(), Qt::LeftButton);
        QTest::keyClick(mineField(), Qt::Key_Tab);
    }
    // Gives the value typed by typeMine() its first value again.
    virtual void putBackMine() = 0;
    // The dialog's current display of mine as a string, compared against mineAtFirst() and
    // mineTyped().
    virtual QString mineShown() const = 0;
    // The service's own change of both values, made while the panel is away.
    virtual void changeOnService(LxSim::SimWorld& world) = 0;
    // The answer to the dialog's read, emitted by the controller.
    virtual QMetaMethod readSignal() const = 0;

    // Name under which the simulated server records the save; rig.requests() with it lists every
    // save received.
    virtual QString saveRequest() const = 0;
    // What of the user's value the conflict box shows.
    virtual QString conflictShowsMine() const { return mineTyped(); }
    // What the stand-in got for `key` in the dialog's save.
    virtual QString sent(const ServiceRig& rig, const QString& key) const
    {
        // Looks only at the first recorded save; QList::value(0) yields a default-constructed
        // request when none was recorded.
        return rig.requests(saveRequest()).value(0).value(key);
    }
    // Both keys are passed back into sent(); the overrides that decode payloads use them only to
    // tell mine from other.
    virtual QString mineKey() const = 0;
    virtual QString otherKey() const = 0;
    // As the service holds them at first, as the user types mine, as the service changes them.
    virtual QString mineAtFirst() const = 0;
    // The value that must reach the service after the break, whichever way the session broke.
    virtual QString mineTyped() const = 0;
    // Set on the service by changeOnService() only in Work::ServiceChanged rows; the conflict box
    // must then show it.
    virtual QString mineOnService() const = 0;
    virtual QString otherAtFirst() const = 0;
    virtual QString otherOnService() const = 0;
};

// The UPS configuration window for device "1": mine is shutdown_delay, other is standby_delay,
// both in that device's configuration map.
class UpsConfiguration : public DialogUnderTest
{
public:
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        // Built for device() so its id "1" matches the device prepare() puts into the world.
        window = std::make_unique<UPSConfigurationWindow>(device());
        connectToService(window.get(), &controller, relay);
        // As the window forwards each map.
        QObject::connect(&controller, &Controller::upsConfiguration, &relay,
                         &DialogRelay::deviceConfiguration);
        window->show();
        // Selects device 1 on the interface before asking for its configuration, so the reply
        // comes from the device prepare() seeded; the reply arrives through the upsConfiguration
        // signal forwarded to the relay above. open() is ready once a QLineEdit named after
        // mineKey() exists, and returns false if none appears within 20000 ms.
        controller.sendChangeUpsOnInterface(1);
        controller.getUpsConfiguration();
        Q_UNUSED(rig)
        return QTest::qWaitFor([this] { return mineField() != nullptr; }, 20000);
    }
    // Id "1" and a model name; NetworkSettings::device() and LoggingSettings::open() start from
    // this record too.
    static Ups device() { return UpsRecord(QStringLiteral("1"), QStringLiteral("KitePro_USB")); }
    QDialog* dialog() const override { return window.get(); }
    QPushButton* saveButton() const override
    {
        return window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Save);
    }
    // The field is found by object name shutdown_delay, so it is null until the window has built
    // it from the configuration read; open() polls on exactly that.
    QWidget* mineField() const override { return window->findChild<QLineEdit*>(mineKey()); }
    // setText changes the value without key events.
    void typeMine() override { static_cast<QLineEdit*>(mineField())->setText(mineTyped()); }
    void putBackMine() override { static_cast<QLineEdit*>(mineField())->setText(mineAtFirst()); }
    QString mineShown() const override { return static_cast<QLineEdit*>(mineField())->text(); }
    void changeOnService(LxSim::SimWorld& world) override
    {
        // Both keys change on device 1, so the next read of its configuration returns 2 and 45.
        world.device(QStringLiteral("1"))->configuration.insert(mineKey(), mineOnService());
        world.device(QStringLiteral("1"))->configuration.insert(otherKey(), otherOnService());
    }
    QMetaMethod readSignal() const override { return QMetaMethod::fromSignal(&Controller::upsConfiguration); }
    QString saveRequest() const override { return QStringLiteral("set_ups_configuration"); }
    QString mineKey() const override { return QStringLiteral("shutdown_delay"); }
    QString otherKey() const override { return QStringLiteral("standby_delay"); }
    QString mineAtFirst() const override { return QStringLiteral("7"); }
    QString mineTyped() const override { return QStringLiteral("9"); }
    QString mineOnService() const override { return QStringLiteral("2"); }
    QString otherAtFirst() const override { return QStringLiteral("30"); }
    QString otherOnService() const override { return QStringLiteral("45"); }

    // Const and non-static, so prepareWorld() calls it on a temporary; it runs for every row,
    // whatever the dialog.
    void prepare(LxSim::SimWorld& world) const
    {
        // setDevices replaces the whole device list with one USB device "1"; the other
        // preparations in prepareWorld() then edit this device.
        world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), device().model_name,
                                                  QStringLiteral("usb"), QStringLiteral("UPS"))});
        // Seeds shutdown_delay 7 and standby_delay 30, matching mineAtFirst() and otherAtFirst().
        world.device(QStringLiteral("1"))->configuration = {{mineKey(), mineAtFirst()},
                                                            {otherKey(), otherAtFirst()}};
    }

private:
    // Owned here, so the window lives exactly as long as this object, i.e. one test row.
    std::unique_ptr<UPSConfigurationWindow> window;
};

// The application settings window: mine is the smtp2_server text in serverEdit, other is
// smtp2_port, both held as application configuration values on the service.
class ApplicationSettings : public DialogUnderTest
{
public:
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        Q_UNUSED(rig)
        window = std::make_unique<ApplicationConfigurationWindow>(&ports, QList<Ups>(), QList<Ups>(), relay);
        connectToService(window.get(), &controller, relay);
        window->show();
        // The window asks for the application configuration itself; open() succeeds only once the
        // server field shows mineAtFirst(), so a failed or missing read fails the row within 20000
        // ms.
        window->requestApplicationConfiguration();
        return QTest::qWaitFor([this] { return mineShown() == mineAtFirst(); }, 20000);
    }
    QDialog* dialog() const override { return window.get(); }
    QPushButton* saveButton() const override
    {
        // Ok plays the Save role in this dialog.
        return window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok);
    }
    QWidget* mineField() const override
    {
        return window->findChild<QLineEdit*>(QStringLiteral("serverEdit"));
    }
    void typeMine() override { static_cast<QLineEdit*>(mineField())->setText(mineTyped()); }
    void putBackMine() override { static_cast<QLineEdit*>(mineField())->setText(mineAtFirst()); }
    QString mineShown() const override { return static_cast<QLineEdit*>(mineField())->text(); }
    void changeOnService(LxSim::SimWorld& world) override
    {
        // Both values change in the service's application configuration.
        world.setAppConfigurationValue(mineKey(), mineOnService());
        world.setAppConfigurationValue(otherKey(), otherOnService());
    }
    QMetaMethod readSignal() const override
    {
        // The spy in workThroughABreak waits on this signal to see that the dialog read again
        // after the reconnect.
        return QMetaMethod::fromSignal(&Controller::appConfifuratioReceived);
    }
    QString saveRequest() const override { return QStringLiteral("application_configuration"); }
    QString mineKey() const override { return QStringLiteral("smtp2_server"); }
    QString otherKey() const override { return QStringLiteral("smtp2_port"); }
    QString mineAtFirst() const override { return QStringLiteral("mail.example.org"); }
    QString mineTyped() const override { return QStringLiteral("smtp.nowy.example.org"); }
    QString mineOnService() const override { return QStringLiteral("mail.inny.example.org"); }
    QString otherAtFirst() const override { return QStringLiteral("587"); }
    QString otherOnService() const override { return QStringLiteral("465"); }

private:
    // Declared before window, so the window, which got a pointer to this list, is destroyed first
    // and never outlives it.
    QList<Luminorix::Utils::SerialPort> ports;
    std::unique_ptr<ApplicationConfigurationWindow> window;
};

// The logging settings window: mine is the interval in intervalSpinBox, other is the log file
// size, both fields of device "1" on the service.
class LoggingSettings : public DialogUnderTest
{
public:
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        window = std::make_unique<LoggingConfigurationWindow>();
        connectToService(window.get(), &controller, relay);
        // As the window hands it its device's record from the model list.
        const LxSim::SimDevice* d = rig.world.device(QStringLiteral("1"));
        Ups ups = UpsConfiguration::device();
        ups.log_params = d->log_params;
        ups.log_file_size = d->log_file_size;
        ups.log_time_interval = d->log_time_interval;
        // setUpsConfiguration fills the fields at once, so open() compares without waiting.
        window->setUpsConfiguration(ups);
        window->show();
        return mineShown() == mineAtFirst();
    }
    QDialog* dialog() const override { return window.get(); }
    QPushButton* saveButton() const override
    {
        return window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok);
    }
    // Looks the spin box up by object name; null if absent.
    QSpinBox* spin(const char* name) const { return window->findChild<QSpinBox*>(QLatin1String(name)); }
    QWidget* mineField() const override { return spin("intervalSpinBox"); }
    // The string is parsed with toInt, "25" giving 25; mineShown() turns the value back with
    // QString::number, so every value here must be a plain decimal, as "60" is.
    void typeMine() override { spin("intervalSpinBox")->setValue(mineTyped().toInt()); }
    void putBackMine() override { spin("intervalSpinBox")->setValue(mineAtFirst().toInt()); }
    QString mineShown() const override { return QString::number(spin("intervalSpinBox")->value()); }
    void changeOnService(LxSim::SimWorld& world) override
    {
        // Both log fields change on device 1; the user's interval 25 then meets the service's 30.
        world.device(QStringLiteral("1"))->log_time_interval = mineOnService();
        world.device(QStringLiteral("1"))->log_file_size = otherOnService();
    }
    QMetaMethod readSignal() const override
    {
        // These values reach the panel with the model list, so the re-read counted is that signal.
        return QMetaMethod::fromSignal(&Controller::upsModelMessageReceived);
    }
    QString saveRequest() const override { return QStringLiteral("change_log_config"); }
    QString mineKey() const override { return QStringLiteral("log_time_interval"); }
    QString otherKey() const override { return QStringLiteral("log_file_size"); }
    QString mineAtFirst() const override { return QStringLiteral("60"); }
    QString mineTyped() const override { return QStringLiteral("25"); }
    QString mineOnService() const override { return QStringLiteral("30"); }
    QString otherAtFirst() const override { return QStringLiteral("10"); }
    QString otherOnService() const override { return QStringLiteral("20"); }

private:
    std::unique_ptr<LoggingConfigurationWindow> window;
};

// The device dialog, as "Edycja UPS" and as a device added: the user names the device.
class DeviceDialog : public DialogUnderTest
{
public:
    // Shared by DeviceEdit and NewDevice, which both use AddUpsWindow; mine is the name in
    // upsNameEdit.
    QDialog* dialog() const override { return window.get(); }
    QPushButton* saveButton() const override
    {
        return window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok);
    }
    QWidget* mineField() const override
    {
        return window->findChild<QLineEdit*>(QStringLiteral("upsNameEdit"));
    }
    QString mineShown() const override { return static_cast<QLineEdit*>(mineField())->text(); }
    QMetaMethod readSignal() const override
    {
        return QMetaMethod::fromSignal(&Controller::upsModelMessageReceived);
    }

protected:
    // Declared before window so the window, handed a pointer to it, is destroyed first.
    QList<Luminorix::Utils::SerialPort> ports;
    std::unique_ptr<AddUpsWindow> window;
};

// "Edycja UPS" of a device on SNMP.
class DeviceEdit : public DeviceDialog
{
public:
    // Builds the record from device 1 as prepare() turned it into an SNMP device, then opens the
    // window on it in edit mode with that device as the only configured one.
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        window = std::make_unique<AddUpsWindow>(&ports);
        window->setWindowTitle(QStringLiteral("Edycja UPS"));
        connectToService(window.get(), &controller, relay);
        const LxSim::SimDevice* d = rig.world.device(QStringLiteral("1"));
        // Each builder call copies one group of the world's fields into the record, so the dialog
        // opens on exactly the service's values.
        const Ups ups = UpsRecord(d->id, d->model_name)
                            .on(d->communication)
                            .at(d->ip)
                            .snmp(d->read, d->write, d->snmp_ver)
                            .called(d->user_defined_name);
        window->editDevice(ups);
        window->setConfiguredUps({ups});
        window->show();
        // editDevice fills the fields at once, so the name must already read mineAtFirst().
        return mineShown() == mineAtFirst();
    }
    // Turns device "1" into a named SNMP device; prepareWorld() calls it only for
    // Kind::DeviceEdit, after UpsConfiguration::prepare has created the device.
    static void prepare(LxSim::SimDevice& device)
    {
        device.model_name = QStringLiteral("HarrierRT_SNMP");
        device.communication = QStringLiteral("snmp");
        device.ip = QStringLiteral("10.0.0.5");
        device.read = QStringLiteral("public");
        device.write = QStringLiteral("private");
        device.snmp_ver = QStringLiteral("v1");
        device.user_defined_name = QStringLiteral("Serwerownia");
    }
    void typeMine() override
    {
        // Typed: the dialog weighs OK on each edit.
        auto* edit = static_cast<QLineEdit*>(mineField());
        // Selecting all first makes the typed keys replace the name rather than extend it.
        edit->selectAll();
        QTest::keyClicks(edit, mineTyped());
    }
    void putBackMine() override
    {
        auto* edit = static_cast<QLineEdit*>(mineField());
        edit->selectAll();
        QTest::keyClicks(edit, mineAtFirst());
    }
    void changeOnService(LxSim::SimWorld& world) override
    {
        // The service renames the device and moves it to another address; the address is other and
        // must reach the save unchanged by the user.
        world.device(QStringLiteral("1"))->user_defined_name = mineOnService();
        world.device(QStringLiteral("1"))->ip = otherOnService();
    }
    QString saveRequest() const override { return QStringLiteral("change_ups"); }
    QString mineKey() const override { return QStringLiteral("user_defined_name"); }
    QString otherKey() const override { return QStringLiteral("ip"); }
    QString mineAtFirst() const override { return QStringLiteral("Serwerownia"); }
    QString mineTyped() const override { return QStringLiteral("Nowa nazwa"); }
    QString mineOnService() const override { return QStringLiteral("Inna nazwa"); }
    QString otherAtFirst() const override { return QStringLiteral("10.0.0.5"); }
    QString otherOnService() const override { return QStringLiteral("10.0.0.9"); }
};

// A device added: the user chooses its model and names it. It reads nothing
// from the service, so a change there has nothing to meet.
class NewDevice : public DeviceDialog
{
public:
    // No configured devices and no read: the dialog starts from its own defaults.
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        Q_UNUSED(rig)
        window = std::make_unique<AddUpsWindow>(&ports);
        connectToService(window.get(), &controller, relay);
        window->setConfiguredUps({});
        window->show();
        // The model shown at open is remembered so putBackMine() can restore it.
        firstModel = models()->currentIndex();
        return mineShown() == mineAtFirst();
    }
    QComboBox* models() const { return window->findChild<QComboBox*>(QStringLiteral("upsModelBox")); }
    void typeMine() override
    {
        // A model has to be chosen before the name, since the name alone is not the whole change;
        // findText returns -1 if the model is not listed.
        models()->setCurrentIndex(models()->findText(QStringLiteral("PLOVER")));
        QTest::keyClicks(mineField(), mineTyped());
    }
    void putBackMine() override
    {
        auto* edit = static_cast<QLineEdit*>(mineField());
        edit->selectAll();
        // Select all then Backspace empties the field, matching mineAtFirst(), which is an empty
        // string.
        QTest::keyClick(edit, Qt::Key_Backspace);
        models()->setCurrentIndex(firstModel);
    }
    // Nothing of this dialog is read from the service, so there is nothing to change there; the
    // data tables skip Work::ServiceChanged for it.
    void changeOnService(LxSim::SimWorld&) override {}
    QString saveRequest() const override { return QStringLiteral("set_new_ups"); }
    QString mineKey() const override { return QStringLiteral("user_defined_name"); }
    // As the model chosen implies it.
    QString otherKey() const override { return QStringLiteral("communication"); }
    // The name field starts empty.
    QString mineAtFirst() const override { return QString(); }
    QString mineTyped() const override { return QStringLiteral("Biurko"); }
    QString mineOnService() const override { return QString(); }
    // sent() compares the save's communication value against this.
    QString otherAtFirst() const override { return QStringLiteral("usb"); }
    QString otherOnService() const override { return QString(); }

private:
    int firstModel = -1;
};

// "Konfiguracja zdarzeń": the user takes a computer out of a group, the
// service meanwhile renames that group and readdresses another computer.
class NetworkSettings : public DialogUnderTest
{
public:
    // The UPS configuration record with id "1", the device the network configuration is asked for.
    static Ups device()
    {
        Ups ups = UpsConfiguration::device();
        ups.id = QStringLiteral("1");
        return ups;
    }
    // Rebuilds all three payloads for device "1": computers 0, 1 and 2 (Serwer, Biuro at
    // `address`, Magazyn), group 0 named `groupName` holding computers 1 and 2, group 1 named
    // Default holding computer 0, and no events. prepareWorld() calls it with the first name and
    // address, changeOnService() with the service's.
    static void prepare(LxSim::SimWorld& world, const QString& groupName, const QString& address)
    {
        world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(
            {computer(0, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1")),
             computer(1, QStringLiteral("Biuro"), address), computer(2, QStringLiteral("Magazyn"))})));
        world.setGroupsPayload(QStringLiteral("1"),
                               QString::fromUtf8(Luminorix::serializeGroups(
                                   {group(0, groupName, {1, 2}), group(1, QStringLiteral("Default"), {0})},
                                   QStringLiteral("1"))));
        world.setEventsPayload(QStringLiteral("1"),
                               QString::fromUtf8(Luminorix::serializeEvents({}, QStringLiteral("1"))));
    }
    // The window reads its configuration itself; open() waits up to 20000 ms for the first group
    // to show as mineAtFirst().
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        Q_UNUSED(rig)
        window = std::make_unique<NetworkConfigurationWindow>(device(), relay);
        connectToService(window.get(), &controller, relay);
        window->requestNetworkConfiguration(QStringLiteral("1"));
        window->show();
        // mineShown() returns an empty string until the tree has a first item, so this wait can
        // poll before the read arrives.
        return QTest::qWaitFor([this] { return mineShown() == mineAtFirst(); }, 20000);
    }
    QTreeWidget* tree() const
    {
        return window->findChild<QTreeWidget*>(QStringLiteral("networkElementsTree"));
    }
    QDialog* dialog() const override { return window.get(); }
    QPushButton* saveButton() const override
    {
        return window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Save);
    }
    QWidget* mineField() const override { return tree()->viewport(); }
    // Selects Magazyn in the group tree and presses the up arrow, taking it out of its group; the
    // first group then shows one computer, "Serwerownia (1)".
    void typeMine() override
    {
        const QList<QTreeWidgetItem*> found =
            tree()->findItems(QStringLiteral("Magazyn"), Qt::MatchRecursive);
        // On failure QVERIFY returns from typeMine only; the failure is still recorded for the
        // row.
        QVERIFY(!found.isEmpty());
        tree()->setCurrentItem(found.first());
        window->findChild<QPushButton*>(QStringLiteral("arrowUpButton"))->click();
    }
    // Magazyn back into its group, through the group chooser.
    void putBackMine() override
    {
        // Magazyn, once taken out, is listed among the available computers.
        auto* available = window->findChild<QTreeWidget*>(QStringLiteral("availableComputers"));
        const QList<QTreeWidgetItem*> found =
            available->findItems(QStringLiteral("Magazyn"), Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        available->setCurrentItem(found.first());
        // The answer is armed before the click, because the group chooser opens during the click;
        // it names the group Serwerownia and accepts.
        const auto chosen = LxTest::answerNextDialog([](QWidget* w) {
            auto* chooser = qobject_cast<QInputDialog*>(w);
            QVERIFY(chooser);
            chooser->setTextValue(QStringLiteral("Serwerownia"));
            chooser->accept();
        });
        window->findChild<QPushButton*>(QStringLiteral("arrowDownButton"))->click();
        // Fails the row if the chooser never opened.
        QVERIFY(chosen->seen);
    }
    // The first group as the list shows it.
    QString mineShown() const override
    {
        // Empty string when the tree or its first item is missing.
        QTreeWidgetItem* first = tree() ? tree()->topLevelItem(0) : nullptr;
        return first ? first->text(0) : QString();
    }
    // The service renames group 0 to Serwery and readdresses Biuro; Magazyn stays in group 0, so
    // the user's removal still applies.
    void changeOnService(LxSim::SimWorld& world) override
    {
        prepare(world, QStringLiteral("Serwery"), otherOnService());
    }
    QMetaMethod readSignal() const override
    {
        return QMetaMethod::fromSignal(&Controller::allComputersReceived);
    }
    // Group membership is saved as one groups request.
    QString saveRequest() const override { return QStringLiteral("groups"); }
    // Decodes the payloads back into the two values. For other, the first all_computers request
    // tells whether the service's new address was kept. For mine, the first groups payload still
    // holding computer id 2 means Magazyn was sent back in its group: after typeMine() the id is
    // gone, so the result is mineTyped(), "Serwerownia (1)".
    QString sent(const ServiceRig& rig, const QString& key) const override
    {
        if (key == otherKey()) {
            const QString computers = rig.requests(QStringLiteral("all_computers")).value(0).payload();
            return computers.contains(otherOnService()) ? otherOnService() : otherAtFirst();
        }
        const QString groups = rig.requests(saveRequest()).value(0).payload();
        return groups.contains(QStringLiteral("<computer_configId>2</computer_configId>")) ? mineAtFirst()
                                                                                           : mineTyped();
    }
    // The box names the group, not the "name (count)" text the tree shows.
    QString conflictShowsMine() const override { return QStringLiteral("Serwerownia"); }
    // Labels only: sent() here reads payloads and uses the keys just to tell mine from other.
    QString mineKey() const override { return QStringLiteral("group/0"); }
    QString otherKey() const override { return QStringLiteral("computer/1"); }
    // The first group's name with its computer count, two computers at first.
    QString mineAtFirst() const override { return QStringLiteral("Serwerownia (2)"); }
    QString mineTyped() const override { return QStringLiteral("Serwerownia (1)"); }
    // The group's name on the service, as the conflict shows it.
    QString mineOnService() const override { return QStringLiteral("Serwery"); }
    QString otherAtFirst() const override { return QStringLiteral("192.168.1.20"); }
    QString otherOnService() const override { return QStringLiteral("192.168.1.21"); }

protected:
    std::unique_ptr<NetworkConfigurationWindow> window;
};

// "Konfiguracja zdarzeń" through its nested group dialog: the user renames
// the group there; the service meanwhile renames it too.
class NetworkGroupDialog : public NetworkSettings
{
public:
    // Mine is the first group's name, changed through the nested group dialog; the service renames
    // the same group in changeOnService().
    void typeMine() override { renameGroup(QStringLiteral("Serwery lab")); }
    void putBackMine() override { renameGroup(QStringLiteral("Serwerownia")); }
    // The user's name in the first groups payload means the rename went out; mineTyped() is that
    // name with the group's two computers, "Serwery lab (2)".
    QString sent(const ServiceRig& rig, const QString& key) const override
    {
        if (key == otherKey())
            return NetworkSettings::sent(rig, key);
        const QString groups = rig.requests(saveRequest()).value(0).payload();
        return groups.contains(QStringLiteral("<group_name>Serwery lab</group_name>")) ? mineTyped()
                                                                                       : mineAtFirst();
    }
    // The box shows the name typed in the nested dialog.
    QString conflictShowsMine() const override { return QStringLiteral("Serwery lab"); }
    QString mineTyped() const override { return QStringLiteral("Serwery lab (2)"); }

private:
    void renameGroup(const QString& name)
    {
        // The first top-level item is group 0, the one the service also renames.
        QTreeWidgetItem* group = tree()->topLevelItem(0);
        QVERIFY(group);
        tree()->setCurrentItem(group);
        // The nested dialog opens during the edit button's click, so its answer is armed first; it
        // types the name into groupNameEdit and presses Ok.
        const auto renamed = LxTest::answerNextDialog([name](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("groupNameEdit"));
            QVERIFY(edit);
            edit->setText(name);
            w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        window->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
        QVERIFY(renamed->seen);
    }
};

// "Konfiguracja zdarzeń" through its nested computer dialog: the user adds a
// computer to the first group there (the dialog ends once the computer's
// password is confirmed); the service meanwhile renames that group.
class NetworkComputerDialog : public NetworkSettings
{
public:
    // Adds computer Laptop at address() with password "lab" into Serwerownia through the nested
    // dialog; prepareWorld() gives address() that same password on the service, so the dialog can
    // confirm it and close. The group then holds three computers.
    void typeMine() override
    {
        const auto added = LxTest::answerNextDialog([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("computerNameEdit"))->setText(QStringLiteral("Laptop"));
            w->findChild<QLineEdit*>(QStringLiteral("computerAddressEdit"))->setText(address());
            w->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("lab"));
            auto* group = w->findChild<QComboBox*>(QStringLiteral("groupBox"));
            group->setCurrentIndex(group->findText(QStringLiteral("Serwerownia")));
            w->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        window->findChild<QPushButton*>(QStringLiteral("addComputerButton"))->click();
        QVERIFY(added->seen);
        // Checks inside the helper that the nested dialog's result already shows in the tree.
        QCOMPARE(mineShown(), mineTyped());
    }
    // A computer typed into the nested dialog, which is then cancelled.
    void clickOnly() override
    {
        const auto cancelled = LxTest::answerNextDialog([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("computerNameEdit"))->setText(QStringLiteral("Laptop"));
            w->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        window->findChild<QPushButton*>(QStringLiteral("addComputerButton"))->click();
        QVERIFY(cancelled->seen);
    }
    // Nothing the user can do takes a new computer back without asking the service.
    void putBackMine() override {}
    // The change went out only if the groups payload lists a computer id 3 and the computers
    // payload carries Laptop; both are needed since the new computer and its membership travel in
    // separate requests.
    QString sent(const ServiceRig& rig, const QString& key) const override
    {
        if (key == otherKey())
            return NetworkSettings::sent(rig, key);
        const QString groups = rig.requests(saveRequest()).value(0).payload();
        const QString computers = rig.requests(QStringLiteral("all_computers")).value(0).payload();
        return groups.contains(QStringLiteral("<computer_configId>3</computer_configId>")) &&
                       computers.contains(QStringLiteral("<computer_name>Laptop</computer_name>"))
                   ? mineTyped()
                   : mineAtFirst();
    }
    // The first group with Magazyn, Biuro and the added Laptop.
    QString mineTyped() const override { return QStringLiteral("Serwerownia (3)"); }
    static QString address() { return QStringLiteral("192.168.1.30"); }
};

// "Konfiguracja zdarzeń" through its event editor: the user adds an event to the
// first group; the service meanwhile stores another event under the same number.
class NetworkEventEditor : public NetworkSettings
{
public:
    // Besides the base wait, open() also waits up to 20000 ms for the window's DialogSession child
    // to report isRead().
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        return NetworkSettings::open(rig, controller, relay) &&
               QTest::qWaitFor([this] { return window->findChild<DialogSession*>()->isRead(); }, 20000);
    }
    // Adds an event to the first group in the first work mode, and keeps the data of modes 0 and
    // 1: typedKey is what the user saves, serviceKey what changeOnService() stores. So
    // changeOnService() has to follow typeMine(), as it does in workThroughABreak.
    void typeMine() override
    {
        openEvent();
        mode()->setCurrentIndex(0);
        typedKey = mode()->currentData().toString();
        serviceKey = mode()->itemData(1).toString();
        click("saveEventButton");
        // One event in the tree means the add reached the window.
        QCOMPARE(mineShown(), mineTyped());
    }
    // An event opened and cancelled.
    void clickOnly() override
    {
        openEvent();
        mode()->setCurrentIndex(1);
        click("cancelEventButton");
    }
    // The event added, removed again.
    void putBackMine() override
    {
        auto* events = window->findChild<QTreeWidget*>(QStringLiteral("eventsTree"));
        events->setCurrentItem(events->topLevelItem(0));
        click("removeEventButton");
    }
    // The events of the first group.
    QString mineShown() const override
    {
        return QString::number(
            window->findChild<QTreeWidget*>(QStringLiteral("eventsTree"))->topLevelItemCount());
    }
    // On top of the network changes, the service's events for device 1 become one event built from
    // serviceKey, the mode the user did not pick.
    void changeOnService(LxSim::SimWorld& world) override
    {
        NetworkSettings::changeOnService(world);
        world.setEventsPayload(QStringLiteral("1"), QString::fromUtf8(Luminorix::serializeEvents(
                                                        {stored(serviceKey, 0, 1)}, QStringLiteral("1"))));
    }
    QString saveRequest() const override { return QStringLiteral("events"); }
    // The change went out when the first events payload holds an event_state equal to the mode the
    // user picked.
    QString sent(const ServiceRig& rig, const QString& key) const override
    {
        if (key == otherKey())
            return NetworkSettings::sent(rig, key);
        const QString events = rig.requests(saveRequest()).value(0).payload();
        return events.contains(QStringLiteral("<event_state>%1</event_state>").arg(typedKey)) ? mineTyped()
                                                                                              : mineAtFirst();
    }
    // Empty until typeMine() has run; only conflict rows read it, and those follow typeMine().
    QString conflictShowsMine() const override { return typedKey; }
    QString mineKey() const override { return QStringLiteral("event/0/1"); }
    QString mineAtFirst() const override { return QStringLiteral("0"); }
    QString mineTyped() const override { return QStringLiteral("1"); }
    QString mineOnService() const override { return serviceKey; }

private:
    QComboBox* mode() const { return window->findChild<QComboBox*>(QStringLiteral("workModeBox")); }
    void click(const char* name) const { window->findChild<QPushButton*>(QLatin1String(name))->click(); }
    void openEvent()
    {
        tree()->setCurrentItem(tree()->topLevelItem(0));
        // Guards that the event is added to the group named Serwerownia with its two computers.
        QCOMPARE(tree()->currentItem()->text(0), NetworkSettings::mineAtFirst());
        click("addEventButton");
    }

    QString typedKey;
    QString serviceKey;
};

// "Wirtualny UPS": the user ticks a parallel unit into a new virtual UPS. It
// reads nothing from the service, so a change there has nothing to meet.
class VirtualDevice : public DialogUnderTest
{
public:
    // A parallel unit record with the given id, offered to the window as available.
    static Ups unit(const QString& id)
    {
        return UpsRecord(id, QStringLiteral("HarrierRT_6_10_USB")).unit(true, id);
    }
    // No configured devices; units 2 and 3 are offered and start unticked.
    bool open(ServiceRig& rig, Controller& controller, DialogRelay& relay) override
    {
        Q_UNUSED(rig)
        window = std::make_unique<AddVirtualUpsWindow>();
        window->setConfiguredUps({});
        connectToService(window.get(), &controller, relay);
        window->setWindowTitle(QStringLiteral("Wirtualny UPS"));
        window->displayAvailableParallelDevices({unit(QStringLiteral("2")), unit(QStringLiteral("3"))});
        window->show();
        return mineShown() == mineAtFirst();
    }
    QTreeWidget* tree() const { return window->findChild<QTreeWidget*>(QStringLiteral("treeWidget")); }
    // Linear search of the top-level rows by the id column; null when no row has that id.
    QTreeWidgetItem* row(const QString& id) const
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            if (tree()->topLevelItem(i)->text(AddVirtualUpsWindow::idColumn) == id)
                return tree()->topLevelItem(i);
        }
        return nullptr;
    }
    QDialog* dialog() const override { return window.get(); }
    QPushButton* saveButton() const override
    {
        // The first button box under the window, looked up without a name.
        return window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    // The list's frame: a click there ticks nothing.
    QWidget* mineField() const override { return tree(); }
    // Ticks unit 2 in column 0, the check column.
    void typeMine() override { row(QStringLiteral("2"))->setCheckState(0, Qt::Checked); }
    void putBackMine() override { row(QStringLiteral("2"))->setCheckState(0, Qt::Unchecked); }
    // Maps the check state to the two labels, so the shared string comparisons work.
    QString mineShown() const override
    {
        return row(QStringLiteral("2"))->checkState(0) == Qt::Checked ? mineTyped() : mineAtFirst();
    }
    void changeOnService(LxSim::SimWorld&) override {}
    QMetaMethod readSignal() const override
    {
        return QMetaMethod::fromSignal(&Controller::upsModelMessageReceived);
    }
    QString saveRequest() const override { return QStringLiteral("set_new_ups"); }
    // Unit 3 is never touched, so other always reads as free. Mine counts only when the first
    // save's phy_id values are exactly one "2"; unit 3 in it too gives mineAtFirst().
    QString sent(const ServiceRig& rig, const QString& key) const override
    {
        if (key == otherKey())
            return otherAtFirst();
        const QStringList units = rig.requests(saveRequest()).value(0).values(QStringLiteral("phy_id"));
        return units == QStringList{QStringLiteral("2")} ? mineTyped() : mineAtFirst();
    }
    // The keys are the unit ids, used only to tell mine from other.
    QString mineKey() const override { return QStringLiteral("2"); }
    QString otherKey() const override { return QStringLiteral("3"); }
    QString mineAtFirst() const override { return QStringLiteral("unit 2 free"); }
    QString mineTyped() const override { return QStringLiteral("unit 2 ticked"); }
    QString mineOnService() const override { return QString(); }
    QString otherAtFirst() const override { return QStringLiteral("unit 3 free"); }
    QString otherOnService() const override { return QString(); }

private:
    std::unique_ptr<AddVirtualUpsWindow> window;
};

// One value per DialogUnderTest subclass; make() builds from it and the data tables carry it as a
// column.
enum class Kind
{
    VirtualDevice,
    NetworkSettings,
    NetworkGroupDialog,
    NetworkComputerDialog,
    NetworkEventEditor,
    UpsConfiguration,
    ApplicationSettings,
    LoggingSettings,
    DeviceEdit,
    NewDevice,
};

// Returns a fresh, unopened dialog object for each row.
std::unique_ptr<DialogUnderTest> make(Kind kind)
{
    switch (kind) {
    case Kind::UpsConfiguration:
        return std::make_unique<UpsConfiguration>();
    case Kind::ApplicationSettings:
        return std::make_unique<ApplicationSettings>();
    case Kind::LoggingSettings:
        return std::make_unique<LoggingSettings>();
    case Kind::DeviceEdit:
        return std::make_unique<DeviceEdit>();
    case Kind::NewDevice:
        return std::make_unique<NewDevice>();
    case Kind::NetworkSettings:
        return std::make_unique<NetworkSettings>();
    case Kind::NetworkGroupDialog:
        return std::make_unique<NetworkGroupDialog>();
    case Kind::NetworkComputerDialog:
        return std::make_unique<NetworkComputerDialog>();
    case Kind::NetworkEventEditor:
        return std::make_unique<NetworkEventEditor>();
    case Kind::VirtualDevice:
        return std::make_unique<VirtualDevice>();
    }
    // Reached only by a value outside the enum; each listed Kind returns above.
    return nullptr;
}

// Keeps what was typed in the conflict box once it opens. The box is found by
// its name: the dialog it is over may be modal itself.
QSharedPointer<LxTest::SeenBox> answerConflict()
{
    // Shared with the poll's lambda, so the caller's copy stays valid whether or not the box ever
    // opens.
    auto seen = QSharedPointer<LxTest::SeenBox>::create();
    // Parented to qApp so the timer outlives the caller's scope; cleanup() deletes any left over
    // by its object name.
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("conflictPoll"));
    // The poll itself is the context, so the connection ends when the poll is deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Only a visible message box named conflictBox counts; every other top-level widget is
            // skipped.
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("conflictBox"))
                continue;
            seen->seen = true;
            seen->text = box->text();
            // Stopped and queued for deletion before the click, so one box is answered once even
            // if the click starts another event loop.
            poll->stop();
            poll->deleteLater();
            // The button that keeps the user's value over the service's.
            box->findChild<QPushButton*>(QStringLiteral("keepTypedButton"))->click();
            return;
        }
    });
    // A box that never opens fails the check of `seen`; the poll ends with its row.
    poll->start(5);
    return seen;
}

// Every dialog of the tables, by its row name.
QList<QPair<const char*, Kind>> dialogKinds()
{
    // Eight kinds; the computer dialog and the event editor are added only by the tables that use
    // them.
    return QList<QPair<const char*, Kind>>{{"UPS configuration", Kind::UpsConfiguration},
                                           {"application settings", Kind::ApplicationSettings},
                                           {"logging settings", Kind::LoggingSettings},
                                           {"device edit", Kind::DeviceEdit},
                                           {"network configuration", Kind::NetworkSettings},
                                           {"network's group dialog", Kind::NetworkGroupDialog},
                                           {"virtual UPS", Kind::VirtualDevice},
                                           {"new device", Kind::NewDevice}};
}

// The stand-in's values every dialog of the table opens on.
void prepareWorld(LxSim::SimWorld& world, Kind kind)
{
    // Runs for every row: device "1", its configuration, the network payloads, the log fields and
    // the computer password are all seeded, whichever dialog opens.
    UpsConfiguration().prepare(world);
    // Must come after the line above, which creates device "1".
    if (kind == Kind::DeviceEdit)
        DeviceEdit::prepare(*world.device(QStringLiteral("1")));
    // The first group name and Biuro's first address, matching NetworkSettings' mineAtFirst() and
    // otherAtFirst().
    NetworkSettings::prepare(world, QStringLiteral("Serwerownia"), QStringLiteral("192.168.1.20"));
    // Matching LoggingSettings' mineAtFirst() "60" and otherAtFirst() "10".
    world.device(QStringLiteral("1"))->log_time_interval = QStringLiteral("60");
    world.device(QStringLiteral("1"))->log_file_size = QStringLiteral("10");
    world.device(QStringLiteral("1"))->log_params = QStringLiteral("1");
    // The password the nested computer dialog types for address(), so its confirmation succeeds.
    world.setNetclientPassword(NetworkComputerDialog::address(), QStringLiteral("lab"));
}

// Title expected of the single box a Save refused while the session is held shows.
const QString heldTitle = QStringLiteral("Brak połączenia z usługą");
// Text expected of the box shown when Save is pressed after the session ended.
const QString endedText = QStringLiteral("Sesja administratora zakończyła się, zmiany nie zostały wysłane. "
                                         "Zaloguj się ponownie, aby je wysłać.");
} // namespace

Q_DECLARE_METATYPE(Kind)

class TestDialogWork : public QObject
{
    Q_OBJECT

private slots:
    // Each row gets a new watchdog, dropped in cleanup().
    void init() { watchdog.reset(new LxTest::ModalWatchdog); }
    void cleanup()
    {
        // Deletes conflict polls left by a row whose box never opened; only direct children of
        // qApp are searched, where answerConflict() puts them.
        qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("conflictPoll"), Qt::FindDirectChildrenOnly));
        LxTest::closeAllMessageBoxes();
        watchdog.reset();
    }
    void workThroughABreak_data();
    void workThroughABreak();
    void putBackAndEnter_data();
    void putBackAndEnter();

private:
    std::unique_ptr<LxTest::ModalWatchdog> watchdog;
};

// Every kind crossed with every break and every work, except Work::ServiceChanged for the two
// added-device dialogs: 10 kinds times 3 times 3 gives 90 rows, less 6, so 84.
void TestDialogWork::workThroughABreak_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Break>("breaking");
    QTest::addColumn<Work>("work");
    // The nested editors whose work cannot be put back by hand join here.
    QList<QPair<const char*, Kind>> kinds = dialogKinds();
    kinds.append({"network's computer dialog", Kind::NetworkComputerDialog});
    kinds.append({"network's event editor", Kind::NetworkEventEditor});
    const QList<QPair<const char*, Break>> breaks{
        {"held", Break::Held}, {"ended", Break::Ended}, {"confirmed reconnect", Break::Reconnect}};
    const QList<QPair<const char*, Work>> works{{"typed", Work::Typed},
                                                {"only clicks", Work::Clicks},
                                                {"changed on the service", Work::ServiceChanged}};
    for (const auto& kind : kinds) {
        for (const auto& b : breaks) {
            for (const auto& w : works) {
                // The added devices read nothing from the service: nothing there to change.
                if ((kind.second == Kind::VirtualDevice || kind.second == Kind::NewDevice) &&
                    w.second == Work::ServiceChanged)
                    continue;
                // Row names such as "virtual UPS, held, typed".
                QTest::addRow("%s, %s, %s", kind.first, b.first, w.first)
                    << kind.second << b.second << w.second;
            }
        }
    }
}

// Whatever breaks the session under a dialog, the user's work is kept and goes
// out once, on the service's values of now; clicks are no work; a value both
// the user and the service changed is shown to the user, who decides.
void TestDialogWork::workThroughABreak()
{
    QFETCH(Kind, kind);
    QFETCH(Break, breaking);
    QFETCH(Work, work);

    ServiceRig rig;
    // Seeded before the server listens, so the first reads already see these values.
    prepareWorld(rig.world, kind);
    Controller controller;
    DialogRelay relay;
    QVERIFY(rig.listen());
    QVERIFY(rig.connect(controller));
    rig.logIn(controller);
    // Context object for the two connections below; destroying it at the end of the row
    // disconnects them, so the LogInDoor singleton never calls into a rig or controller of a
    // finished row.
    QObject door;
    // A log-in request is answered by logging in again, with whatever admin password the world
    // holds by then.
    QObject::connect(LogInDoor::instance(), &LogInDoor::logInRequested, &door,
                     [&] { rig.logIn(controller); });
    // As the window tells the service its device again from each model list.
    QObject::connect(&controller, &Controller::upsModelMessageReceived, &door,
                     [&controller] { controller.sendChangeUpsOnInterface(1); });

    std::unique_ptr<DialogUnderTest> d = make(kind);
    // open() returns false if the dialog never showed the service's values.
    QVERIFY(d->open(rig, controller, relay));
    QCOMPARE(d->mineShown(), d->mineAtFirst());
    // Nothing changed yet: nothing to save.
    QVERIFY(!d->saveButton()->isEnabled());

    if (work == Work::Clicks) {
        d->clickOnly();
    } else {
        d->typeMine();
    }
    // Waits for the enabled state, since some dialogs update Save only after their edit signals
    // are processed.
    QTRY_COMPARE(d->saveButton()->isEnabled(), work != Work::Clicks);

    // The service goes away; the link reconnects by itself and checks the session.
    Controller::Timing timing = controller.timing();
    // A short reconnect delay keeps the retries of the stopped server fast.
    timing.reconnectMs = 50;
    controller.setTiming(timing);
    rig.server.stop();
    // Polling has stopped while the session is still active but unconfirmed: the held state every
    // row starts its break from.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isPolling(), 20000);
    QVERIFY(controller.session()->isActive());
    QVERIFY(!controller.session()->isConfirmed());
    // Changed while the server is down, so the panel only learns of it on its next read.
    if (work == Work::ServiceChanged)
        d->changeOnService(rig.world);
    // Created after the stop, so it counts only reads made after the reconnect.
    QSignalSpy reads(&controller, d->readSignal());

    if (breaking == Break::Held) {
        if (work != Work::Clicks) {
            // Refused: the dialog stays with what was typed and says why.
            d->saveButton()->click();
            const QList<LxTest::ShownBox> boxes = LxTest::takeMessageBoxes();
            // Exactly one box, with the held title; the dialog stays open with the typed value.
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.at(0).title, heldTitle);
            QVERIFY(d->dialog()->isVisible());
            QCOMPARE(d->mineShown(), d->mineTyped());
        }
    }
    // A different admin password makes the old session impossible to confirm on reconnect.
    if (breaking == Break::Ended)
        rig.world.setAdminPassword(QStringLiteral("inne hasło"));
    QSharedPointer<LxTest::SeenBox> conflict;
    // Armed before the restart because the re-read after confirmation can raise the conflict at
    // once; for an ended session it is armed later, just before the log-in.
    if (work == Work::ServiceChanged && breaking != Break::Ended)
        conflict = answerConflict();
    // The restarted server keeps the world, including any changes made while it was down.
    QVERIFY(rig.server.restart());
    if (breaking == Break::Ended) {
        // Ended: the controller polls again and reports the session as no longer active.
        QTRY_VERIFY_WITH_TIMEOUT(controller.isPolling() && !controller.session()->isActive(), 20000);
    } else {
        // Held and Reconnect both end with the session confirmed; dialogs with work then read
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(controller.session()->isConfirmed(), 20000);
        // The dialog reads the service's values again.
        if (work != Work::Clicks)
            QTRY_VERIFY_WITH_TIMEOUT(!reads.isEmpty(), 20000);
    }
    // Drops the boxes shown around the reconnect, so the final check covers only what follows.
    LxTest::takeMessageBoxes();

    // With clicks only, Save stays off, closing asks nothing and no save is ever sent.
    if (work == Work::Clicks) {
        // No work, no question: Anuluj closes.
        QVERIFY(!d->saveButton()->isEnabled());
        d->dialog()->reject();
        QVERIFY(!d->dialog()->isVisible());
        QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
        QVERIFY(rig.requests(d->saveRequest()).isEmpty());
        return;
    }

    if (breaking == Break::Ended) {
        // Refused for the ended session; the box offers the log-in, after which the
        // dialog reads again and its Save runs by itself.
        d->saveButton()->click();
        QVERIFY(d->dialog()->isVisible());
        // One box, with the ended text and a log-in button.
        const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0)->text(), endedText);
        auto* logIn = boxes.at(0)->findChild<QPushButton*>(QStringLiteral("logInButton"));
        QVERIFY(logIn);
        // Armed before the log-in, which leads to the re-read that may raise the conflict.
        if (work == Work::ServiceChanged)
            conflict = answerConflict();
        logIn->click();
        // The log-in succeeds through the door connection, and the dialog reads the service's
        // values again.
        QTRY_VERIFY_WITH_TIMEOUT(!reads.isEmpty(), 20000);
    }

    if (conflict) {
        QTRY_VERIFY_WITH_TIMEOUT(conflict->seen, 20000);
        // The box shows both the service's value and the user's, so the user can choose; the poll
        // keeps the user's.
        QVERIFY2(conflict->text.contains(d->mineOnService()) &&
                     conflict->text.contains(d->conflictShowsMine()),
                 qPrintable(conflict->text));
    }
    // Whatever happened, the dialog still shows the user's value.
    QCOMPARE(d->mineShown(), d->mineTyped());
    // Pressed by the user, or again by the dialog after the log-in without a conflict.
    if (breaking != Break::Ended || work == Work::ServiceChanged) {
        QVERIFY(d->dialog()->isVisible());
        QVERIFY(d->saveButton()->isEnabled());
        d->saveButton()->click();
    }
    // Closing is how the dialog shows the save went through.
    QTRY_VERIFY_WITH_TIMEOUT(!d->dialog()->isVisible(), 20000);
    QVERIFY(rig.waitForAllSent(controller));
    const QList<LxSim::SimRequest> sent = rig.requests(d->saveRequest());
    // Exactly one save despite the refused clicks and the reconnect. Example for the UPS
    // configuration: shutdown_delay goes out as 9, and standby_delay as 45 in a service-changed
    // row, 30 otherwise.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(d->sent(rig, d->mineKey()), d->mineTyped());
    QCOMPARE(d->sent(rig, d->otherKey()),
             work == Work::ServiceChanged ? d->otherOnService() : d->otherAtFirst());
    // No box may remain after the save.
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
}

void TestDialogWork::putBackAndEnter_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("step");
    // The eight kinds plus the event editor, times three steps: 27 rows; the computer dialog has
    // no way back for the first step.
    QList<QPair<const char*, Kind>> kinds = dialogKinds();
    kinds.append({"network's event editor", Kind::NetworkEventEditor});
    for (const auto& kind : kinds) {
        for (const char* step : {"put back", "Enter with typed work", "Enter with nothing changed"})
            QTest::addRow("%s, %s", kind.first, step) << kind.second << step;
    }
}

// A value typed and then put back is no change: Save is off, and with the
// session held Anuluj asks nothing. Enter in the field never closes the dialog
// with typed work unsent (it stays, or it sends the work once) and never sends
// an unchanged configuration.
void TestDialogWork::putBackAndEnter()
{
    QFETCH(Kind, kind);
    QFETCH(QString, step);

    ServiceRig rig;
    prepareWorld(rig.world, kind);
    Controller controller;
    DialogRelay relay;
    QVERIFY(rig.listen());
    QVERIFY(rig.connect(controller));
    rig.logIn(controller);
    // The relay is the context, so this connection ends with the row.
    QObject::connect(&controller, &Controller::upsModelMessageReceived, &relay,
                     [&controller] { controller.sendChangeUpsOnInterface(1); });
    std::unique_ptr<DialogUnderTest> d = make(kind);
    QVERIFY(d->open(rig, controller, relay));
    QVERIFY(!d->saveButton()->isEnabled());

    if (step == QLatin1String("put back")) {
        d->typeMine();
        // Save comes on with the change and must go off again once the value is back.
        QTRY_VERIFY(d->saveButton()->isEnabled());
        d->putBackMine();
        QTRY_COMPARE(d->mineShown(), d->mineAtFirst());
        QTRY_VERIFY(!d->saveButton()->isEnabled());
        // The session is held while the dialog closes, and closing still asks nothing since no
        // work is left.
        rig.server.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!controller.session()->isConfirmed(), 20000);
        d->dialog()->reject();
        QVERIFY(!d->dialog()->isVisible());
        QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
        QVERIFY(rig.requests(d->saveRequest()).isEmpty());
        return;
    }

    const bool typed = step == QLatin1String("Enter with typed work");
    if (typed) {
        d->typeMine();
        QTRY_VERIFY(d->saveButton()->isEnabled());
    }
    // Focus first, so the field is the focus widget when Return arrives, as when a user presses it
    // there.
    d->mineField()->setFocus();
    QTest::keyClick(d->mineField(), Qt::Key_Return);
    // Lets any save that Return started reach the server before the count.
    QVERIFY(rig.waitForAllSent(controller));
    const QList<LxSim::SimRequest> sent = rig.requests(d->saveRequest());
    QCOMPARE(LxTest::takeMessageBoxes(), QList<LxTest::ShownBox>());
    // With nothing changed, Return neither closes the dialog nor sends anything.
    if (!typed) {
        QVERIFY(d->dialog()->isVisible());
        QCOMPARE(sent.size(), 0);
        return;
    }
    // Either the work is still there, or it went out once, as typed.
    if (d->dialog()->isVisible()) {
        QCOMPARE(d->mineShown(), d->mineTyped());
        QCOMPARE(sent.size(), 0);
    } else {
        QCOMPARE(sent.size(), 1);
        QCOMPARE(d->sent(rig, d->mineKey()), d->mineTyped());
    }
}

LX_TEST_MAIN(TestDialogWork)
#include "tst_dialogwork.moc"
