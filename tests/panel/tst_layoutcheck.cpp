#include "common/event.h"
#include "common/localsettings.h"
#include "common/upsmodelcatalogue.h"
#include "common/upstexts.h"
#include "common/widgets/messagebox.h"
#include "layoutfaults.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/panelstyle.h"
#include "panel/base/screenfit.h"
#include "panel/base/wholetexttips.h"
#include "panel/events/computerconfigurationwindow.h"
#include "panel/events/core/eventdefinitions.h"
#include "panel/events/groupconfigurationwindow.h"
#include "panel/events/poweroffvcenteractionswindow.h"
#include "panel/logs/upslogswindow.h"
#include "panel/panelstartup.h"
#include "panel/ups/addupswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "panel/upstreewidget.h"
#include "panelrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "tests/support/upsrecord.h"
#include "windowopenings.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QTranslator>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVector>
#include <QWindow>
#include <functional>
#include <memory>

using Luminorix::Utils::Ups;

namespace {
using namespace Openings;

// What the check may leave cut, each with the reason it stays so.
struct Allowed
{
    const char* window; // a row's window, or "" for all
    const char* fault;  // a regular expression over the fault's text
    const char* reason;
};

// An entry names a cut a form keeps on purpose.
const QVector<Allowed> allowed{
    {"", "communicationPortBox: shows none of its",
     "a new device's port is the user's choice: OK waits until one is picked"},
};

bool isAllowed(const QString& window, const QString& fault)
{
    for (const Allowed& entry : allowed) {
        if (*entry.window && window != QLatin1String(entry.window))
            continue;
        if (QRegularExpression(QString::fromUtf8(entry.fault)).match(fault).hasMatch())
            return true;
    }
    return false;
}

// The longest state names the catalogues hold, one event each, so that the event
// list shows them all in its first column.
QVector<Event> eventsOfEveryState(const QString& model)
{
    QVector<Event> events;
    int number = 0;
    for (const QString& key : offeredEventKeysForModel(model)) {
        events.append(
            stored(key, 0, ++number, key + QStringLiteral(",ON,==,"), key + QStringLiteral(",OFF,==,")));
    }
    return events;
}

QVector<Group> oneGroup()
{
    return {group(0, QStringLiteral("Serwerownia"), {0})};
}

QVector<Computer> oneComputer()
{
    return {computer(0, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1"), QStringLiteral("a"))};
}

// A group's computers as users name them: one of a long name among short ones.
const QString longComputerName = QStringLiteral("Serwer plików działu księgowości, budynek C, piętro 2");

QVector<Computer> someComputers()
{
    return {computer(0, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1"), QStringLiteral("a")),
            computer(1, longComputerName, QStringLiteral("192.168.10.61"), QStringLiteral("b")),
            computer(2, QStringLiteral("Biuro"), QStringLiteral("192.168.10.60"), QStringLiteral("c"))};
}

// A parallel unit of each model of the catalogue: the longest model names in one list.
QList<Ups> unitsOfEveryModel()
{
    QList<Ups> units;
    for (const UpsModelEntry& entry : upsModelCatalogue())
        units.append(UpsRecord(QString::number(100 + units.size()), entry.identifier())
                         .unit(true, QString::number(units.size() % 8 + 1)));
    return units;
}

// The room a screen leaves for windows ("1366x768", the default, or "1024x768").
QRect availableArea()
{
    const QStringList size = qEnvironmentVariable("LX_LAYOUT_SCREEN", QStringLiteral("1366x768")).split('x');
    if (size.size() != 2)
        return QRect(0, 0, 1366, 768);
    return QRect(0, 0, size.at(0).toInt(), size.at(1).toInt());
}

// The desktop's font resolution: 96, or 120 for larger fonts.
int fontDpi()
{
    return qEnvironmentVariableIntValue("LX_LAYOUT_FONT_DPI") > 0
               ? qEnvironmentVariableIntValue("LX_LAYOUT_FONT_DPI")
               : 96;
}

// A copy of a device under an id of its own reports its own name and place, not
// those of the device it was copied from.
LxSim::SimDevice ownIdentity(LxSim::SimDevice device, const QString& id, const QString& place)
{
    device.id = id;
    for (auto& entry : device.fixedState) {
        if (entry.first == QLatin1String("snmp_sys_name"))
            entry.second = QStringLiteral("ups-%1").arg(id);
        else if (entry.first == QLatin1String("snmp_sys_location"))
            entry.second = place;
    }
    return device;
}

// Real data at its longest: a device whose name, messages and history fill every
// line the window gives them.
const QString longDevice = QStringLiteral("7");

LxSim::SimDevice withLongData(LxSim::SimDevice device)
{
    device = ownIdentity(device, longDevice, QStringLiteral("Budynek C, piętro 2"));
    device.user_defined_name = QStringLiteral("Serwerownia główna, budynek C, piętro 2, szafa rack 14");
    // Twelve messages at once: every alarm the panel knows, and notices after them.
    device.messages = QStringList{"0", "5", "10", "12", "61", "64", "83", "190", "7", "8", "27", "59"};
    QStringList history;
    for (int code : {52, 53, 64, 65, 68, 69, 70, 71, 74, 75, 76, 77, 78, 79, 56, 57}) {
        // Each a few minutes after the one before, so that a stop follows its start.
        const int minute = history.size() * 7;
        // As the service writes them: code;MM;DD;hh;mm;ss.
        history << QStringLiteral("%1;12;10;%2;%3;%4")
                       .arg(code)
                       .arg(8 + minute / 60, 2, 10, QLatin1Char('0'))
                       .arg(minute % 60, 2, 10, QLatin1Char('0'))
                       .arg(history.size() * 13 % 60, 2, 10, QLatin1Char('0'));
    }
    device.events = history.join(QLatin1Char('|'));
    // A setting received outside the choices the device offers with it.
    device.configuration.insert(QStringLiteral("screen_save_time_option"), QStringLiteral("45;30;60;120"));
    return device;
}

// A device that reports no message at all.
const QString quietDevice = QStringLiteral("8");

LxSim::SimDevice withoutMessages(LxSim::SimDevice device)
{
    device = ownIdentity(device, quietDevice, QStringLiteral("Biuro, parter"));
    device.user_defined_name = QStringLiteral("Biuro");
    device.messages = QStringList();
    return device;
}

// A unit of the model with the longest label of the catalogue: the main window's
// "Model UPS" field shows it whole, or its tip does.
const QString longModelDevice = QStringLiteral("9");

QString longestModel()
{
    QString longest;
    int widest = 0;
    for (const UpsModelEntry& entry : upsModelCatalogue()) {
        const int width = QFontMetrics(QApplication::font()).horizontalAdvance(entry.label());
        if (width > widest && !entry.identifier().contains(QLatin1String("Virtual"))) {
            widest = width;
            longest = entry.identifier();
        }
    }
    return longest;
}

LxSim::SimDevice withLongModel(LxSim::SimDevice device)
{
    device = ownIdentity(device, longModelDevice, QStringLiteral("Magazyn"));
    device.model_name = longestModel();
    device.user_defined_name = QStringLiteral("Magazyn");
    return device;
}

// A log folder longer than its field, as a service on another machine reports it.
const QString longLogFolder = QStringLiteral("D:\\Luminorix\\Dzienniki UPS\\Serwerownia główna\\2026");

// The centre's hosts are shown by name once the names have come.
bool hostNamesArrived(QWidget* dialog)
{
    bool anyHost = false;
    for (QTableView* view : dialog->findChildren<QTableView*>()) {
        QAbstractItemModel* model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->index(row, column).data().toString();
                if (text.contains(QLatin1String("<HOST ID")))
                    return false;
                anyHost = anyHost || !text.isEmpty();
            }
        }
    }
    return anyHost;
}

// The window of one language: the language set as the user sets it, translators
// installed before it is built, as the program does, and the stand-in's demo
// world behind it, with one device of long data beside the demo's.
struct Session
{
    QString language;
    QTranslator qtTranslator;
    QTranslator ownTranslator;
    PanelRig rig;

    explicit Session(const QString& code) : language(code)
    {
        // Read by the dialogs that pick a device file's texts by language.
        QSettings(LocalSettings::filePath(), QSettings::IniFormat)
            .setValue(QStringLiteral("language"),
                      code == QLatin1String("pl") ? QStringLiteral("polish") : QStringLiteral("english"));
        installTranslators(code, qtTranslator, ownTranslator);
    }
    ~Session()
    {
        QCoreApplication::removeTranslator(&ownTranslator);
        QCoreApplication::removeTranslator(&qtTranslator);
    }

    bool start()
    {
        if (!rig.startDemo())
            return false;
        // A model whose events are the built-in table's, every state it offers.
        const QString unit = QStringLiteral("6");
        const QString model = rig.world.device(unit)->model_name;
        rig.world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(oneComputer())));
        rig.world.setGroupsPayload(unit, QString::fromUtf8(Luminorix::serializeGroups(oneGroup(), unit)));
        rig.world.setEventsPayload(
            unit, QString::fromUtf8(Luminorix::serializeEvents(eventsOfEveryState(model), unit)));
        QList<LxSim::SimDevice> devices = rig.world.devices();
        devices.append(withLongData(*rig.world.device(QStringLiteral("1"))));
        devices.append(withoutMessages(*rig.world.device(QStringLiteral("1"))));
        devices.append(withLongModel(*rig.world.device(QStringLiteral("1"))));
        rig.world.setDevices(devices);
        rig.win().show();
        if (!QTest::qWaitFor(
                [this] {
                    return rig.tree()->topLevelItemCount() >= 5 && rig.elementById("1") &&
                           rig.elementById(longDevice) && rig.elementById(quietDevice) &&
                           rig.elementById(longModelDevice);
                },
                20000))
            return false;
        rig.logIn();
        return true;
    }
};

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// A dialog dragged to an edge of the screen: the box about it, taller than the dialog,
// stays on the screen with its title bar, once the window manager has framed it.
Open boxOverADialog(Qt::Alignment edge)
{
    return [edge](PanelRig&, const Inspect& inspect) {
        QDialog dialog;
        dialog.resize(300, 80);
        const QRect area = availableArea();
        dialog.move(edge & Qt::AlignTop ? QPoint(area.center().x() - 150, area.top())
                                        : QPoint(area.right() - 300, area.bottom() - 80));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QMessageBox* box = showMessageBox(
            QStringLiteral("Sesja zakończona"),
            QStringLiteral(
                "Sesja administratora została zakończona, a wprowadzone zmiany nie zostały zapisane."),
            &dialog);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        inspect(box);
        box->close();
    };
}

