/*
 * Drives the UPS configuration dialog the way the main window does, through a DialogRelay on a
 * socket controller, and checks what it shows and what Save sends. Config builds the controller,
 * relay and dialog, by default with its own ServiceRig and a logged-in password, and its feed
 * hands the controller a configuration reply directly. Served instead puts the map on a rig
 * device, lets the dialog fetch it over TCP, and reads back each set_ups_configuration request the
 * server received. Message boxes are answered in order by handlers queued through answerInTurn.
 * Each test runs with a ModalWatchdog that is created in init and deleted in cleanup, after any
 * open boxes are closed.
 */
#include "common/helpers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/devicecheck.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/logindoor.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pairedreply.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/replybuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <memory>

using Map = QMap<QString, QString>;
using Controller = Luminorix::UpsSocketController;

// Lets QVariant hold the map, so the argument of a configuration signal can be read back with
// value<Map>().
Q_DECLARE_METATYPE(Map)

namespace {
// "key=value|key=value"
Map mapOf(const QString& text)
{
    Map map;
    // Pieces are split on '|' with empty ones dropped. The key ends at the first '=' and the value
    // keeps any later '=', so "ip=" gives an empty value. A repeated key keeps its last value.
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        map.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return map;
}

// Answers the boxes that open one after another with `buttons` in turn; the
// list returned fills with what each box said.
void answerFrom(const QSharedPointer<QStringList>& texts, QList<int> buttons)
{
    // An empty list queues nothing, so a box that opens after the last answer is not answered
    // here.
    if (buttons.isEmpty())
        return;
    // The first button is taken off here and the rest are captured by value, so each handler holds
    // only the answers still to come.
    const int button = buttons.takeFirst();
    // Each handler records the box's text, clicks its button, and only then queues the answer for
    // the next box. With {Yes, No}, the first box gets Yes, the second gets No, and the list ends
    // with both texts in order.
    LxTest::answerNextDialog([texts, buttons, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        texts->append(box->text());
        box->button(QMessageBox::StandardButton(button))->click();
        answerFrom(texts, buttons);
    });
}

QSharedPointer<QStringList> answerInTurn(const QList<int>& buttons)
{
    // The list is shared so the handlers can still append after this returns, and the test reads
    // it after Save.
    auto texts = QSharedPointer<QStringList>::create();
    answerFrom(texts, buttons);
    return texts;
}

// The dialog wired as the window wires it, the test standing in for the window's relay.
struct Config
{
    // The dialog sends its own Save: a stand-in takes it unless the test brings its own.
    std::unique_ptr<ServiceRig> ownRig;
    // ownRig is declared first, so members are destroyed in reverse order: spies, dialog, relay,
    // controller, and the rig last.
    Controller controller;
    DialogRelay relay;
    UPSConfigurationWindow dialog;
    // Both spies are declared after the dialog, so &dialog already refers to a built object when
    // they are initialised.
    QSignalSpy accepted{&dialog, &QDialog::accepted};
    // What the window hears of a Save that went out.
    QSignalSpy saved{&dialog, &UPSConfigurationWindow::saved};

    // The dialog is built in the initialiser list for device 1 of the given model, before the body
    // sets up any service. With connected false, the caller brings its own rig.
    explicit Config(const QString& model = QStringLiteral("KitePro_USB"), bool connected = true)
        : dialog(UpsRecord(QStringLiteral("1"), model))
    {
        if (connected) {
            ownRig = std::make_unique<ServiceRig>();
            // The service lists the dialog's device, as the one the window opened it on.
            ownRig->world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), model,
                                                              QStringLiteral("usb"), QStringLiteral("UPS"))});
            // Short-circuit order: listen, then connect, then wait up to 20 s until the controller
            // reports device 1 as Listed. A failure only logs a warning, so the test goes on and
            // fails at its own checks.
            if (!ownRig->listen() || !ownRig->connect(controller) ||
                !QTest::qWaitFor(
                    [this] {
                        return controller.standing(dialog.device()) == Controller::DeviceStanding::Listed;
                    },
                    20000))
                qWarning("the stand-in did not answer");
        }
        // Opened by a logged-in administrator.
        controller.setPassword(hashPassword(QStringLiteral("Quillmarberon")));
        // The password is already set when the dialog is wired, and logOut clears it again.
        connectToService(&dialog, &controller, relay);
        // The test stands in for the window, which forwards each map through its relay.
        QObject::connect(&controller, &Controller::upsConfiguration, &relay,
                         &DialogRelay::deviceConfiguration);
        // Shown so that visibility checks, such as the waiting label's, are meaningful.
        dialog.show();
    }
    // The service's answer to a question about the dialog's device asked now.
    void feed(const Map& map)
    {
        // Device 1 is selected on every feed, before the Configuration question is recorded and
        // the reply handed over.
        controller.selection()->select(1, true);
        LxTest::askedAboutDevice(controller, Luminorix::Protocol::Configuration);
        LxSim::SimDevice::Entries entries;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries.append({it.key(), it.value()});
        // Entries arrive in the map's key order, and the built reply is decoded as UTF-8 before
        // handleReply.
        controller.handleReply(QString::fromUtf8(LxSim::ReplyBuilder::configuration(entries)));
    }
    // As the window logs out.
    void logOut() { controller.setPassword(QString()); }

    // Editors are found by an object name equal to their key; a radio row has a QButtonGroup under
    // that name.
    QWidget* editor(const QString& key) const { return dialog.findChild<QWidget*>(key); }
    QButtonGroup* group(const QString& key) const { return dialog.findChild<QButtonGroup*>(key); }
    QGridLayout* grid() const { return dialog.findChild<QGridLayout*>(QStringLiteral("parametersGrid")); }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        // A standard button the box does not hold comes back null.
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
    }
    // The row of `key`, found by its "name" as the dialog reads it back.
    QLayout* row(const QString& key) const
    {
        // Scans the grid items for a layout whose "name" property equals the key; returns nullptr
        // when no row has that key.
        for (int i = 0; i < grid()->count(); ++i) {
            QLayout* layout = grid()->itemAt(i)->layout();
            if (layout && layout->property("name").toString() == key)
                return layout;
        }
        return nullptr;
    }
    // The keys of the rows, in the order they were added.
    QStringList keys() const
    {
        // Every grid item is taken to be a row layout. The order is the order in which rows were
        // added, not their grid position.
        QStringList out;
        for (int i = 0; i < grid()->count(); ++i)
            out << grid()->itemAt(i)->layout()->property("name").toString();
        return out;
    }
    // "key@row,column" of every row, in the order they were added.
    QStringList cells() const
    {
        QStringList out;
        for (int i = 0; i < grid()->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            // getItemPosition gives the row and column of item i; the spans are read but not used.
            // So "epo@2,1" means row 2, column 1.
            grid()->getItemPosition(i, &r, &c, &rs, &cs);
            out << QStringLiteral("%1@%2,%3").arg(keys().at(i)).arg(r).arg(c);
        }
        return out;
    }
    // Keys whose editor (or, for a radio row, every button) is enabled.
    QStringList enabledKeys() const
    {
        QStringList out;
        for (const QString& key : keys()) {
            bool enabled = false;
            // A radio row counts as enabled only when it has buttons and every one of them is
            // enabled; an empty group counts as disabled.
            if (QButtonGroup* g = group(key)) {
                enabled = !g->buttons().isEmpty();
                for (QAbstractButton* b : g->buttons())
                    enabled = enabled && b->isEnabled();
            } else {
                // Every other key is looked up as a widget, so each non-radio row needs an editor
                // named after its key.
                enabled = editor(key)->isEnabled();
            }
            if (enabled)
                out << key;
        }
        return out;
    }
    // Sets an editor as a user would: a line edit's text, a box's check ("1"/"0"),
    // a combo's or radio row's choice by its text.
    void set(const QString& key, const QString& value)
    {
        // For radio rows, each button whose text matches is clicked as a user would; no match
        // clicks nothing.
        if (QButtonGroup* g = group(key)) {
            for (QAbstractButton* b : g->buttons()) {
                if (b->text() == value)
                    b->click();
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor(key))) {
            // setText does not go through the validator the way typed keys do; typingIsLimited
            // types real keys instead.
            edit->setText(value);
        } else if (auto* box = qobject_cast<QCheckBox*>(editor(key))) {
            // "1" checks the box and any other text unchecks it.
            box->setChecked(value == QLatin1String("1"));
        } else if (auto* combo = qobject_cast<QComboBox*>(editor(key))) {
            // findText gives -1 when the text is no entry, which leaves the combo with no current
            // item.
            combo->setCurrentIndex(combo->findText(value));
        }
    }
};
// The dialog fed over TCP from the stand-in's device "1" of `model`, whose
// configuration is `map`; the dialog sends its own Save.
struct Served
{
    ServiceRig rig;
    Config c;