const QList<Opening>& openings()
{
    static const QList<Opening> list{
        {"main window", mainWindow()},
        {"main window with a long model",
         [](PanelRig& rig, const Inspect& inspect) {
             QVERIFY(rig.select(longModelDevice));
             QTRY_COMPARE(rig.fieldText("modelNameEdit"), modelLabel(longestModel()));
             QTRY_VERIFY(!rig.fieldText("workModeEdit").isEmpty() &&
                         rig.fieldText("workModeEdit") != QLatin1String("N/D"));
             inspect(&rig.win());
         }},
        {"main window with long data",
         [](PanelRig& rig, const Inspect& inspect) {
             QVERIFY(rig.select(longDevice));
             // The long device's own state, not the one shown before it.
             auto* messages = qobject_cast<QPlainTextEdit*>(rig.widget("deviceMessages"));
             QVERIFY(messages);
             QTRY_VERIFY(messages->toPlainText().contains(upsEventText(QStringLiteral("190"))));
             inspect(&rig.win());
         }},
        {"main window after another device's alarms",
         [](PanelRig& rig, const Inspect& inspect) {
             // A second set of messages, shown where a device of many alarms was.
             auto* messages = qobject_cast<QPlainTextEdit*>(rig.widget("deviceMessages"));
             QVERIFY(messages);
             QVERIFY(rig.select(longDevice));
             QTRY_VERIFY(messages->toPlainText().contains(upsEventText(QStringLiteral("190"))));
             QVERIFY(rig.select(QStringLiteral("1")));
             QTRY_VERIFY(!messages->toPlainText().contains(upsEventText(QStringLiteral("190"))) &&
                         !messages->toPlainText().isEmpty());
             inspect(&rig.win());
         }},
        {"main window with a device without messages",
         [](PanelRig& rig, const Inspect& inspect) {
             auto* messages = qobject_cast<QPlainTextEdit*>(rig.widget("deviceMessages"));
             QVERIFY(messages);
             QVERIFY(rig.select(longDevice));
             QTRY_VERIFY(messages->toPlainText().contains(upsEventText(QStringLiteral("190"))));
             QVERIFY(rig.select(quietDevice));
             QTRY_VERIFY(!messages->toPlainText().contains(upsEventText(QStringLiteral("190"))));
             inspect(&rig.win());
         }},
        {"main window counting down to a shutdown",
         [](PanelRig& rig, const Inspect& inspect) {
             QVERIFY(rig.select(QStringLiteral("1")));
             rig.world.setShutdownTimers({{7, 3600}});
             // Asked at connecting; asked again as after a reconnection.
             rig.controller()->getShutdownTimers();
             QTRY_VERIFY_WITH_TIMEOUT(!rig.labelText("countdownTextLabel").isEmpty() &&
                                          rig.label("countdownTextLabel")->isVisible(),
                                      15000);
             inspect(&rig.win());
             rig.world.setShutdownTimers({});
             rig.controller()->getShutdownTimers();
             QTRY_VERIFY_WITH_TIMEOUT(rig.labelText("countdownTextLabel").isEmpty() ||
                                          !rig.label("countdownTextLabel")->isVisible(),
                                      15000);
         }},
        {"question",
         [](PanelRig&, const Inspect& inspect) {
             // As the UPS configuration asks it: its own buttons, No the default.
             bool seen = false;
             LxTest::answerNextDialog([&](QWidget* box) {
                 seen = true;
                 inspect(box);
                 qobject_cast<QDialog*>(box)->reject();
             });
             QMessageBox::question(
                 nullptr, QCoreApplication::translate("UPSConfigurationWindow", "Uwaga"),
                 QCoreApplication::translate(
                     "UPSConfigurationWindow",
                     "Nastąpi reset licznika zużycia baterii.\nFunkcję resetu należy wykonać "
                     "jednorazowo, niezwłocznie po każdej wymianie baterii w UPS. Czy kontynuować?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
             QVERIFY(seen);
         }},
        {"box over a dialog in the screen's corner", boxOverADialog(Qt::AlignBottom | Qt::AlignRight)},
        {"box over a dialog at the screen's top", boxOverADialog(Qt::AlignTop | Qt::AlignHCenter)},
        {"tray menu",
         [](PanelRig& rig, const Inspect& inspect) {
             auto* menu = rig.win().findChild<QMenu*>(QStringLiteral("trayMenu"));
             QVERIFY(menu);
             menu->popup(availableArea().bottomRight());
             inspect(menu);
             menu->hide();
         }},
        {"about", about()},
        {"login", login()},
        {"service host", serviceHost()},
        {"password", password()},
        {"application settings", applicationSettings()},
        {"application settings with a long log folder",
         [](PanelRig& rig, const Inspect& inspect) {
             rig.world.setAppConfigurationValue(QStringLiteral("log_files_path"), longLogFolder);
             fromWindow("actionApplicationConfiguration", QStringLiteral("1"), [](QWidget* d) {
                 return child<QLineEdit>(d, "logDirPathEdit")->text() == longLogFolder;
             })(rig, inspect);
             rig.world.setAppConfigurationValue(QStringLiteral("log_files_path"),
                                                QStringLiteral("C:\\ProgramData\\Luminorix\\logs"));
         }},
        {"smtp test", smtpTest()},
        {"update download", updateDownload()},
        {"ups configuration", upsConfiguration(QStringLiteral("1"))},
        {"generator set configuration", upsConfiguration(QStringLiteral("5"))},
        {"extended information", extendedInformation(QStringLiteral("1"))},
        {"extended information of a generator set", extendedInformation(QStringLiteral("5"))},
        {"new ups", newUps()},
        {"edit ups with busy ports", alone([](PanelRig& rig) {
             AddUpsWindow* dialog = addUpsWindow(rig);
             dialog->editDevice(rig.record(QStringLiteral("6")));
             dialog->setConfiguredUps({rig.record(QStringLiteral("6"))});
             return dialog;
         })},
        {"snmp options", snmpOptions()},
        {"virtual ups", alone([](PanelRig& rig) {
             AddVirtualUpsWindow* dialog = virtualUpsWindow(rig);
             dialog->setEditMode(true);
             dialog->setPhyId(QStringLiteral("4"));
             dialog->setMemberDevices({rig.record(QStringLiteral("2")), rig.record(QStringLiteral("3"))});
             dialog->setConfiguredUps({rig.record(QStringLiteral("2")), rig.record(QStringLiteral("3"))});
             dialog->displayAvailableParallelDevices({rig.record(QStringLiteral("1")),
                                                      rig.record(QStringLiteral("2")),
                                                      rig.record(QStringLiteral("3"))});
             return dialog;
         })},
        {"virtual ups over every model", alone([](PanelRig& rig) {
             AddVirtualUpsWindow* dialog = virtualUpsWindow(rig);
             dialog->displayAvailableParallelDevices(unitsOfEveryModel());
             return dialog;
         })},
        {"virtual ups without parallel devices", alone([](PanelRig& rig) {
             AddVirtualUpsWindow* dialog = virtualUpsWindow(rig);
             dialog->displayAvailableParallelDevices({rig.record(QStringLiteral("1"))});
             return dialog;
         })},
        {"events", fromWindow("actionNetworkConfiguration", QStringLiteral("6"),
                              [](QWidget* d) {
                                  auto* groups = child<QTreeWidget>(d, "networkElementsTree");
                                  auto* events = child<QTreeWidget>(d, "eventsTree");
                                  if (groups->topLevelItemCount() > 0 && !groups->currentItem())
                                      groups->setCurrentItem(groups->topLevelItem(0));
                                  return events->topLevelItemCount() > 0;
                              })},
        // A model whose events the user defines, none defined yet: a new event's list
        // says so.
        {"events of a model of defined events, adding one",
         fromWindow("actionNetworkConfiguration", QStringLiteral("1"),
                    [](QWidget* d) {
                        auto* groups = child<QTreeWidget>(d, "networkElementsTree");
                        auto* add = child<QPushButton>(d, "addEventButton");
                        if (groups->topLevelItemCount() > 0 && !groups->currentItem())
                            groups->setCurrentItem(groups->topLevelItem(0));
                        if (!add->isEnabled())
                            return false;
                        if (child<QComboBox>(d, "workModeBox")->isEnabled() ||
                            !child<QComboBox>(d, "workModeBox")->isVisible())
                            add->click();
                        return child<QComboBox>(d, "workModeBox")->isVisible();
                    })},
        {"advanced definition", advancedDefinition()},
        {"group", alone([](PanelRig&) {
             // As the network dialog opens it for a group of two of the three computers.
             static Group edited;
             edited = group(1, QStringLiteral("Serwerownia"), {0, 1});
             auto* dialog = new GroupConfigurationWindow(nullptr);
             dialog->setAvailableComputers(someComputers());
             dialog->setExistingGroups({group(0, QStringLiteral("Default"), {0}), edited});
             dialog->setEditedGroup(&edited);
             return dialog;
         })},
        {"computer", alone([](PanelRig& rig) {
             auto* dialog = new ComputerConfigurationWindow(nullptr);
             connectToService(dialog, rig.controller(), *rig.relay());
             dialog->setGroups({QStringLiteral("Default"), QStringLiteral("Serwerownia")});
             dialog->setConfiguredComputers(someComputers());
             dialog->setComputerAddress(QStringLiteral("192.168.10.62"));
             return dialog;
         })},
        {"discovery", discovery()},
        {"system command editor", systemCommandEditor()},
        {"e-mail editor", emailEditor()},
        {"output socket editor", outputSocketEditor()},
        {"power-off editor",
         alone(
             [](PanelRig& rig) {
                 PowerOffVCenterActionsWindow* dialog = powerOffEditor(rig);
                 dialog->requestVirtualizationCentre();
                 return dialog;
             },
             // The centre's actions listed, as its opener shows it.
             [](QWidget* d) { return child<QListWidget>(d, "actionList")->count() > 0; })},
        {"logging settings", loggingSettings()},
        {"log viewer", alone([](PanelRig&) { return new UpsLogsWindow(nullptr); })},
        // The device "1" has three phases: its page is grouped by them.
        {"log viewer of a three-phase UPS's parameters", logViewer()},
        {"event history", eventHistory(QStringLiteral("1"))},
        {"event history with long entries",
         eventHistory(
             longDevice,
             [](QWidget* d) { return child<QListView>(d, "eventsList")->model()->rowCount() == 16; })},
        {"ups configuration with a setting outside its choices", upsConfiguration(longDevice)},
        {"virtualization centre",
         fromWindow("actionVirtualizationCenter", QStringLiteral("1"), hostNamesArrived)},
    };
    return list;
}

// Where pictures go when a reviewer asks for them (scripts/screenshot --all).
QString shotFolder()
{
    return qEnvironmentVariable("LX_LAYOUT_SHOTS");
}

QString fileName(const QString& window, const QString& language, const QString& tab)
{
    QString name = window + (tab.isEmpty() ? QString() : QStringLiteral(" - ") + tab);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return QStringLiteral("%1/%2-%3x%4-%5dpi-%6.png")
        .arg(shotFolder(), language)
        .arg(availableArea().width())
        .arg(availableArea().height())
        .arg(fontDpi())
        .arg(name.toLower());
}

bool underWindowManager(const QWidget* window)
{
    return qEnvironmentVariableIsSet("LX_LAYOUT_FRAMED") &&
           (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
}

// Where a window and its frame lie on the screen, as the window manager framed it. The
// widget's own frame geometry is not to be trusted for it: the widget reads its frame
// at a move, and one that came before the window manager framed it leaves it at none.
QRect framed(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameGeometry() : window->frameGeometry();
}

// Under a window manager (the gallery's, which says so) a window is framed and placed a
// moment after it is shown: it is placed and pictured as the user sees it, frame and all.
// Its frame's size comes before its place, which until then is the screen's corner, the
// frame reaching beyond it. Without a window manager no frame comes, nor to a menu under one.
QString waitForFrame(QWidget* window)
{
    if (!underWindowManager(window))
        return QString();
    const auto missing = [window] {
        const QWindow* handle = window->windowHandle();
        if (!handle || !window->isVisible())
            return QStringLiteral("the window is not shown");
        if (handle->frameMargins().isNull())
            return QStringLiteral("the window manager framed no window");
        if (handle->position() == QPoint(0, 0))
            return QStringLiteral("the window manager placed no window");
        if (handle->geometry().size() != window->size())
            return QStringLiteral("the window is %1x%2, its widget %3x%4")
                .arg(handle->geometry().width())
                .arg(handle->geometry().height())
                .arg(window->width())
                .arg(window->height());
        return QString();
    };
    (void)QTest::qWaitFor([&] { return missing().isEmpty(); }, 10000);
    return missing();
}

// A window as the screen shows it, its frame and title bar too where a window
// manager draws them; its own drawing where there is no screen to read.
QPixmap picture(QWidget* window)
{
    QScreen* screen = window->screen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen)
        return window->grab();
    QCoreApplication::processEvents();
    const QRect frame = framed(window);
    return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

// A picture that does not show its window as the user meets it: without the frame the
// window manager gives it, or smaller than the window.
QStringList pictureFaults(QWidget* window, const QPixmap& shot)
{
    QStringList faults;
    const QSize least = window->size().expandedTo(window->minimumSize());
    if (shot.width() < least.width() || shot.height() < least.height())
        faults << QStringLiteral("pictured at %1x%2, the window being %3x%4")
                      .arg(shot.width())
                      .arg(shot.height())
                      .arg(least.width())
                      .arg(least.height());
    else if (underWindowManager(window) && (shot.size() == window->size() || !window->windowHandle() ||
                                            window->windowHandle()->frameMargins().isNull()))
        faults << QStringLiteral("pictured at %1x%2 without the frame the window manager gives it")
                      .arg(shot.width())
                      .arg(shot.height());
    return faults;
}

} // namespace

class TestLayoutCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsShowTheirWholeTexts_data();
    void windowsShowTheirWholeTexts();
    void fieldsOfOneColumnLineUp_data();
    void fieldsOfOneColumnLineUp();
    void dialogButtonsStayInSight_data();
    void dialogButtonsStayInSight();
    void tipExcusesOnlyAReceivedValue_data();
    void tipExcusesOnlyAReceivedValue();

private:
    Session* sessionFor(const QString& language);

    // Built once per language: the rows of one language follow each other.
    std::unique_ptr<Session> session;
    std::unique_ptr<LxTest::ModalWatchdog> watchdog;
    std::unique_ptr<ScreenFit> screenFit;
};

void TestLayoutCheck::initTestCase()
{
    // The program's own look: its style and its style sheet.
    QApplication::setStyle(new PanelStyle);
    applyStyleSheet(*qApp);
    // And its tips of values cut by their fields.
    qApp->installEventFilter(new WholeTextTips(qApp));
    // The font the real panel gets from the platform of the display the pictures are
    // taken on (scripts/screenshot); the offscreen platform has no theme and would fall
    // back to 12 pt where a desktop without settings of its own gives 9 pt.
    QFont font = QApplication::font();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        font = QFont(QStringLiteral("Sans Serif"));
        font.setPointSizeF(9.0);
    }
    font.setPointSizeF(font.pointSizeF() * fontDpi() / 96);
    QApplication::setFont(font);
    // The program's own fit of every window to the screen, on a screen of the size asked for.
    screenFit = std::make_unique<ScreenFit>([](const QWidget*) { return availableArea(); }, nullptr);
    qApp->installEventFilter(screenFit.get());
    watchdog = std::make_unique<LxTest::ModalWatchdog>(60000);
}

void TestLayoutCheck::cleanupTestCase()
{
    LxTest::closeAllMessageBoxes();
    session.reset();
    watchdog.reset();
}

namespace {

const Opening* openingNamed(const QString& name)
{
    for (const Opening& candidate : openings()) {
        if (name == QLatin1String(candidate.name))
            return &candidate;
    }
    return nullptr;
}

} // namespace

void TestLayoutCheck::windowsShowTheirWholeTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("window");
    for (const char* language : {"pl", "en_US"}) {
        for (int i = 0; i < openings().size(); ++i)
            QTest::addRow("%s, %s", openings().at(i).name, language) << QString::fromLatin1(language) << i;
    }
}

void TestLayoutCheck::windowsShowTheirWholeTexts()
{
    QFETCH(QString, language);
    QFETCH(int, window);
    QVERIFY(sessionFor(language));
    const Opening& opening = openings().at(window);
    const QString name = QString::fromLatin1(opening.name);

    QStringList faults;
    bool inspected = false;
    const Inspect inspect = [&](QWidget* shown) {
        inspected = true;
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QString unframed = waitForFrame(shown);
        QVERIFY2(unframed.isEmpty(), qPrintable(unframed));
        const QRect area = availableArea();
        const auto checkPlace = [&](const QString& tab) {
            const QRect frame = framed(shown);
            if (!area.contains(frame))
                faults << QStringLiteral("%1opens at %2,%3 %4x%5, beyond the screen's %6x%7")
                              .arg(tab.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(tab))
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(area.width())
                              .arg(area.height());
        };
        const auto look = [&](const QString& tab) {
            // Rows built a moment ago are placed once the posted layout requests are done;
            // on a real display a resize also waits for the server's answer.
            (void)QTest::qWaitFor(
                [&] {
                    settle();
                    return layoutFaults(shown, area).isEmpty();
                },
                2000);
            checkPlace(tab);
            for (const QString& fault : layoutFaults(shown, area)) {
                const QString where = tab.isEmpty() ? fault : QStringLiteral("[%1] %2").arg(tab, fault);
                if (!isAllowed(name, where))
                    faults << where;
            }
            if (!shotFolder().isEmpty()) {
                // The check's own tips fade away first.
                QTRY_VERIFY(!QToolTip::isVisible());
                // A tab's page may have resized the window: framed and sized again first.
                (void)waitForFrame(shown);
                const QPixmap shot = picture(shown);
                for (const QString& fault : pictureFaults(shown, shot))
                    faults << (tab.isEmpty() ? fault : QStringLiteral("[%1] %2").arg(tab, fault));
                QVERIFY(shot.save(fileName(name, language, tab)));
            }
        };
        look(QString());
        // Every tab at the window's opening size, each as the user switches to it; tabs
        // inside another tab's page (a tab widget's, or a bare tab bar's such as the
        // centre's machine table has) with the outer tabs turned to them.
        const auto lookAtTabs = [&](QWidget* holder, QTabBar* bar) {
            QList<QPair<QTabWidget*, int>> outer;
            QStringList path;
            for (QWidget* w = holder; w && w != shown; w = w->parentWidget()) {
                QWidget* stack = w->parentWidget();
                auto* around = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
                if (!around || around->indexOf(w) < 0)
                    continue;
                outer.prepend({around, around->currentIndex()});
                around->setCurrentIndex(around->indexOf(w));
                path.prepend(around->tabText(around->indexOf(w)).remove(QLatin1Char('&')));
            }
            const int first = bar->currentIndex();
            for (int i = 0; i < bar->count(); ++i) {
                // The first of inner tabs was seen with its outer page.
                if (i == first && (outer.isEmpty() || i == 0))
                    continue;
                bar->setCurrentIndex(i);
                look((path + QStringList{bar->tabText(i).remove(QLatin1Char('&'))})
                         .join(QStringLiteral(" - ")));
            }
            bar->setCurrentIndex(first);
            for (const auto& around : outer)
                around.first->setCurrentIndex(around.second);
        };
        for (QTabBar* bar : shown->findChildren<QTabBar*>()) {
            auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
            lookAtTabs(tabs ? static_cast<QWidget*>(tabs) : bar, bar);
        }
    };
    opening.open(session->rig, inspect);
    QVERIFY(inspected);
    LxTest::closeAllMessageBoxes();
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 in %2 at %3x%4, %5 dpi:\n  ")
                             .arg(faults.size())
                             .arg(language)
                             .arg(availableArea().width())
                             .arg(availableArea().height())
                             .arg(fontDpi()) +
                         faults.join(QStringLiteral("\n  "))));
}