    // Config is built unconnected, so this struct's rig is the only service. The device and its
    // configuration are placed in the rig before start connects.
    Served(const QString& model, const Map& map) : c(model, false)
    {
        rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), model, QStringLiteral("usb"),
                                                      QStringLiteral("UPS"))});
        rig.world.device(QStringLiteral("1"))->configuration = map;
    }
    bool start()
    {
        // Listen and connect must both succeed; otherwise start returns false, which the tests
        // check with QVERIFY.
        if (!rig.listen() || !rig.connect(c.controller))
            return false;
        // As the window opens the dialog: the device chosen, then its map asked for.
        c.controller.sendChangeUpsOnInterface(1);
        // The device is chosen, then its map is asked for, as the window does when it opens the
        // dialog.
        c.controller.getUpsConfiguration();
        // Ready once the grid has a row, waiting up to 20 s.
        if (!QTest::qWaitFor([this] { return c.grid()->count() > 0; }, 20000))
            return false;
        // Requests made while opening are cleared, so later checks see only what Save sends.
        rig.server.clearRequests();
        return true;
    }
    void save() { c.button(QDialogButtonBox::Save)->click(); }
    // The configurations the stand-in received, once all sent has arrived.
    QList<Map> sentConfigurations()
    {
        // When the wait fails, a one-entry list holding a marker map is returned. It matches no
        // expected list, so the comparison fails instead of passing on an empty list.
        if (!rig.waitForAllSent(c.controller))
            return {Map{{QStringLiteral("no fence"), QString()}}};
        QList<Map> sent;
        // Only set_ups_configuration requests are decoded back into maps, in the order received.
        for (const LxSim::SimRequest& r : rig.requests(QStringLiteral("set_ups_configuration")))
            sent << r.toMap();
        return sent;
    }
};
} // namespace

class TestUpsConfigurationWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyUntilTheFirstMap();
    void boxTitledLikeTheWindow_data();
    void boxTitledLikeTheWindow();
    void editorKindPerKey_data();
    void editorKindPerKey();
    void rowsFillTwoColumns_data();
    void rowsFillTwoColumns();
    void laterMapsChangeNothing();
    void receivedMapGoesBackAsReceived_data();
    void receivedMapGoesBackAsReceived();
    void oneChangeGoesOut_data();
    void oneChangeGoesOut();
    void oneChangeAtATime_data();
    void oneChangeAtATime();
    void dhcpKeepsAddressFieldsOff();
    void saveChecksTheChangedParameter_data();
    void saveChecksTheChangedParameter();
    void logoutKeepsSaveThatSaysWhy();
    void savesOnlyIntoItsOwnDeviceAfterARestart_data();
    void savesOnlyIntoItsOwnDeviceAfterARestart();
    void commandFlagsAskBeforeSave_data();
    void commandFlagsAskBeforeSave();
    void untouchedValuesGoBackAsReceived_data();
    void untouchedValuesGoBackAsReceived();
    void radioRowWithoutChoicesGivesNoEntry();
    void logoutDuringAQuestionSendsNothing_data();
    void logoutDuringAQuestionSendsNothing();
    void sessionTakenUpAfterLogIn_data();
    void sessionTakenUpAfterLogIn();
    void longReceivedValuesGoBackWhole_data();
    void longReceivedValuesGoBackWhole();
    void typingIsLimited_data();
    void typingIsLimited();
    void choiceRowReturnsToItsReceivedSetting_data();
    void choiceRowReturnsToItsReceivedSetting();
    void endlessChoicesShowAFewAndGoBackWhole_data();
    void endlessChoicesShowAFewAndGoBackWhole();

private:
    // A new watchdog is created for each test in init and deleted in cleanup.
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestUpsConfigurationWindow::init()
{
    watchdog = new LxTest::ModalWatchdog;
}

void TestUpsConfigurationWindow::cleanup()
{
    // Boxes left open by a failed test are closed before the watchdog is deleted.
    LxTest::closeAllMessageBoxes();
    delete watchdog;
}

void TestUpsConfigurationWindow::emptyUntilTheFirstMap()
{
    Config c;
    // The UPS title; generator sets get another, checked in boxTitledLikeTheWindow.
    QCOMPARE(c.dialog.windowTitle(), QStringLiteral("Konfiguracja UPS"));
    // The dialog opens at a fixed 805 by 465.
    QCOMPARE(c.dialog.size(), QSize(805, 465));
    QCOMPARE(c.grid()->count(), 0);
    // Before any map it says it waits, and there is nothing to save.
    QVERIFY(c.dialog.findChild<QLabel*>(QStringLiteral("waitingLabel"))->isVisible());
    // Save is disabled, and clicking a disabled button does nothing, which the accepted count of 0
    // confirms.
    QVERIFY(!c.button(QDialogButtonBox::Save)->isEnabled());
    c.button(QDialogButtonBox::Save)->click();
    QCOMPARE(c.accepted.size(), 0);
    // With no map received, there is no configuration to send.
    QVERIFY(c.dialog.currentConfiguration().isEmpty());
    c.feed(mapOf(QStringLiteral("shutdown_delay=5")));
    QVERIFY(!c.dialog.findChild<QLabel*>(QStringLiteral("waitingLabel"))->isVisible());
    // A received map alone enables nothing; Save waits for a change.
    QVERIFY(!c.button(QDialogButtonBox::Save)->isEnabled());
    c.set(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
    QVERIFY(c.button(QDialogButtonBox::Save)->isEnabled());
    // Put back, it is no change.
    c.set(QStringLiteral("shutdown_delay"), QStringLiteral("5"));
    // Changes are judged against the received value, so returning to 5 disables Save again.
    QVERIFY(!c.button(QDialogButtonBox::Save)->isEnabled());
}

void TestUpsConfigurationWindow::boxTitledLikeTheWindow_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("title");
    QTest::newRow("UPS") << "KitePro_USB"
                         << "Konfiguracja UPS";
    QTest::newRow("generator set") << "Ibis_SNMP"
                                   << "Konfiguracja agregatu";
}

// The opener retitles the window for a generator set; the group box says the same.
void TestUpsConfigurationWindow::boxTitledLikeTheWindow()
{
    QFETCH(QString, model);
    QFETCH(QString, title);
    Config c(model);
    // The group box title follows the model, so generator sets get their own title.
    QCOMPARE(c.dialog.findChild<QGroupBox*>(QStringLiteral("informationsGroupBox"))->title(), title);
}

void TestUpsConfigurationWindow::editorKindPerKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editorClass");
    // Text, check, current choice, or radio choices: a setting that is none of
    // them has an unchecked button of its own after them.
    QTest::addColumn<QString>("state");
    // Width is -1 for check boxes and radio rows, where it is not checked.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("unit");

    QTest::newRow("line edit") << "output_voltage"
                               << "230"
                               << "QLineEdit"
                               << "230" << 60 << true << "VAC rms";
    QTest::newRow("wide line edit") << "snmp_agent_ip"
                                    << "10.0.0.2"
                                    << "QLineEdit"
                                    << "10.0.0.2" << 120 << true << "";
    // A key can have a row that stays hidden, with its edit, label and unit all invisible.
    QTest::newRow("hidden line edit") << "dummy0"
                                      << "7"
                                      << "QLineEdit"
                                      << "7" << 60 << false << "brak";
    QTest::newRow("degrees") << "over_temperature_point"
                             << "45"
                             << "QLineEdit"
                             << "45" << 60 << true
                             << QString::fromUtf8("\xc2\xb0"
                                                  "C");
    QTest::newRow("check box on") << "epo"
                                  << "1"
                                  << "QCheckBox"
                                  << "1" << -1 << true << "";
    // For check boxes, "1" and "2" show as checked, while the unreadable "yes" shows as unchecked.
    QTest::newRow("check box on at 2") << "bypass"
                                       << "2"
                                       << "QCheckBox"
                                       << "1" << -1 << true << "";
    QTest::newRow("check box unreadable") << "eco_mode"
                                          << "yes"
                                          << "QCheckBox"
                                          << "0" << -1 << true << "";
    // Choice values read "setting;choice;choice...", so "60;50;60" has the setting 60 among the
    // choices 50 and 60.
    QTest::newRow("combo box") << "output_frequency_option"
                               << "60;50;60"
                               << "QComboBox"
                               << "60" << 120 << true << "Hz";
    // A setting that is not among the choices, 55 here, is still the text shown.
    QTest::newRow("combo box, no match") << "working_frequency"
                                         << "55;50;60"
                                         << "QComboBox"
                                         << "55" << 120 << true << "Hz";
    // A value without ';' gives a combo whose only content is the setting itself.
    QTest::newRow("combo box, no choices") << "frequency_mode"
                                           << "auto"
                                           << "QComboBox"
                                           << "auto" << 120 << true << "";
    // "MAN;OFF;MAN;AUTO" gives buttons OFF, MAN and AUTO with MAN checked. A setting not among
    // them, such as REMOTE, gets an extra checked button after the others.
    QTest::newRow("radio row") << "controller_mode_option"
                               << "MAN;OFF;MAN;AUTO"
                               << "QButtonGroup"
                               << "OFF,*MAN,AUTO" << -1 << true << "";
    QTest::newRow("radio row, no match") << "controller_mode_option"
                                         << "REMOTE;OFF;MAN"
                                         << "QButtonGroup"
                                         << "OFF,MAN,*REMOTE" << -1 << true << "";
}