Session* TestLayoutCheck::sessionFor(const QString& language)
{
    if (!session || session->language != language) {
        session.reset();
        session = std::make_unique<Session>(language);
        if (!session->start())
            session.reset();
    }
    return session.get();
}

void TestLayoutCheck::fieldsOfOneColumnLineUp_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("edge");
    for (const char* language : {"pl", "en_US"}) {
        QTest::addRow("SMTP fields' left edge, %s", language)
            << language << "application settings"
            << QStringList{"securityTypeCombo", "serverEdit", "senderAddressEdit",
                           "timeoutEdit",       "userEdit",   "passwordEdit"}
            << "left";
        // Rows of a label and a box each: the boxes in one column at every font.
        QTest::addRow("check boxes of the basic settings, %s", language)
            << language << "application settings" << QStringList{"runOnBootBox", "checkUpdatesBox"} << "left";
        QTest::addRow("log viewer buttons, %s", language)
            << language << "logging settings"
            << QStringList{"showDataButton", "showEventsButton", "showCompensationButton"}
            << "left and width";
        QTest::addRow("SMTP address fields, %s", language)
            << language << "application settings"
            << QStringList{"senderAddressEdit", "userEdit", "passwordEdit"} << "left and width";
        QTest::addRow("password fields, %s", language)
            << language << "password" << QStringList{"passEdit", "newPassEdit", "newPassRepeatedEdit"}
            << "left and width";
        QTest::addRow("new UPS, %s", language)
            << language << "new ups" << QStringList{"upsModelBox", "communicationInterfaceBox", "upsNameEdit"}
            << "left and width";
        QTest::addRow("computer, %s", language)
            << language << "computer"
            << QStringList{"computerNameEdit", "computerAddressEdit", "passwordEdit", "groupBox"}
            << "left and width";
        QTest::addRow("action buttons of the event editor, %s", language)
            << language << "events"
            << QStringList{"systemCommandConfigurationButton", "sendEmailConfigurationButton",
                           "shutdownSystemConfigurationButton", "outputSocketConfigurationButton"}
            << "left and width";
        // Fields of several widths end where their units begin, a wide unit ("VAC rms") too.
        QTest::addRow("UPS configuration's right column, %s", language)
            << language << "ups configuration"
            << QStringList{"over_temperature_point", "battery_test_time",       "output_frequency_option",
                           "output_voltage_option",  "screen_save_time_option", "input_phase_config_options"}
            << "right";
    }
}