void TestUpsConfigurationWindow::editorKindPerKey()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, editorClass);
    QFETCH(QString, state);
    QFETCH(int, width);
    QFETCH(bool, shown);
    QFETCH(QString, unit);

    Config c;
    // The extra key outside the catalogue must add no row, so keys() holds only the tested key.
    c.feed({{key, value}, {QStringLiteral("not_in_catalogue"), QStringLiteral("1")}});
    QCOMPARE(c.keys(), QStringList{key});
    // row() finds the layout by its name property; it is used below for visibility and the unit
    // label.
    QLayout* row = c.row(key);
    // A radio row's editor is its QButtonGroup, which is not a widget, so the group is looked up
    // first.
    QObject* editor = c.group(key) ? static_cast<QObject*>(c.group(key)) : c.editor(key);
    QVERIFY(editor);
    QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
    // originalValue holds the raw received string, such as "60;50;60", not the "60" shown.
    QCOMPARE(editor->property("originalValue").toString(), value);

    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        QCOMPARE(edit->text(), state);
        QCOMPARE(edit->width(), width);
        for (int i = 0; i < 3; ++i)
            QTRY_COMPARE(row->itemAt(i)->widget()->isVisible(), shown);
        // Item 2 of the row is the unit label; an empty unit still has a label, with empty text.
        QCOMPARE(qobject_cast<QLabel*>(row->itemAt(2)->widget())->text(), unit);
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        QCOMPARE(QString::fromLatin1(box->isChecked() ? "1" : "0"), state);
        // A check box row holds the box alone, with no separate label or unit item.
        QCOMPARE(row->count(), 1);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A setting that is none of the choices shows as it came, not the first choice.
        QCOMPARE(combo->currentText(), state);
        // No row here expects an empty state, so a current entry is required even for a setting
        // outside the choices.
        QCOMPARE(combo->currentIndex() == -1, state.isEmpty());
        QCOMPARE(combo->width(), width);
        // Not editable, so only listed entries can be picked.
        QVERIFY(!combo->isEditable());
        QCOMPARE(qobject_cast<QLabel*>(row->itemAt(2)->widget())->text(), unit);
    } else {
        QStringList buttons;
        for (QAbstractButton* b : c.group(key)->buttons())
            buttons << (b->isChecked() ? QStringLiteral("*") : QString()) + b->text();
        QCOMPARE(buttons.join(QLatin1Char(',')), state);
    }
}

void TestUpsConfigurationWindow::rowsFillTwoColumns_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("cells");

    // Column 0 takes half the map's key count, with integer division: five keys put two rows there
    // and three in column 1. The six-key row counts its two unknown keys, so column 0 takes three
    // of the four known rows and epo goes to column 1.
    QTest::newRow("five: two, then three")
        << "epo=0|lower_threshold=180|output_frequency=50|output_voltage=230|upper_threshold=260"
        << QStringList{"output_voltage@0,0", "output_frequency@1,0", "lower_threshold@0,1",
                       "upper_threshold@1,1", "epo@2,1"};
    // Keys outside the catalogue count for the half, so column 0 takes three.
    QTest::newRow("six with two unknown")
        << "a_unknown=1|epo=0|output_frequency=50|output_voltage=230|upper_threshold=260|z_unknown=2"
        << QStringList{"output_voltage@0,0", "output_frequency@1,0", "upper_threshold@2,0", "epo@0,1"};
    // Rows follow catalogue order: the sorted map lists ncl_turn_on_sec_delay first, yet
    // output_voltage takes the first cell.
    QTest::newRow("catalogue order, not the map's")
        << "ncl_turn_on_sec_delay=5|output_voltage=230"
        << QStringList{"output_voltage@0,0", "ncl_turn_on_sec_delay@0,1"};
    // Two keys that share a label each still get their own cell.
    QTest::newRow("same label twice")
        << "on_off=0|waiting_force=1" << QStringList{"on_off@0,0", "waiting_force@0,1"};
    // A map with only keys outside the catalogue gives no rows at all.
    QTest::newRow("unknown keys only") << "battery_capacity=100|autonomy_time=18" << QStringList();
}

void TestUpsConfigurationWindow::rowsFillTwoColumns()
{
    QFETCH(QString, map);
    Config c;
    c.feed(mapOf(map));
    QTEST(c.cells(), "cells");
}

void TestUpsConfigurationWindow::laterMapsChangeNothing()
{
    Config c;
    c.feed(mapOf(QStringLiteral("output_voltage=230|epo=0")));
    c.set(QStringLiteral("output_voltage"), QStringLiteral("220"));
    // After the first map, rows and values are fixed: a later map adds no eco_mode row and
    // overwrites neither the user's 220 nor epo's received 0.
    c.feed(mapOf(QStringLiteral("output_voltage=240|epo=1|eco_mode=1")));
    QCOMPARE(c.keys(), (QStringList{"output_voltage", "epo"}));
    QCOMPARE(c.dialog.currentConfiguration(), mapOf(QStringLiteral("output_voltage=220|epo=0")));
}

void TestUpsConfigurationWindow::receivedMapGoesBackAsReceived_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("UPS: a combo matching none") << "KitePro_USB";
    QTest::newRow("three-phase UPS") << "Harrier33_SNMP";
    QTest::newRow("generator set: a radio row matching none") << "Ibis_SNMP";
    QTest::newRow("network card: free texts with &") << "OspreyRT_SNMP";
}

// The stand-in's map reaches the dialog over TCP; saved untouched, every value
// goes back exactly as received, also those the dialog cannot show as a choice.
void TestUpsConfigurationWindow::receivedMapGoesBackAsReceived()
{
    QFETCH(QString, model);
    ServiceRig rig;
    rig.world.setDevices(
        {LxSim::SimDevice::named(QStringLiteral("1"), model, QStringLiteral("usb"), QStringLiteral("UPS"))});
    QVERIFY(rig.listen());
    Config c(model, false);
    // The spy is set before connecting, so the received map can be taken from the signal.
    QSignalSpy received(&c.controller, &Controller::upsConfiguration);
    QVERIFY(rig.connect(c.controller));
    // As the window opens the dialog: the device chosen, then its map asked for.
    c.controller.sendChangeUpsOnInterface(1);
    c.controller.getUpsConfiguration();
    // Waits up to 20 s for the dialog to build rows from the fetched map.
    QTRY_VERIFY_WITH_TIMEOUT(c.grid()->count() > 0, 20000);
    const Map map = received.last().first().value<Map>();
    // The signalled map equals the device's configuration in the rig, so nothing was lost on the
    // way in.
    QCOMPARE(map, rig.world.device(QStringLiteral("1"))->configuration);
    QVERIFY(c.grid()->count() > 5);

    // Untouched, nothing is saved; what a Save of another row sends of these goes
    // out as it came.
    QVERIFY(!c.button(QDialogButtonBox::Save)->isEnabled());
    rig.server.clearRequests();
    // Save is disabled while nothing has changed, so the dialog's current configuration is sent
    // through the controller directly and must arrive unchanged.
    c.controller.setUpsConfiguration(c.dialog.currentConfiguration());
    QVERIFY(rig.waitForRequests(1));
    const LxSim::SimRequest request = rig.server.requests().first();
    // The request's name marks it as the configuration write.
    QCOMPARE(request.name, QStringLiteral("set_ups_configuration"));
    QCOMPARE(request.toMap(), map);
    // The raw payload is checked: '&' in a text value travels as an XML entity, while the decoded
    // map keeps it plain.
    if (map.contains(QStringLiteral("snmp_syslocation")))
        QVERIFY(
            request.payload().contains(QLatin1String("<snmp_syslocation>R&amp;D room</snmp_syslocation>")));
}

void TestUpsConfigurationWindow::oneChangeGoesOut_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("sent");

    // One received map serves every row; each row changes a single key, and only that key may
    // differ in what goes out.
    const QString map = QStringLiteral("output_voltage=230|bypass=2|output_frequency_option=50;50;60|"
                                       "working_frequency=55;50;60|controller_mode_option=REMOTE;AUTO;OFF|"
                                       "snmp_sysname=ups-1");
    QTest::newRow("line edit") << map << "output_voltage"
                               << "220"
                               << "220";
    // Text holding '&' and '<' goes out as typed; escaping belongs to the wire format.
    QTest::newRow("free text with &") << map << "snmp_sysname"
                                      << "R&D <room>"
                                      << "R&D <room>";
    QTest::newRow("check box") << map << "bypass"
                               << "0"
                               << "0";
    // A combo change replaces only the setting field: "50;50;60" with 60 picked goes out as
    // "60;50;60", with the choices untouched.
    QTest::newRow("combo box") << map << "output_frequency_option"
                               << "60"
                               << "60;50;60";
    // The unlisted setting 55 is replaced by the pick, giving "50;50;60".
    QTest::newRow("combo box that matched none") << map << "working_frequency"
                                                 << "50"
                                                 << "50;50;60";
    // Radio rows work the same way: "REMOTE;AUTO;OFF" with OFF picked becomes "OFF;AUTO;OFF".
    QTest::newRow("radio row that matched none") << map << "controller_mode_option"
                                                 << "OFF"
                                                 << "OFF;AUTO;OFF";
}

void TestUpsConfigurationWindow::oneChangeGoesOut()
{
    QFETCH(QString, map);
    QFETCH(QString, key);
    QFETCH(QString, choice);
    QFETCH(QString, sent);

    Config c;
    // The whole map is parsed once, and the final check compares against it.
    const Map received = mapOf(map);
    c.feed(received);
    c.set(key, choice);
    // changedParameter names the key just edited.
    QCOMPARE(c.dialog.changedParameter().first, key);
    c.button(QDialogButtonBox::Save)->click();
    // None of these edits brings a question on this model, so Save is accepted at once.
    QCOMPARE(c.accepted.size(), 1);

    Map expected = received;
    expected.insert(key, sent);
    // Every key except the edited one is sent as received.
    QCOMPARE(c.dialog.currentConfiguration(), expected);
}

void TestUpsConfigurationWindow::oneChangeAtATime_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("back");

    QTest::newRow("line edit") << "output_voltage"
                               << "2300"
                               << "230";
    QTest::newRow("check box") << "epo"
                               << "1"
                               << "0";
    // On at "2": unchecked and checked again is the state it was filled with.
    QTest::newRow("check box at 2") << "bypass"
                                    << "0"
                                    << "1";
    QTest::newRow("combo box") << "output_frequency_option"
                               << "60"
                               << "50";
    QTest::newRow("radio row") << "controller_mode_option"
                               << "OFF"
                               << "AUTO";
}

void TestUpsConfigurationWindow::oneChangeAtATime()
{
    QFETCH(QString, key);
    QFETCH(QString, changed);
    QFETCH(QString, back);

    Config c;
    // Five rows of different editor kinds are fed at once.
    c.feed(mapOf(QStringLiteral("output_voltage=230|epo=0|bypass=2|output_frequency_option=50;50;60|"
                                "controller_mode_option=AUTO;AUTO;OFF")));
    const QStringList all = c.keys();
    // All rows are open before any edit.
    QCOMPARE(c.enabledKeys(), all);

    c.set(key, changed);
    // While one row differs from its received value, every other row's editor is disabled.
    QCOMPARE(c.enabledKeys(), QStringList{key});
    QCOMPARE(c.dialog.changedParameter().first, key);
    c.set(key, back);
    // Back at its received state, all rows open again and changedParameter is an empty pair.
    QCOMPARE(c.enabledKeys(), all);
    QCOMPARE(c.dialog.changedParameter(), (QPair<QString, QString>()));
}

void TestUpsConfigurationWindow::dhcpKeepsAddressFieldsOff()
{
    Config c(QStringLiteral("OspreyRT_SNMP"));
    c.feed(mapOf(QStringLiteral("dhcp_enable=1|snmp_agent_ip=10.0.0.2|network_mask=255.0.0.0|"
                                "default_gateway=10.0.0.1|output_voltage=230")));
    // With DHCP on, the address, mask and gateway rows stay disabled; the expected list follows
    // row order.
    const QStringList open{"output_voltage", "dhcp_enable"};
    QCOMPARE(c.enabledKeys(), open);
    c.set(QStringLiteral("output_voltage"), QStringLiteral("220"));
    // An edit elsewhere locks the DHCP row too, like any other row.
    QCOMPARE(c.enabledKeys(), QStringList{"output_voltage"});
    c.set(QStringLiteral("output_voltage"), QStringLiteral("230"));
    QCOMPARE(c.enabledKeys(), open);
    // Turning DHCP off here does not open them: the card applies it only after a reset.
    c.set(QStringLiteral("dhcp_enable"), QStringLiteral("0"));
    // Only the DHCP row stays open; the address rows stay locked rather than opening.
    QCOMPARE(c.enabledKeys(), QStringList{"dhcp_enable"});
}

void TestUpsConfigurationWindow::saveChecksTheChangedParameter_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("answer"); // 0: no box expected
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<bool>("accepted");

    const int yes = QMessageBox::Yes, no = QMessageBox::No, ok = QMessageBox::Ok;
    const QString epo = QStringLiteral("Nastąpi awaryjne wyłączenie zasilania (EPO). Czy kontynuować?");
    const QString osprey = QStringLiteral("OspreyRT_SNMP");

    // Nothing is edited, so Save stays disabled and the click brings no box and no accept.
    QTest::newRow("no change: nothing to save") << osprey << "standby_delay=99999|epo=0"
                                                << ""
                                                << "" << 0 << "" << false;
    // "bypass" comes first and reads "1" against "2": the edited row is still the one checked.
    QTest::newRow("EPO answered No") << "Harrier33_SNMP"
                                     << "bypass=2|epo=0"
                                     << "epo"
                                     << "1" << no << epo << false;
    // The same question answered Yes lets Save through, and the dialog closes.
    QTest::newRow("EPO answered Yes") << "Harrier33_SNMP"
                                      << "bypass=2|epo=0"
                                      << "epo"
                                      << "1" << yes << epo << true;
    // Turning EPO off also asks, on a model that has its own EPO question.
    QTest::newRow("EPO off asks too") << "HarrierRT_USB"
                                      << "epo=1"
                                      << "epo"
                                      << "0" << no << epo << false;
    // No question of its own there: the one of every command flag.
    QTest::newRow("EPO elsewhere")
        << "KitePro_USB"
        << "epo=0"
        << "epo"
        << "1" << yes
        << "Zapisanie konfiguracji wyśle do urządzenia polecenia:\n- Wyzwolenie EPO\n"
           "Czy kontynuować?"
        << true;
    // The battery wear reset asks before saving; No keeps the dialog open.
    QTest::newRow("wear reset answered No")
        << osprey << "reset_battery_error=0"
        << "reset_battery_error"
        << "1" << no
        << "Nastąpi reset licznika zużycia baterii.\nFunkcję resetu należy wykonać jednorazowo, "
           "niezwłocznie po każdej wymianie baterii w UPS. Czy kontynuować?"
        << false;
    // Turned off, it is no command: the note alone.
    QTest::newRow("battery test note") << "Plover_USB"
                                       << "battery_short_test=1"
                                       << "battery_short_test"
                                       << "0" << ok
                                       << "W przypadku niepowodzenia testu baterii UPS będzie wydawał sygnał "
                                          "dźwiękowy co 2 sekundy. Jeżeli stan baterii będzie krytyczny UPS "
                                          "zasygnalizuje to świeceniem czerwonej diody."
                                       << true;
    // A combo matching none comes first: the address is still what gets checked.
    QTest::newRow("bad address") << osprey << "output_frequency_option=55;50;60|snmp_agent_ip=1.2.3.4"
                                 << "snmp_agent_ip"
                                 << "1.2.3" << ok << "Wprowadzono nieprawidłowy adres IP" << false;
    // A valid address change gets an informational box with Ok only, after which Save goes
    // through.
    QTest::newRow("address notice") << osprey << "snmp_agent_ip=1.2.3.4"
                                    << "snmp_agent_ip"
                                    << "1.2.3.5" << ok
                                    << "Zmiany parametrów „Adres IP”, „Maska podsieci”, „Brama domyślna” "
                                       "oraz „DHCP włączony” zostaną zastosowane po wyłączeniu i ponownym "
                                       "uruchomieniu karty sieciowej (opcja „Resetuj ethernet”)"
                                    << true;
    // A non-ASCII letter in the user name is refused with an Ok box.
    QTest::newRow("user with a Polish letter")
        << osprey << "http_service_user=admin"
        << "http_service_user"
        << "użytkownik" << ok << "Hasło lub nazwa użytkownika zawiera niedozwolone znaki" << false;
    // On this model 65535 lies past the allowed range of 0 to 65534; on the model in the next row
    // the same value saves without any box.
    QTest::newRow("standby out of range") << osprey << "standby_delay=30"
                                          << "standby_delay"
                                          << "65535" << ok << "Dopuszczalny zakres to 0 - 65534" << false;
    QTest::newRow("standby elsewhere") << "KitePro_USB"
                                       << "standby_delay=30"
                                       << "standby_delay"
                                       << "65535" << 0 << "" << true;
}