// Fields stacked in one column share their left edge (and their width where they
// should), or their right edge where fields of several widths end at their units.
void TestLayoutCheck::fieldsOfOneColumnLineUp()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    QFETCH(QStringList, fields);
    QFETCH(QString, edge);
    Session* s = sessionFor(language);
    QVERIFY(s);
    const Opening* opening = openingNamed(window);
    QVERIFY(opening);
    QStringList places;
    opening->open(s->rig, [&](QWidget* shown) {
        settle();
        for (const QString& name : fields) {
            QWidget* field = shown->findChild<QWidget*>(name);
            QVERIFY2(field, qPrintable(name));
            if (!field->isVisibleTo(shown))
                continue;
            const int left = field->mapTo(shown, QPoint()).x();
            if (edge == QLatin1String("right"))
                places << QStringLiteral("right x %1").arg(left + field->width());
            else if (edge == QLatin1String("left and width"))
                places << QStringLiteral("x %1, %2 px wide").arg(left).arg(field->width());
            else
                places << QStringLiteral("x %1").arg(left);
        }
    });
    QVERIFY(places.size() >= 2);
    for (int i = 1; i < places.size(); ++i)
        QVERIFY2(places.at(i) == places.first(),
                 qPrintable(QStringLiteral("%1 of %2: ").arg(edge, fields.join(QStringLiteral(", "))) +
                            places.join(QStringLiteral("; "))));
}