void TestUpsConfigurationWindow::saveChecksTheChangedParameter()
{
    QFETCH(QString, model);
    QFETCH(QString, map);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, answer);
    QFETCH(QString, boxText);
    QFETCH(bool, accepted);

    Config c(model);
    c.feed(mapOf(map));
    // An empty key means nothing is edited.
    if (!key.isEmpty())
        c.set(key, value);
    QSharedPointer<LxTest::SeenBox> seen;
    if (answer)
        seen = LxTest::answerNextMessageBox(QMessageBox::StandardButton(answer));
    c.button(QDialogButtonBox::Save)->click();
    if (seen) {
        // seen is set by the answering helper once the box has appeared.
        QVERIFY(seen->seen);
        // Every box in these rows shares one title.
        QCOMPARE(seen->windowTitle, QStringLiteral("Uwaga"));
        QCOMPARE(seen->text, boxText);
    }
    // No box may be left open after the click, whether or not one was answered.
    QCOMPARE(LxTest::visibleMessageBoxes().size(), 0);
    QCOMPARE(c.accepted.size(), accepted ? 1 : 0);
    // An accepted dialog is hidden; a refused one stays visible.
    QCOMPARE(c.dialog.isVisible(), !accepted);
}

// Save stays after the log-out: pressed, it says why nothing is saved.
void TestUpsConfigurationWindow::logoutKeepsSaveThatSaysWhy()
{
    Config c;
    c.feed(mapOf(QStringLiteral("output_voltage=230|epo=0")));
    // This edit is made before the log-out and is kept through it.
    c.set(QStringLiteral("output_voltage"), QStringLiteral("220"));
    c.logOut();
    // The log-out leaves Save enabled, and the edited row is still the only open one.
    QVERIFY(c.button(QDialogButtonBox::Save)->isEnabled());
    QCOMPARE(c.enabledKeys(), (QStringList{"output_voltage"}));
    c.button(QDialogButtonBox::Save)->click();
    QCOMPARE(c.accepted.size(), 0);
    QVERIFY(c.dialog.isVisible());
    // Pressing Save shows exactly one box, and the dialog neither accepts nor closes.
    QCOMPARE(LxTest::takeMessageBoxes().size(), 1);
}

void TestUpsConfigurationWindow::commandFlagsAskBeforeSave_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("change"); // "key=value", or nothing changed
    // Answers are given to the boxes in the order in which they open.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("sent");

    const int yes = QMessageBox::Yes, no = QMessageBox::No, ok = QMessageBox::Ok;
    const QString epo = QStringLiteral("Nastąpi awaryjne wyłączenie zasilania (EPO). Czy kontynuować?");
    const QString wear =
        QStringLiteral("Nastąpi reset licznika zużycia baterii.\nFunkcję resetu należy wykonać jednorazowo, "
                       "niezwłocznie po każdej wymianie baterii w UPS. Czy kontynuować?");
    // Builds the shared command question, with each label on its own line after "- ", between the
    // fixed first and last lines.
    const auto commands = [](const QStringList& labels) {
        return QStringLiteral("Zapisanie konfiguracji wyśle do urządzenia polecenia:\n- %1\nCzy kontynuować?")
            .arg(labels.join(QStringLiteral("\n- ")));
    };
    const QString delay = QStringLiteral("shutdown_delay=7");

    // A flag stored as on brings its question even though the edit was elsewhere, shutdown_delay
    // going from 5 to 7.
    QTest::newRow("stored genset off, No")
        << "Ibis_SNMP"
        << "remote_turn_off_genset=1|shutdown_delay=5" << delay << QList<int>{no}
        << QStringList{commands({"Zdalne wyłączenie agregatu"})} << false;
    QTest::newRow("stored genset off, Yes")
        << "Ibis_SNMP"
        << "remote_turn_off_genset=1|shutdown_delay=5" << delay << QList<int>{yes}
        << QStringList{commands({"Zdalne wyłączenie agregatu"})} << true;
    QTest::newRow("stored UPS off") << "KitePro_USB"
                                    << "remote_turn_off_ups=1|shutdown_delay=5" << delay << QList<int>{no}
                                    << QStringList{commands({"Zdalne wyłączenie UPS"})} << false;
    QTest::newRow("stored battery test") << "Harrier33_SNMP"
                                         << "batt_test=1|shutdown_delay=5" << delay << QList<int>{no}
                                         << QStringList{commands({"Wywołanie testu baterii"})} << false;
    // Several flags on at once share one question, listed in catalogue order rather than the
    // map's.
    QTest::newRow("resets and defaults in one question, in catalogue order")
        << "KitePro_USB"
        << "restore_default_settings_ups=1|reset_statistics=1|reset_states=1|shutdown_delay=5" << delay
        << QList<int>{yes}
        << QStringList{commands(
               {"Kasowanie st. awaryjnych", "Resetuj statystyki", "Przywróć domyślne ustawienia UPS"})}
        << true;
    // With no edit, Save is disabled, so stored flags ask nothing and nothing is sent.
    QTest::newRow("nothing changed: nothing to save, nothing asked")
        << "KitePro_USB"
        << "remote_turn_off_ups=1|shutdown_delay=5"
        << "" << QList<int>() << QStringList() << false;
    // A flag switched on by the user asks the same question as a stored one.
    QTest::newRow("set now") << "KitePro_USB"
                             << "remote_turn_off_ups=0|shutdown_delay=5"
                             << "remote_turn_off_ups=1" << QList<int>{no}
                             << QStringList{commands({"Zdalne wyłączenie UPS"})} << false;
    // A flag stored at 3 counts as on; after Yes it goes back as 3, not rewritten to 1.
    QTest::newRow("stored at 3, Yes: it goes back as 3")
        << "KitePro_USB"
        << "remote_turn_off_ups=3|shutdown_delay=5" << delay << QList<int>{yes}
        << QStringList{commands({"Zdalne wyłączenie UPS"})} << true;
    QTest::newRow("EPO where the model has no question of its own")
        << "KitePro_USB"
        << "epo=1|shutdown_delay=5" << delay << QList<int>{no} << QStringList{commands({"Wyzwolenie EPO"})}
        << false;
    // EPO keeps its own question and is not listed again; the list's No still stops.
    QTest::newRow("EPO's own question, then the others")
        << "Harrier33_SNMP"
        << "epo=1|remote_turn_off_ups=1|shutdown_delay=5" << delay << (QList<int>{yes, no})
        << QStringList{epo, commands({"Zdalne wyłączenie UPS"})} << false;
    // EPO stored at 2 also counts as on and brings its own question.
    QTest::newRow("EPO on at 2, No") << "HarrierRT_USB"
                                     << "epo=2|shutdown_delay=5" << delay << QList<int>{no}
                                     << QStringList{epo} << false;
    QTest::newRow("EPO on, Yes") << "Harrier33_SNMP"
                                 << "epo=1|shutdown_delay=5" << delay << QList<int>{yes} << QStringList{epo}
                                 << true;
    QTest::newRow("wear reset on, No")
        << "OspreyRT_SNMP"
        << "reset_battery_error=1|shutdown_delay=5" << delay << QList<int>{no} << QStringList{wear} << false;
    // The battery test first shows its note, answered Ok, then the command question, answered Yes.
    QTest::newRow("battery test: the note, then the question")
        << "Plover_USB"
        << "battery_short_test=1|shutdown_delay=5" << delay << (QList<int>{ok, yes})
        << QStringList{QStringLiteral("W przypadku niepowodzenia testu baterii UPS będzie wydawał sygnał "
                                      "dźwiękowy co 2 sekundy. Jeżeli stan baterii będzie krytyczny UPS "
                                      "zasygnalizuje to świeceniem czerwonej diody."),
                       commands({"Test baterii 10 s"})}
        << true;
    // Flags stored at 0 ask nothing, and the map is sent.
    QTest::newRow("flags off ask nothing")
        << "Harrier33_SNMP"
        << "epo=0|remote_turn_off_ups=0|shutdown_delay=5" << delay << QList<int>() << QStringList() << true;
}

// The whole configuration goes out on Save, and the device runs a command each
// time its flag arrives on, stored or set now: every such flag asks first.
void TestUpsConfigurationWindow::commandFlagsAskBeforeSave()
{
    QFETCH(QString, model);
    QFETCH(QString, map);
    QFETCH(QString, change);
    QFETCH(QList<int>, answers);
    QFETCH(bool, sent);

    // The map sits on the rig's device and reaches the dialog over TCP.
    Served s(model, mapOf(map));
    QVERIFY(s.start());
    Map expected = mapOf(map);
    // A "key=value" change is applied through its editor and recorded in the map that must be
    // sent.
    if (!change.isEmpty()) {
        const Map changed = mapOf(change);
        s.c.set(changed.firstKey(), changed.first());
        expected.insert(changed.firstKey(), changed.first());
    }
    // Answers are queued before Save, in the order the boxes should appear.
    const QSharedPointer<QStringList> texts = answerInTurn(answers);
    s.save();
    // Compares the text of each box shown, in order, with the row's list.
    QTEST(*texts, "texts");
    QCOMPARE(LxTest::visibleMessageBoxes().size(), 0);
    // A sent map means the dialog closed; a refused one leaves it open.
    QCOMPARE(s.c.dialog.isVisible(), !sent);
    // The whole map goes, the flags included, each as it came.
    QCOMPARE(s.sentConfigurations(), sent ? QList<Map>{expected} : QList<Map>());
}

void TestUpsConfigurationWindow::untouchedValuesGoBackAsReceived_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("received");
    QTest::addColumn<bool>("toggledBack"); // a box clicked twice, back where it was
    QTest::addColumn<bool>("asks");        // a command flag: its question is answered Yes

    // Values that a check box shows as on or off but would not write back itself: "2", "01", "-1"
    // and the unreadable "yes".
    QTest::newRow("on at 2") << "on_off"
                             << "2" << false << false;
    QTest::newRow("on at 01") << "sound_alarm"
                              << "01" << false << false;
    QTest::newRow("on at -1") << "bypass"
                              << "-1" << false << false;
    QTest::newRow("unreadable, shown off") << "eco_mode"
                                           << "yes" << false << false;
    // A command flag at 3 brings a question, which is answered Yes.
    QTest::newRow("command flag at 3") << "remote_turn_off_ups"
                                       << "3" << false << true;
    QTest::newRow("clicked twice") << "on_off"
                                   << "2" << true << false;
    // A 40000-character text, far longer than typing allows, must also go back whole.
    QTest::newRow("text longer than a line edit holds")
        << "snmp_sysname" << QString(40000, QLatin1Char('n')) << false << false;
}

// Saving a change of another field sends the untouched ones as they came, not
// as their editor would write them.
void TestUpsConfigurationWindow::untouchedValuesGoBackAsReceived()
{
    QFETCH(QString, key);
    QFETCH(QString, received);
    QFETCH(bool, toggledBack);
    QFETCH(bool, asks);

    Config c;
    // Each row receives the tested key plus shutdown_delay at 5, which is the row actually edited.
    c.feed({{key, received}, {QStringLiteral("shutdown_delay"), QStringLiteral("5")}});
    if (toggledBack) {
        auto* box = qobject_cast<QCheckBox*>(c.editor(key));
        QVERIFY(box);
        box->click();
        // After one click the box differs from its received state, so its row is the only open
        // one.
        QCOMPARE(c.enabledKeys(), QStringList{key});
        // The second click restores the shown state, but the raw value must still be the one
        // received, such as "2" rather than "1".
        box->click();
    }
    c.set(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
    const QSharedPointer<QStringList> texts =
        answerInTurn(asks ? QList<int>{QMessageBox::Yes} : QList<int>());
    c.button(QDialogButtonBox::Save)->click();
    QCOMPARE(texts->size(), asks ? 1 : 0);
    QCOMPARE(c.accepted.size(), 1);
    // The tested key keeps its received value exactly; only shutdown_delay changes.
    QCOMPARE(c.dialog.currentConfiguration(),
             (Map{{key, received}, {QStringLiteral("shutdown_delay"), QStringLiteral("7")}}));
}

// No service expects the key of a radio row the model offers no choice for,
// not even empty.
void TestUpsConfigurationWindow::radioRowWithoutChoicesGivesNoEntry()
{
    Config c;
    // "MAN" has no ';', so the radio row has no choices.
    c.feed({{QStringLiteral("controller_mode_option"), QStringLiteral("MAN")},
            {QStringLiteral("shutdown_delay"), QStringLiteral("5")}});
    c.set(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
    c.button(QDialogButtonBox::Save)->click();
    QCOMPARE(c.accepted.size(), 1);
    // The key of such a row is left out of the configuration entirely rather than sent empty.
    QCOMPARE(c.dialog.currentConfiguration(), (Map{{QStringLiteral("shutdown_delay"), QStringLiteral("7")}}));
}

void TestUpsConfigurationWindow::logoutDuringAQuestionSendsNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Each row opens a box on Save: a flag set now, a note, or a stored flag alongside another
    // edit.
    QTest::newRow("EPO") << "Harrier33_SNMP"
                         << "epo=0|shutdown_delay=5"
                         << "epo"
                         << "1";
    QTest::newRow("wear reset") << "OspreyRT_SNMP"
                                << "reset_battery_error=0"
                                << "reset_battery_error"
                                << "1";
    QTest::newRow("battery test note") << "Plover_USB"
                                       << "battery_short_test=0"
                                       << "battery_short_test"
                                       << "1";
    QTest::newRow("stored EPO") << "Harrier33_SNMP"
                                << "epo=1|shutdown_delay=5"
                                << "shutdown_delay"
                                << "7";
    QTest::newRow("stored command") << "KitePro_USB"
                                    << "remote_turn_off_ups=1|shutdown_delay=5"
                                    << "shutdown_delay"
                                    << "7";
}

// The session ends while a box is open (a log-out, a service restart); the
// answer that follows must not send with an empty password nor close the dialog.
void TestUpsConfigurationWindow::logoutDuringAQuestionSendsNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, map);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // Served, so the rig records any configuration that does get out.
    Served s(model, mapOf(map));
    QVERIFY(s.start());
    s.c.set(key, value);
    Config* config = &s.c;
    // The handler ends the session while the box is open, then answers Yes, or Ok where the box
    // has no Yes.
    const auto seen = LxTest::answerNextDialog([config](QWidget* w) {
        config->logOut();
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->button(QMessageBox::Ok))->click();
    });
    s.save();
    // The box must have appeared, or the checks below would prove nothing.
    QVERIFY(seen->seen);
    // Told, not silently dropped.
    QCOMPARE(LxTest::takeMessageBoxes(),
             (QList<LxTest::ShownBox>{{"Sesja zakończona",
                                       "Sesja administratora zakończyła się, zmiany nie "
                                       "zostały wysłane. Zaloguj się ponownie, aby je wysłać."}}));
    // Neither accepted nor saved; the dialog stays open and the edit stays pending for a later
    // Save.
    QCOMPARE(s.c.accepted.size(), 0);
    QCOMPARE(s.c.saved.size(), 0);
    QVERIFY(s.c.dialog.isVisible());
    QCOMPARE(s.c.dialog.changedParameter().first, key);
    // Nothing reached the rig.
    QCOMPARE(s.sentConfigurations(), QList<Map>());
}

void TestUpsConfigurationWindow::sessionTakenUpAfterLogIn_data()
{
    QTest::addColumn<QString>("logInHost"); // where the log-in the box offers logs in
    QTest::newRow("same host") << "127.0.0.1";
    QTest::newRow("host changed") << "127.0.0.2";
}