void TestLayoutCheck::dialogButtonsStayInSight_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("buttons");
    for (const char* language : {"pl", "en_US"}) {
        QTest::addRow("event definition, %s", language)
            << language << "advanced definition"
            << QStringList{"saveAsNewEventButton", "saveEventButton", "cancelButton"};
        QTest::addRow("output socket editor, %s", language)
            << language << "output socket editor" << QStringList{"buttonBox"};
    }
}

// Save and Cancel are wholly in sight as the window opens, however small the screen.
void TestLayoutCheck::dialogButtonsStayInSight()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    QFETCH(QStringList, buttons);
    Session* s = sessionFor(language);
    QVERIFY(s);
    const Opening* opening = openingNamed(window);
    QVERIFY(opening);
    QStringList hidden;
    opening->open(s->rig, [&](QWidget* shown) {
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        settle();
        for (const QString& name : buttons) {
            QWidget* button = shown->findChild<QWidget*>(name);
            QVERIFY2(button, qPrintable(name));
            const QRect place(button->mapTo(shown, QPoint()), button->size());
            if (!button->isVisible() || button->visibleRegion().boundingRect() != button->rect() ||
                !shown->rect().contains(place))
                hidden << QStringLiteral("%1 at %2,%3 in %4x%5")
                              .arg(name)
                              .arg(place.x())
                              .arg(place.y())
                              .arg(shown->width())
                              .arg(shown->height());
        }
    });
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
}