// The session ends while a question is open; the box that says so offers the
// log-in, and after one on the same host Save is pressed again and the typed
// change is saved. After a host change it never is.
void TestUpsConfigurationWindow::sessionTakenUpAfterLogIn()
{
    QFETCH(QString, logInHost);
    const bool sameHost = logInHost == QLatin1String("127.0.0.1");
    Served s(QStringLiteral("KitePro_USB"), mapOf(QStringLiteral("remote_turn_off_ups=1|shutdown_delay=5")));
    QVERIFY(s.start());
    // door is the connection's context object, so the lambda is disconnected when door goes out of
    // scope at the end of the test.
    QObject door;
    int logIns = 0;
    // The handler counts the request, points the controller at this row's host and logs in again.
    QObject::connect(LogInDoor::instance(), &LogInDoor::logInRequested, &door, [&] {
        ++logIns;
        s.c.controller.setHost(logInHost);
        s.c.controller.setPassword(hashPassword(QStringLiteral("Quillmarberon")));
    });
    s.c.set(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
    Config* config = &s.c;
    // The session ends while Save's command question is open, and the question is then answered.
    const auto seen = LxTest::answerNextDialog([config](QWidget* w) {
        config->logOut();
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->button(QMessageBox::Ok))->click();
    });
    s.save();
    QVERIFY(seen->seen);
    QCOMPARE(s.c.accepted.size(), 0);
    QCOMPARE(s.c.saved.size(), 0);
    // Save stays enabled, so the edit can still go out.
    QVERIFY(s.c.button(QDialogButtonBox::Save)->isEnabled());

    // This time the session box stays open and offers a log-in button.
    const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0)->text(), QStringLiteral("Sesja administratora zakończyła się, zmiany nie zostały "
                                                 "wysłane. Zaloguj się ponownie, aby je wysłać."));
    // The log-in button is found by object name inside the box.
    auto* logIn = boxes.at(0)->findChild<QPushButton*>(QStringLiteral("logInButton"));
    QVERIFY(logIn);
    QCOMPARE(logIn->text(), QStringLiteral("Zaloguj"));
    // Save pressed again asks its question again.
    if (sameHost)
        answerInTurn({QMessageBox::Yes});
    // For the same host, the Yes queued above answers the question that Save asks when pressed
    // again after the log-in.
    logIn->click();
    QTRY_COMPARE(logIns, 1);
    // The edit survives the log-in.
    QCOMPARE(s.c.dialog.changedParameter().first, QStringLiteral("shutdown_delay"));

    if (!sameHost) {
        // After a host change, the log-in does not close the dialog.
        QVERIFY(s.c.dialog.isVisible());
        // Pressed again, Save asks its question and says why nothing goes out.
        answerInTurn({QMessageBox::Yes});
        // A second Save asks its question, then refuses with a box naming both hosts.
        s.save();
        QCOMPARE(LxTest::takeMessageBoxes(),
                 (QList<LxTest::ShownBox>{
                     {"Sesja zakończona",
                      "Panel łączy się teraz z inną usługą (127.0.0.2) niż ta, w której otwarto to okno "
                      "(127.0.0.1). Zmiany nie zostały wysłane i nie mogą zostać wysłane z tego okna."}}));
        // The original host is restored before the rig's requests are read.
        s.c.controller.setHost(QStringLiteral("127.0.0.1"));
        QCOMPARE(s.sentConfigurations(), QList<Map>());
        QCOMPARE(s.c.saved.size(), 0);
        return;
    }
    // On the same host the save goes through once and sends shutdown_delay as 7, with no box left
    // open.
    QTRY_COMPARE(s.c.accepted.size(), 1);
    QCOMPARE(s.c.saved.size(), 1);
    const QList<Map> sent = s.sentConfigurations();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).value(QStringLiteral("shutdown_delay")), QStringLiteral("7"));
    QVERIFY(LxTest::takeMessageBoxes().isEmpty());
}

void TestUpsConfigurationWindow::longReceivedValuesGoBackWhole_data()
{
    QTest::addColumn<QString>("map");
    // Received values a user could not type: decimals, more than five digits, a sign followed by a
    // blank, or words.
    QTest::newRow("decimals of a numeric key") << "output_voltage=230.00|shutdown_delay=5";
    QTest::newRow("more digits than may be typed") << "standby_delay=1234567|shutdown_delay=5";
    QTest::newRow("signed with a blank") << "auth_time_low_battery=- 1200.5|shutdown_delay=5";
    QTest::newRow("not a number at all") << "battery_modules_count=unknown value|shutdown_delay=5";
}

// Five characters is what the user may type; what the device reports is shown
// and sent back whole, whether the user saves untouched or changes another row.
void TestUpsConfigurationWindow::longReceivedValuesGoBackWhole()
{
    QFETCH(QString, map);
    const Map received = mapOf(map);
    // Two passes, each with a fresh rig and dialog: untouched first, then with shutdown_delay
    // changed.
    for (const bool other : {false, true}) {
        Served s(QStringLiteral("KitePro_USB"), received);
        QVERIFY(s.start());
        // The tested key is the map's other key. QMap sorts keys, so with standby_delay and
        // shutdown_delay the first key is shutdown_delay and the last key is taken.
        const QString key =
            received.firstKey() == QLatin1String("shutdown_delay") ? received.lastKey() : received.firstKey();
        auto* edit = qobject_cast<QLineEdit*>(s.c.editor(key));
        QVERIFY(edit);
        // The line edit shows the received value whole, such as all seven digits of 1234567.
        QCOMPARE(edit->text(), received.value(key));
        Map expected = received;
        if (other) {
            s.c.set(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
            expected.insert(QStringLiteral("shutdown_delay"), QStringLiteral("7"));
        }
        // Untouched, there is nothing to save; what would go is as it came.
        QCOMPARE(s.c.dialog.currentConfiguration(), expected);
        s.save();
        // Untouched, Save does nothing; with the other change it accepts, emits saved and sends
        // the map.
        QCOMPARE(s.c.accepted.size(), other ? 1 : 0);
        QCOMPARE(s.c.saved.size(), other ? 1 : 0);
        QCOMPARE(s.sentConfigurations(), other ? QList<Map>{expected} : QList<Map>());
    }
}

void TestUpsConfigurationWindow::typingIsLimited_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("keys"); // typed at the end; "<" is a backspace
    QTest::addColumn<QString>("text");

    // Typing stops at five characters: "230" plus "4567" ends at "23045".
    QTest::newRow("short value grows to five") << "230"
                                               << "4567"
                                               << "23045";
    QTest::newRow("empty value") << ""
                                 << "1234567"
                                 << "12345";
    // A value already longer than five takes no more characters.
    QTest::newRow("long value cannot grow") << "1234567"
                                            << "8"
                                            << "1234567";
    // Deleting is allowed: two backspaces turn "1234567" into "12345".
    QTest::newRow("long value may shrink") << "1234567"
                                           << "<<"
                                           << "12345";
    // Three backspaces leave "1234"; "8" makes five characters and "9" is refused.
    QTest::newRow("shrunk, it cannot grow back past five") << "1234567"
                                                           << "<<<89"
                                                           << "12348";
    // "x" is refused by the input pattern, not by the length.
    QTest::newRow("the pattern still holds") << "230"
                                             << "x"
                                             << "230";
}

void TestUpsConfigurationWindow::typingIsLimited()
{
    QFETCH(QString, received);
    QFETCH(QString, keys);
    Config c;
    // Straight in: the service's maps carry no empty value.
    c.dialog.setConfiguration({{QStringLiteral("standby_delay"), received}});
    auto* edit = qobject_cast<QLineEdit*>(c.editor(QStringLiteral("standby_delay")));
    QVERIFY(edit);
    QCOMPARE(edit->text(), received);
    edit->setFocus();
    // Moves the cursor to the end without selecting, so typed keys append.
    edit->end(false);
    // Each character is clicked on its own, so '<' can stand for Backspace.
    for (const QChar k : keys) {
        if (k == QLatin1Char('<'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString(k));
    }
    QTEST(edit->text(), "text");
}

void TestUpsConfigurationWindow::choiceRowReturnsToItsReceivedSetting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("other");

    // The received setting is the text before the first ';': 55, empty, or REMOTE in these rows.
    QTest::newRow("combo box") << "working_frequency"
                               << "55;50;60"
                               << "50";
    QTest::newRow("combo box, empty setting") << "working_frequency"
                                              << ";50;60"
                                              << "60";
    QTest::newRow("radio row") << "controller_mode_option"
                               << "REMOTE;OFF;MAN"
                               << "MAN";
}