void TestLayoutCheck::tipExcusesOnlyAReceivedValue_data()
{
    QTest::addColumn<bool>("inList");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fault");
    const QString received = QStringLiteral("Serwerownia, budynek B, piętro 3, szafa 12");
    for (const bool inList : {false, true}) {
        const char* where = inList ? "list item" : "field";
        QTest::addRow("%s, the program's text", where)
            << inList << QStringLiteral("Nazwa i lokalizacja") << true;
        QTest::addRow("%s, the program's text in English", where)
            << inList << QStringLiteral("Name and location") << true;
        // Kept out of the catalogue on purpose, yet no value received.
        QTest::addRow("%s, the program's untranslated text", where)
            << inList << QStringLiteral("Komputery dostępne w systemie Luminorix") << true;
        // Built around ids the service sent where it sent no name: the rest is the program's.
        for (const char* placeholder :
             {"<HOST ID: 3>", "<HOST TYPE: 1 ID: 3>", "<VM ID: 12>", "<HOST ID: 3 - VM ID: 12>",
              "<Action ID 4>", "<INVALID VM ID: HOST ID: -1 - VM ID: -1>",
              "<UNKNOWN VM: HOST ID: 3 - VM ID: 12>", "[MANAGER] <VM ID: 12>"})
            QTest::addRow("%s, %s", where, placeholder) << inList << QString::fromLatin1(placeholder) << true;
        QTest::addRow("%s, a received value", where) << inList << received << false;
        QTest::addRow("%s, a received name of the managing machine", where)
            << inList << QStringLiteral("[MANAGER] ") + received << false;
    }
}