// A setting the choices do not hold is shown as its own entry; after another choice
// the user can pick it again, and the row is untouched as far as Save goes.
void TestUpsConfigurationWindow::choiceRowReturnsToItsReceivedSetting()
{
    QFETCH(QString, key);
    QFETCH(QString, received);
    QFETCH(QString, other);

    Config c;
    // The tested row plus output_voltage, which gives a second row to edit afterwards.
    const Map map{{key, received}, {QStringLiteral("output_voltage"), QStringLiteral("230")}};
    c.feed(map);
    const QStringList all = c.keys();
    // For example "55" from "55;50;60", or "" from ";50;60".
    const QString setting = received.section(QLatin1Char(';'), 0, 0);
    c.set(key, other);
    // Moving off the received setting makes this row the only open one.
    QCOMPARE(c.enabledKeys(), QStringList{key});

    if (QButtonGroup* g = c.group(key)) {
        QAbstractButton* back = nullptr;
        for (QAbstractButton* b : g->buttons()) {
            if (b->text() == setting)
                back = b;
        }
        QVERIFY(back);
        // Clicks the received setting's own button.
        back->click();
    } else {
        auto* combo = qobject_cast<QComboBox*>(c.editor(key));
        // Looks up the received setting's own entry, which is the empty entry in the second row.
        const int back = combo->findText(setting, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY(back >= 0);
        combo->setCurrentIndex(back);
    }
    // Back on the received setting, all rows are open, nothing counts as changed, and the
    // configuration equals the received map.
    QCOMPARE(c.enabledKeys(), all);
    QCOMPARE(c.dialog.changedParameter(), (QPair<QString, QString>()));
    QCOMPARE(c.dialog.currentConfiguration(), map);

    // The other editors are free again: a change there goes out beside it.
    c.set(QStringLiteral("output_voltage"), QStringLiteral("220"));
    QCOMPARE(c.dialog.changedParameter().first, QStringLiteral("output_voltage"));
    // With another row edited, this row still goes out as received, its setting included.
    QCOMPARE(c.dialog.currentConfiguration().value(key), received);
}

void TestUpsConfigurationWindow::endlessChoicesShowAFewAndGoBackWhole_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("setting"); // the received setting: choice 0, or none of them
    QTest::addColumn<int>("shown");       // entries or buttons, the received setting's own included

    // Only the first hundred choices get entries. A setting outside them, c150 or OFF, adds its
    // own entry, making 101.
    QTest::newRow("combo box") << "output_frequency_option"
                               << "c0" << 100;
    QTest::newRow("combo box, setting past the shown ones") << "output_frequency_option"
                                                            << "c150" << 101;
    QTest::newRow("radio row") << "controller_mode_option"
                               << "c0" << 100;
    QTest::newRow("radio row, setting none of them") << "controller_mode_option"
                                                     << "OFF" << 101;
}

// A reply may list far more choices than any device has: the row shows the
// first ones, and every choice still goes back, untouched or after a change.
void TestUpsConfigurationWindow::endlessChoicesShowAFewAndGoBackWhole()
{
    QFETCH(QString, key);
    QFETCH(QString, setting);
    QFETCH(int, shown);

    QStringList choices;
    // 5000 choices, c0 to c4999, with the setting put in front of them.
    for (int i = 0; i < 5000; ++i)
        choices << QStringLiteral("c%1").arg(i);
    const QString value = setting + QLatin1Char(';') + choices.join(QLatin1Char(';'));
    Config c;
    c.feed({{key, value}});
    // Radio rows count buttons and combos count entries; the count is 100 when the setting c0 is
    // among them.
    if (QButtonGroup* g = c.group(key))
        QCOMPARE(g->buttons().size(), shown);
    else
        QCOMPARE(qobject_cast<QComboBox*>(c.editor(key))->count(), shown);
    // All 5000 choices stay in the configuration, though only some are shown.
    QCOMPARE(c.dialog.currentConfiguration().value(key), value);

    c.set(key, QStringLiteral("c7"));
    // The pick is reported as the change, paired with its key.
    QCOMPARE(c.dialog.changedParameter(), qMakePair(key, QStringLiteral("c7")));
    // Picking c7 replaces only the setting field, and the full choice list goes back with it.
    QCOMPARE(c.dialog.currentConfiguration().value(key),
             QStringLiteral("c7;") + choices.join(QLatin1Char(';')));
}

void TestUpsConfigurationWindow::savesOnlyIntoItsOwnDeviceAfterARestart_data()
{
    QTest::addColumn<QString>("modelAfter"); // of device 1 after the restart; empty: none
    // 600000 ms delays the model list far past the test's waits, so it does not arrive before
    // Save.
    QTest::addColumn<int>("listLateMs");
    QTest::addColumn<QString>("told"); // the box's text; empty: saved
    using Standing = DeviceCheck::Standing;
    QTest::newRow("the same device") << "KitePro_USB" << 0 << "";
    // Another model under id 1 and no device under id 1 both expect the Gone text.
    QTest::newRow("another model under its id")
        << "Harrier_33" << 0 << DeviceCheck::notSavedText(Standing::Gone);
    QTest::newRow("no device under its id") << "" << 0 << DeviceCheck::notSavedText(Standing::Gone);
    // The same device with its model list held back expects the NotYetListed text.
    QTest::newRow("the list not come yet")
        << "KitePro_USB" << 600000 << DeviceCheck::notSavedText(Standing::NotYetListed);
}

// The dialog stays open across a restart of the service, after which its id
// may name another device: it knows its device by id and model, as the
// window does, and saves into nothing else.
void TestUpsConfigurationWindow::savesOnlyIntoItsOwnDeviceAfterARestart()
{
    QFETCH(QString, modelAfter);
    QFETCH(int, listLateMs);
    QFETCH(QString, told);
    // Opened on device 1 with a two-key map.
    Served s(QStringLiteral("KitePro_USB"), mapOf(QStringLiteral("output_voltage=230|snmp_sysname=ups-1")));
    QVERIFY(s.start());
    QSignalSpy lists(&s.c.controller, &Controller::upsModelMessageReceived);
    QSignalSpy connects(&s.c.controller, &Controller::upsConnected);
    s.rig.server.stop();
    // The server is stopped and the test waits until polling ends, so the restart is met by a
    // fresh connection.
    QTRY_VERIFY(!s.c.controller.isPolling());
    // Device 6 has the same model under another id; it is present after every restart, and the
    // asserts at the end require it not to get 220.
    QList<LxSim::SimDevice> after{LxSim::SimDevice::named(QStringLiteral("6"), QStringLiteral("KitePro_USB"),
                                                          QStringLiteral("usb"),
                                                          QStringLiteral("Reception"))};
    // Id 1 is given another device only when the row names a model.
    if (!modelAfter.isEmpty())
        after << LxSim::SimDevice::named(QStringLiteral("1"), modelAfter, QStringLiteral("usb"),
                                         QStringLiteral("Office"));
    // Device 1's configuration is taken before the devices are replaced.
    const Map before = s.rig.world.device(QStringLiteral("1"))->configuration;
    s.rig.world.setDevices(after);
    // The same device comes back with its settings: the dialog, which reads again after a
    // confirmed reconnect, then finds nothing the service changed beside the user.
    if (modelAfter == QLatin1String("KitePro_USB"))
        s.rig.world.device(QStringLiteral("1"))->configuration = before;
    // The model list reply is delayed by the row's time; 0 means no delay.
    s.rig.world.delayRequest(QStringLiteral("get_ups_model_list"), listLateMs);
    QVERIFY(s.rig.server.restart());
    // The comma operator calls tryToConnect on each retry until upsConnected fires.
    QTRY_VERIFY_WITH_TIMEOUT((s.c.controller.tryToConnect(), !connects.isEmpty()), 20000);
    // The session must be confirmed before the edit is made.
    QTRY_VERIFY_WITH_TIMEOUT(s.c.controller.session()->isConfirmed(), 20000);
    // Without a delay the model list is waited for too; with one, Save runs before the list
    // arrives.
    if (listLateMs == 0)
        QTRY_VERIFY_WITH_TIMEOUT(!lists.isEmpty(), 20000);

    // The edit is made after the reconnect, so the device check happens on Save.
    s.c.set(QStringLiteral("output_voltage"), QStringLiteral("220"));
    const QSharedPointer<QStringList> texts =
        told.isEmpty() ? QSharedPointer<QStringList>::create() : answerInTurn({QMessageBox::Ok});
    s.save();
    QCOMPARE(LxTest::visibleMessageBoxes().size(), 0);
    // A refusal keeps the dialog open; a save closes it.
    QCOMPARE(s.c.dialog.isVisible(), !told.isEmpty());
    QCOMPARE(*texts, told.isEmpty() ? QStringList() : QStringList{told});
    // Saved into its own device, or into none.
    const QList<Map> sent = s.sentConfigurations();
    // One configuration is sent when the save goes through, and none when it is refused.
    QCOMPARE(sent.size(), told.isEmpty() ? 1 : 0);
    // If id 1 exists, it holds 220 only when the save went through.
    if (LxSim::SimDevice* office = s.rig.world.device(QStringLiteral("1")))
        QCOMPARE(office->configuration.value(QStringLiteral("output_voltage")) == QLatin1String("220"),
                 told.isEmpty());
    // The device under id 6 must not have 220, whatever the row.
    QVERIFY(s.rig.world.device(QStringLiteral("6"))->configuration.value(QStringLiteral("output_voltage")) !=
            QLatin1String("220"));
}

LX_TEST_MAIN(TestUpsConfigurationWindow)
#include "tst_upsconfigurationwindow.moc"