// A text cut short is read in its tip only where it is a value the service sent.
void TestLayoutCheck::tipExcusesOnlyAReceivedValue()
{
    QFETCH(bool, inList);
    QFETCH(QString, text);
    QFETCH(bool, fault);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* shows = nullptr;
    // Where the pointer rests on the text.
    QWidget* under = nullptr;
    QPoint at;
    if (inList) {
        auto* list = new QTreeWidget(&window);
        list->setHeaderHidden(true);
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
        shows = list;
        under = list->viewport();
    } else {
        auto* edit = new QLineEdit(text, &window);
        edit->setReadOnly(true);
        edit->setCursorPosition(0);
        shows = edit;
        under = edit;
    }
    shows->setObjectName(QStringLiteral("shows"));
    shows->setFixedWidth(QFontMetrics(shows->font()).horizontalAdvance(text) / 2);
    layout->addWidget(shows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (auto* list = qobject_cast<QTreeWidget*>(shows))
        at = list->visualItemRect(list->topLevelItem(0)).center();
    else
        at = shows->rect().center();
    // The tip the application gives holds the text whole.
    QCOMPARE(WholeTextTips::cutTextAt(under, at), text);
    const QStringList faults = layoutFaults(&window).filter(QStringLiteral("shows"));
    QVERIFY2(faults.isEmpty() != fault, qPrintable(faults.join(QStringLiteral("; "))));
}

LX_TEST_MAIN(TestLayoutCheck)
#include "tst_layoutcheck.moc"
