// Hostile replies that reach the panel's dialogs and tables, each at growing
// sizes up to the largest a service could send: shown offscreen, every kind
// must take time and memory linear in its size (or less).
#include "cipher/cipherwrappers.h"
#include "common/logpage.h"
#include "common/messageaction.h"
#include "common/sendmailaction.h"
#include "common/syscommandaction.h"
#include "common/ups.h"
#include "eventhistory.h"
#include "hostilekind.h"
#include "hostvmreply.h"
#include "link/framing.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/core/connectionwatchdogs.h"
#include "panel/events/advancedoptionswindow.h"
#include "panel/events/networkconfigurationwindow.h"
#include "panel/events/sendemailwindow.h"
#include "panel/events/syscommandwindow.h"
#include "panel/logs/upseventswindow.h"
#include "panel/logs/upslogswindow.h"
#include "panel/luminorixwindow.h"
#include "panel/servicemessageboxes.h"
#include "panel/ups/upsconfigurationwindow.h"
#include "tests/support/networkrecords.h"
#include "upsconfigurationmap.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>
#include <memory>

namespace {
using Step = HostileKind::Step;
using Input = HostileKind::Input;

// Runs the pending events once, so that what a step showed or changed is laid out and painted
// before the step returns. It returns a null QString, so a step that ends with it reports no
// figure of its own.
QString drawn()
{
    // Without this, the show, layout and paint events queued by the step would run later, outside
    // the step that caused them.
    QApplication::processEvents();
    return QString();
}

// ---- the event editor

Event eventWithMessage(int number, const QString& text)
{
    // The event gets entry and exit conditions on stateNormal and a message action that carries
    // `text`. Its parent id 0 matches the group that LoadedDialog creates with 0.
    Event event;
    event.event_state = QStringLiteral("stateNormal");
    event.expressionIn = QStringLiteral("stateNormal,ON,==,");
    event.expressionOut = QStringLiteral("stateNormal,OFF,==,");
    event.event_number = number;
    event.event_parentId = 0;
    // The event owns the new action through messageAction. The action must exist before its text
    // is set on the next line.
    event.messageAction.reset(new MessageAction);
    event.messageAction->message_text = text;
    return event;
}

// The dialog loaded with `events` in group 0, shown, its group selected.
struct LoadedDialog
{
    // Members are built in declaration order, so the controller and relay exist before the dialog
    // is constructed with the relay. They are destroyed in reverse order, with the dialog first.
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    NetworkConfigurationWindow dialog;

    // The sequence is: wire the dialog to the service, load one group and `events`, give it no
    // computers, show it, then select the first row of networkElementsTree. That tree must have a
    // top-level row for the selection to work.
    explicit LoadedDialog(const QVector<Event>& events) : dialog(ups(), relay)
    {
        // Links the dialog to the controller through the relay before any configuration is loaded
        // into it.
        connectToService(&dialog, &controller, relay);
        dialog.setGroupsFromConfig({group(0, QStringLiteral("Serwerownia"))}); // the group of the events
        dialog.setEventsFromConfig(events);
        // An empty computer list keeps the events as the only sized input.
        dialog.setAllComputers({});
        dialog.show();
        auto* network = dialog.findChild<QTreeWidget*>(QStringLiteral("networkElementsTree"));
        network->setCurrentItem(network->topLevelItem(0));
        // Lets the show and the group selection take effect before the caller picks a row in
        // eventsTree.
        QApplication::processEvents();
    }
    // Static because it runs in the member initializer list, before the object is complete. It
    // gives the dialog a device with id "1" and a model name.
    static Luminorix::Utils::Ups ups()
    {
        Luminorix::Utils::Ups device;
        device.id = QStringLiteral("1");
        device.model_name = QStringLiteral("KitePro_USB");
        return device;
    }
    // findChild returns null when no descendant has the name, and each caller dereferences the
    // result at once. So every name passed here must exist in the dialog.
    template <typename T> T* child(const char* name) { return dialog.findChild<T*>(QLatin1String(name)); }
    // Edit, and how much of the message the editor shows.
    QString edit()
    {
        // Edit acts on the event row the caller selected beforehand.
        child<QPushButton>("editEventButton")->click();
        drawn();
        // characterCount also counts the document's closing paragraph separator. A 1 MiB line of
        // 1,048,576 characters shown whole therefore reports "1048577 shown".
        return QStringLiteral("%1 shown")
            .arg(child<QPlainTextEdit>("messageEdit")->document()->characterCount());
    }
};

// Edit until the editor is drawn (laying out the whole line took 5.6 s at
// 256 KiB and 78 s at 1 MiB).
Input longMessageLine(double mib, const QByteArray&)
{
    // For example, 0.5 MiB gives 524,288 characters. The int cast drops any fraction.
    const int chars = int(mib * (1 << 20));
    // Shared, so the dialog outlives this function inside the step lambdas and is destroyed once
    // the last of them is dropped.
    auto loaded =
        std::make_shared<LoadedDialog>(QVector<Event>{eventWithMessage(1, QString(chars, QLatin1Char('x')))});
    auto* rows = loaded->child<QTreeWidget>("eventsTree");
    // Selects the only event, so the Edit step works on it.
    rows->setCurrentItem(rows->topLevelItem(0));
    // The comma operator in "cancel" clicks first and then returns drawn()'s result.
    return {
        mib,
        {{"edit", [loaded] { return loaded->edit(); }},
         {"cancel", [loaded] { return loaded->child<QPushButton>("cancelEventButton")->click(), drawn(); }}}};
}

// A received text as hostile replies bring it: one line without breaks, or
// ever more lines of one letter (8 MB of them compress into a small frame).
enum class TextShape
{
    // One line of `chars` letters with no break.
    OneLine,
    // "Y\n" repeated chars/2 times: 1 MiB gives 524,288 lines and the same 1,048,576 characters as
    // OneLine.
    ShortLines
};

// Both shapes give the same character count for the same mib, so the two kinds compare at equal
// sizes.
QString hostileText(TextShape shape, double mib)
{
    const int chars = int(mib * (1 << 20));
    return shape == TextShape::OneLine ? QString(chars, QLatin1Char('x'))
                                       : QStringLiteral("Y\n").repeated(chars / 2);
}

// Edit of an event whose message is `shape`, then Save of it untouched.
HostileKind messageKind(const char* name, const char* what, TextShape shape)
{
    // The factory ignores its QByteArray argument and builds a fresh dialog on each call. `shape`
    // is captured by value, so each kind keeps its own.
    return {name, what, "MiB", {1, 2, 4, 8}, [shape](double mib, const QByteArray&) {
                // Built with hostileText, so "edit-lines" loads the event with the ShortLines
                // message.
                auto loaded = std::make_shared<LoadedDialog>(
                    QVector<Event>{eventWithMessage(1, hostileText(shape, mib))});
                auto* rows = loaded->child<QTreeWidget>("eventsTree");
                rows->setCurrentItem(rows->topLevelItem(0));
                return Input{mib,
                             {{"edit", [loaded] { return loaded->edit(); }},
                              {"save", [loaded] {
                                   // Saves the message exactly as Edit loaded it, with no change
                                   // typed. The comma operator returns drawn()'s result.
                                   return loaded->child<QPushButton>("saveEventButton")->click(), drawn();
                               }}}};
            }};
}

// The e-mail action's dialog on a body of `shape`: shown, OK, closed.
HostileKind mailKind(const char* name, const char* what, TextShape shape)
{
    // Each call gets its own action with a fixed subject and a body of `shape` at `mib` MiB.
    return {name, what, "MiB", {1, 2, 4, 8}, [shape](double mib, const QByteArray&) {
                auto action = std::make_shared<SendMailAction>();
                action->subject = QStringLiteral("Zasilanie");
                action->body = hostileText(shape, mib);
                // A shared slot holding a unique_ptr lets "shown" construct the window inside its
                // step and "closed" destroy it there, while both lambdas refer to the same window.
                auto dialog = std::make_shared<std::unique_ptr<SendEmailWindow>>();
                // "ok" dereferences the window that "shown" created, so "shown" must run before it
                // and "closed" only after it.
                return Input{mib,
                             {{"shown",
                               [action, dialog] {
                                   *dialog = std::make_unique<SendEmailWindow>();
                                   (*dialog)->showAction(*action);
                                   (*dialog)->show();
                                   return drawn();
                               }},
                              {"ok",
                               [action, dialog] {
                                   // `back` starts as a copy of the original action and
                                   // writeAction writes the dialog's fields into it. Equal bodies
                                   // mean the text came back whole ("kept"); any difference
                                   // reports "changed".
                                   SendMailAction back = *action;
                                   (*dialog)->writeAction(back);
                                   return back.body == action->body ? QStringLiteral("kept")
                                                                    : QStringLiteral("changed");
                               }},
                              {"closed", [dialog] { return dialog->reset(), drawn(); }}}};
            }};
}

// The system command's dialog on a command line and options of one line each.
Input commandLine(double mib, const QByteArray&)
{
    // Command line and options are the same one-line text of `mib` MiB.
    auto action = std::make_shared<SysCommandAction>();
    action->command_line = hostileText(TextShape::OneLine, mib);
    // QString is implicitly shared, so the options share the line's data until either one changes.
    action->command_options = action->command_line;
    auto dialog = std::make_shared<std::unique_ptr<SysCommandWindow>>();
    return {mib,
            {{"shown",
              [action, dialog] {
                  *dialog = std::make_unique<SysCommandWindow>();
                  (*dialog)->setCommandLine(action->command_line);
                  (*dialog)->setCommandOptions(action->command_options);
                  (*dialog)->show();
                  return drawn();
              }},
             {"ok",
              [action, dialog] {
                  // Reads back only the command line. The options are shown but not compared.
                  return (*dialog)->commandLine() == action->command_line ? QStringLiteral("kept")
                                                                          : QStringLiteral("changed");
              }},
             {"closed", [dialog] { return dialog->reset(), drawn(); }}}};
}

// The service's message (show_message) in its box: shown, then closed unanswered.
HostileKind serviceMessageKind(const char* name, const char* what, TextShape shape)
{
    // The sizes start at 0.25 MiB rather than 1, unlike the other text kinds.
    return {name, what, "MiB", {0.25, 1, 4, 8}, [shape](double mib, const QByteArray&) {
                // The visible 800x600 parent owns the message boxes as children. This is how
                // "closed" finds them again.
                auto parent = std::make_shared<QWidget>();
                parent->resize(800, 600);
                parent->show();
                auto boxes = std::make_shared<ServiceMessageBoxes>(parent.get());
                // The one-message list is built here, before any step runs.
                auto text = std::make_shared<QVector<QString>>(QVector<QString>{hostileText(shape, mib)});
                return Input{mib,
                             {{"shown", [boxes, text] { return boxes->show(*text), drawn(); }},
                              {"closed", [parent, boxes] {
                                   // Closes every message box under the parent, none of them
                                   // answered.
                                   for (QMessageBox* box : parent->findChildren<QMessageBox*>())
                                       box->close();
                                   // Runs deferred deletions now, so any box that deletes itself
                                   // on closing is freed within this step rather than at some
                                   // later event loop pass.
                                   QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                   return drawn();
                               }}}};
            }};
}

// The advanced event definition of a service's event whose condition is ever
// longer: opened (each condition shown and checked) and closed.
Input longDefinition(double mib, const QByteArray&)
{
    // The term is 18 characters; with the "||," separator each further term adds 21.
    const QString term = QStringLiteral("stateNormal,ON,==,");
    // For 1 MiB this gives 1,048,576 / 21 = 49,932 terms. The full condition is then terms × 21 −
    // 3 characters, which fits the reservation below.
    const int terms = int(mib * (1 << 20)) / (term.size() + 3);
    QString condition = term;
    // Reserving once keeps the loop's appends from reallocating the growing string.
    condition.reserve(int(mib * (1 << 20)) + term.size());
    for (int i = 1; i < terms; ++i)
        condition += term + QStringLiteral("||,");
    // A name, then the same long condition in the second and third places.
    auto definition =
        std::make_shared<QStringList>(QStringList{QStringLiteral("Zdarzenie 1"), condition, condition});
    auto dialog = std::make_shared<std::unique_ptr<AdvancedOptionsWindow>>();
    return {mib,
            {{"shown",
              [definition, dialog] {
                  // The device and the window are both created inside the step, so the window's
                  // construction counts as part of "shown".
                  Luminorix::Utils::Ups ups;
                  ups.model_name = QStringLiteral("Harrier33_SNMP");
                  *dialog = std::make_unique<AdvancedOptionsWindow>(ups, *definition, nullptr);
                  (*dialog)->show();
                  return drawn();
              }},
             {"closed", [dialog] { return dialog->reset(), drawn(); }}}};
}

// ---- the device tree

// `count` devices, every tenth a virtual device with three members.
QVector<Luminorix::Utils::Ups> deviceList(int count)
{
    // Ids run from 1 to count. Each device with i divisible by 10 is virtual and lists the next
    // three ids as its members: i=0 (id 1) lists 2, 3 and 4, and i=10 (id 11) lists 12, 13 and 14.
    QVector<Luminorix::Utils::Ups> models;
    for (int i = 0; i < count; ++i) {
        Luminorix::Utils::Ups ups;
        ups.id = QString::number(i + 1);
        if (i % 10 == 0) {
            ups.model_name = QStringLiteral("Virtual_Device");
            ups.phy_ids = QStringList{QString::number(i + 2), QString::number(i + 3), QString::number(i + 4)};
        } else {
            // Every other device has a model and a name of its own.
            ups.model_name = QStringLiteral("KitePro_USB");
            ups.user_defined_name = QStringLiteral("Biuro %1").arg(i);
        }
        models.append(ups);
    }
    return models;
}

// A status list of `count` devices as the service frames it, every one in `status`
// but the device `odd`, in `oddStatus`.
QByteArray statusListFrame(int count, const char* status, int odd = 0, const char* oddStatus = nullptr)
{
    // Builds one <ups> record per id from 1 to count. With the default odd of 0 no id matches, so
    // oddStatus is read only when odd lies in 1..count.
    QByteArray xml = "<ups_current_status_list>";
    for (int id = 1; id <= count; ++id)
        xml += "<ups><id>" + QByteArray::number(id) + "</id><status>" + (id == odd ? oddStatus : status) +
               "</status><connected>1</connected><master>0</master></ups>";
    // Encrypted, then framed, so the controller reads it as it would read a reply from the socket.
    return Luminorix::buildFrame(encryptMessage(xml + "</ups_current_status_list>"));
}

// What the link handed the window, as the reply's step result.
QString reportedChanges(const Luminorix::StatusListChanges& changes)
{
    // Reports either that the link handed over the whole list, or the range of records it found
    // changed.
    return changes.whole ? QStringLiteral("whole list")
                         : QStringLiteral("range %1-%2").arg(changes.from).arg(changes.to);
}

// The status lists of the polls, on the running panel's path: framed replies read
// by the shown window's own controller, which hands the window the list with the
// range of records it found changed. The first list, every device's state changed
// (a site-wide power cut), every one back, then the usual poll: one device.
Input treeStatuses(double tenThousands, const QByteArray&)
{
    // For example, 9.5 gives 95,000 devices.
    const int count = int(tenThousands * 10000);
    auto window = std::make_shared<LuminorixWindow>();
    window->show();
    // Hands the window the device list directly, as the model message would.
    window->upsModelMessageReceived(deviceList(count));
    // Builds and draws the device tree before the status lists arrive.
    drawn();
    // No service is lost here: under callgrind a step outlasts the watchdogs' grace,
    // and a tree turned red would take the next list whole.
    window->findChild<ConnectionWatchdogs*>(QStringLiteral("watchdogs"))->blockSignals(true);
    // The window's own controller, found by object name; it must exist under that name.
    auto* controller = window->findChild<Luminorix::UpsSocketController*>(QStringLiteral("controller"));
    // Shared between the signal's slot and every step, so a step can read what its own list
    // produced.
    auto reported = std::make_shared<Luminorix::StatusListChanges>();
    // With window.get() as context, the connection ends when the window is destroyed.
    QObject::connect(controller, &Luminorix::UpsSocketController::upsCurrentStatusListReceived, window.get(),
                     [reported](const QVector<Luminorix::Utils::currentDeviceStatus>&,
                                Luminorix::StatusListChanges changes) { *reported = changes; });
    // Turns a frame into a step. The step clears `reported` first, so its result shows only what
    // this frame's list caused.
    const auto poll = [window, controller, reported](const QByteArray& frame) {
        return [window, controller, reported, frame] {
            *reported = Luminorix::StatusListChanges();
            // A read-only buffer over the frame stands in for the socket passed to
            // readMessagesFrom.
            QBuffer buffer;
            buffer.setData(frame);
            buffer.open(QIODevice::ReadOnly);
            controller->readMessagesFrom(buffer);
            drawn();
            return reportedChanges(*reported);
        };
    };
    // "back" reuses this frame, so the third list is byte for byte the first. "one" differs from
    // it only in the last device (odd = count).
    const QByteArray first = statusListFrame(count, "on_power_line");
    return {tenThousands,
            {{"first", poll(first)},
             {"changed", poll(statusListFrame(count, "on_battery"))},
             {"back", poll(first)},
             {"one", poll(statusListFrame(count, "on_power_line", count, "on_battery"))}}};
}

// The same line given whole to an editor, as Edit once did: the reason for the mend.
Input wholeLineInAnEditor(double kib, const QByteArray&)
{
    // The editor is shown before any text arrives, so "shown" covers only appending the line and
    // drawing it.
    auto editor = std::make_shared<QPlainTextEdit>();
    editor->show();
    QApplication::processEvents();
    // For example, 128 KiB gives 131,072 characters in one line.
    auto text = std::make_shared<QString>(int(kib * 1024), QLatin1Char('x'));
    return {kib, {{"shown", [editor, text] { return editor->appendPlainText(*text), drawn(); }}}};
}

// Save of a configuration whose events the service would send back in a reply
// over the frame bound: refused after one pass, nothing sent.
Input saveTooLarge(double thousands, const QByteArray&)
{
    QVector<Event> events;
    // The filler is 18 copies of the sentence, which lengthens every message alike.
    const QString filler = QStringLiteral(" Sprawdź stan baterii.").repeated(18);
    for (int i = 1; i <= int(thousands * 1000); ++i)
        events.append(eventWithMessage(i, QStringLiteral("Zasilanie sieciowe wróciło: %1.").arg(i) + filler));
    // The reported size is the serialized events in units of 2^20 bytes, not the event count.
    const double replyMb = double(Luminorix::serializeEvents(events, QStringLiteral("1")).size()) / (1 << 20);
    auto loaded = std::make_shared<LoadedDialog>(events);
    // Releases this function's own reference to the events once the dialog has been loaded.
    events.clear();
    return {replyMb,
            {{"save",
              [loaded] {
                  // If the dialog is still visible after accept(), the save was refused; if it
                  // closed, it is reported as "sent".
                  loaded->dialog.accept();
                  return loaded->dialog.isVisible() ? QStringLiteral("refused") : QStringLiteral("sent");
              }},
             {"answered", [] {
                  // Closes any top-level message box, such as a notice raised by the refusal.
                  for (QWidget* widget : QApplication::topLevelWidgets()) {
                      if (qobject_cast<QMessageBox*>(widget))
                          widget->close();
                  }
                  return drawn();
              }}}};
}

// ---- the virtualization centre's table

std::shared_ptr<VmTableWidget> shownTable()
{
    // Three column headers at 900x600, shown and drawn once before any step.
    auto table = std::make_shared<VmTableWidget>(QStringLiteral("Nazwa hosta/maszyny"),
                                                 QStringLiteral("Stan"), QStringLiteral("Szczegóły"));
    table->resize(900, 600);
    table->show();
    QApplication::processEvents();
    return table;
}

// What the user waits for after a reply: the merge, the table's refresh and the
// drawing that follows, as the virtual machines tab runs them.
QString refreshed(VmTableWidget* table)
{
    // Refresh, then drawing, make up what a poll's reply costs the user.
    table->refreshTable();
    return drawn();
}

// The host list of every poll: first, the same again, then every tenth host new,
// then one host new.
Input hostList(double tenThousands, const QByteArray&)
{
    // ids run from 0 to hosts−1.
    const int hosts = int(tenThousands * 10000);
    auto table = shownTable();
    QList<int> ids;
    for (int host = 0; host < hosts; ++host)
        ids << host;
    // Every tenth entry (index 0, 10, 20, …) gets hosts+i, above any first id. At 12,500 hosts,
    // index 10 becomes 12,510.
    QList<int> changed = ids;
    for (int i = 0; i < changed.size(); i += 10)
        changed[i] = hosts + i;
    QList<int> oneNew = changed;
    // The middle entry becomes 3×hosts, above every id in `changed` (all below 2×hosts). At 12,500
    // hosts, index 6,250 becomes 37,500.
    oneNew[hosts / 2] = 3 * hosts;
    const auto merged = [table](const QList<int>& list) {
        table->setHostList(1, list);
        return refreshed(table.get());
    };
    // "same" repeats the first list unchanged.
    return {tenThousands,
            {{"first", [merged, ids] { return merged(ids); }},
             {"same", [merged, ids] { return merged(ids); }},
             {"changed", [merged, changed] { return merged(changed); }},
             {"one-new", [merged, oneNew] { return merged(oneNew); }}}};
}

// One host's machines, merged and shown as the tab shows a host-VM reply.
Input hostVms(double tenThousands, const QByteArray&)
{
    // Host 0 is listed first, then each step merges its reply. Tick 0, then 1, then 1 again, so
    // "same" repeats "next" exactly.
    const int vms = int(tenThousands * 10000);
    auto table = shownTable();
    table->setHostList(1, {0});
    return {
        tenThousands,
        {{"first",
          [table, vms] { return Bench::mergeHostVmReply(table.get(), 0, vms, 0), refreshed(table.get()); }},
         {"next",
          [table, vms] { return Bench::mergeHostVmReply(table.get(), 0, vms, 1), refreshed(table.get()); }},
         {"same",
          [table, vms] { return Bench::mergeHostVmReply(table.get(), 0, vms, 1), refreshed(table.get()); }}}};
}

// ---- the logs

Input eventHistory(double hundredThousands, const QByteArray&)
{
    // The two histories are built with the second argument 0 and 1, before the window exists.
    const int records = int(hundredThousands * 100000);
    auto first = std::make_shared<QString>(Bench::eventHistory(records, 0));
    auto changed = std::make_shared<QString>(Bench::eventHistory(records, 1));
    auto same = std::make_shared<QString>(*changed);
    // Detach gives `same` its own copy of the data, so it matches `changed` in content but shares
    // no memory with it.
    same->detach();
    auto window = std::make_shared<UpsEventsWindow>();
    window->show();
    QApplication::processEvents();
    return {hundredThousands,
            {{"first", [window, first] { return window->setEvents(*first), drawn(); }},
             {"changed", [window, changed] { return window->setEvents(*changed), drawn(); }},
             {"same", [window, same] { return window->setEvents(*same), drawn(); }}}};
}

// The log type is set before the window is shown.
std::shared_ptr<UpsLogsWindow> shownViewer(const char* type)
{
    auto window = std::make_shared<UpsLogsWindow>();
    window->setLogType(QLatin1String(type));
    window->show();
    QApplication::processEvents();
    return window;
}

// The header holds keys−1 semicolons, so keys empty fields: 6,250 keys gives 6,249 semicolons. It
// is followed by as many empty lines.
Input emptyKeys(double tenThousands, const QByteArray&)
{
    const int keys = int(tenThousands * 10000);
    auto lines = std::make_shared<QStringList>(QStringList{QString(keys - 1, QLatin1Char(';'))});
    for (int i = 0; i < keys; ++i)
        *lines << QString(QLatin1String(""));
    auto window = shownViewer("parameters");
    return {tenThousands,
            {{"decoded",
              [lines] {
                  // Decodes alone, without the window, and reports the page's row count.
                  return QStringLiteral("%1 rows").arg(
                      LogPage::decode(QStringLiteral("parameters"), *lines).rowCount());
              }},
             {"shown", [window, lines] { return window->setLogs(*lines), drawn(); }}}};
}

// The date and time prefix is 19 characters and each code adds at most 3. For 125,000 codes the
// reservation is 375,019.
Input messageCodes(double hundredThousands, const QByteArray&)
{
    const int codes = int(hundredThousands * 100000);
    QString line = QStringLiteral("2025-02-01,12:00:00");
    line.reserve(19 + codes * 3);
    for (int i = 0; i < codes; ++i)
        line += i % 2 ? QStringLiteral(",5") : QStringLiteral(",27");
    auto lines = std::make_shared<QStringList>(QStringList{line});
    // Drops this local reference, so only the list keeps the line's data.
    line.clear();
    line.squeeze();
    auto window = shownViewer("messages");
    return {hundredThousands, {{"shown", [window, lines] { return window->setLogs(*lines), drawn(); }}}};
}

// A header and 100 rows, minutes taken as r % 60 zero-padded to two digits. Row 3 alone carries
// millions × 10^6 sevens as its voltage.
Input longCell(double millions, const QByteArray&)
{
    auto lines = std::make_shared<QStringList>(QStringList{QStringLiteral("date;time;input_voltage")});
    for (int r = 0; r < 100; ++r)
        *lines << QStringLiteral("2025-02-01;12:%1:00;").arg(r % 60, 2, 10, QLatin1Char('0')) +
                      (r == 3 ? QString(int(millions * 1e6), QLatin1Char('7')) : QStringLiteral("230.1"));
    auto window = shownViewer("parameters");
    return {millions,
            {{"shown", [window, lines] { return window->setLogs(*lines), drawn(); }},
             {"scrolled", [window] {
                  QScrollBar* bar =
                      window->findChild<QTableView*>(QStringLiteral("logTable"))->verticalScrollBar();
                  // Moves the log table's vertical bar by one step and draws again.
                  bar->setValue(bar->value() + 1);
                  return drawn();
              }}}};
}

// ---- the UPS configuration dialog

enum class ConfigurationShape
{
    // One key per 24 requested bytes, named "u" plus seven zero-padded digits, each valued "1".
    // 1.25 × 2^20 = 1,310,720 bytes gives 54,613 keys.
    UnknownKeys,
    // snmp_sysname replaced by `bytes` letters.
    LongText,
    // "50" plus bytes/3 copies of ";50": 1,310,720 bytes gives 436,907 choices, all "50".
    ComboChoices,
    // "A" plus bytes/2 copies of ";A": 1,310,720 bytes gives 655,361 choices.
    RadioChoices
};

// About `bytes` of configuration reply, as the link hands it over.
QMap<QString, QString> hostileConfiguration(ConfigurationShape shape, int bytes)
{
    // Starts from a full configuration. QMap::insert replaces the value of a key already present.
    QMap<QString, QString> map = Bench::fullUpsConfiguration();
    switch (shape) {
    case ConfigurationShape::UnknownKeys:
        for (int i = 0; i < bytes / 24; ++i)
            map.insert(QStringLiteral("u%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("1"));
        break;
    case ConfigurationShape::LongText:
        map.insert(QStringLiteral("snmp_sysname"), QString(bytes, QLatin1Char('x')));
        break;
    case ConfigurationShape::ComboChoices:
        map.insert(QStringLiteral("output_frequency_option"),
                   QStringLiteral("50") + QStringLiteral(";50").repeated(bytes / 3));
        break;
    case ConfigurationShape::RadioChoices:
        map.insert(QStringLiteral("controller_mode_option"),
                   QStringLiteral("A") + QStringLiteral(";A").repeated(bytes / 2));
        break;
    }
    return map;
}

// Shown and drawn, then closed: what the closed dialog leaves is the "held" figure.
HostileKind configurationKind(const char* name, const char* what, ConfigurationShape shape)
{
    // Sizes are converted to bytes with a factor of 2^20.
    return {name, what, "MB", {1.25, 2.5, 5, 10}, [shape](double mb, const QByteArray&) {
                // The reply's own map belongs to the link; the dialog's share is what is counted.
                auto map = std::make_shared<QMap<QString, QString>>(
                    hostileConfiguration(shape, int(mb * (1 << 20))));
                auto dialog = std::make_shared<std::unique_ptr<UPSConfigurationWindow>>();
                return Input{mb,
                             {{"shown",
                               [map, dialog] {
                                   // The window is created inside "shown" and given the
                                   // configuration only after show().
                                   Luminorix::Utils::Ups ups;
                                   ups.model_name = QStringLiteral("OspreyRT_SNMP");
                                   *dialog = std::make_unique<UPSConfigurationWindow>(ups);
                                   (*dialog)->show();
                                   (*dialog)->setConfiguration(*map);
                                   return drawn();
                               }},
                              {"closed", [dialog] { return dialog->reset(), drawn(); }}}};
            }};
}

} // namespace

// Each kind carries a name, a description, a unit, its sizes and a factory. Kinds of one shape are
// built in place; kinds sharing a shape come from the helper functions.
QVector<HostileKind> widgetHostileKinds()
{
    return {
        {"edit-line",
         "event editor: Edit of an event whose message is one line without breaks",
         "MiB",
         {0.5, 1, 2, 4},
         longMessageLine},
        messageKind("edit-lines", "event editor: Edit and Save of a message of ever more lines of one letter",
                    TextShape::ShortLines),
        mailKind("mail-line", "e-mail action: a body of one line without breaks", TextShape::OneLine),
        mailKind("mail-lines", "e-mail action: a body of ever more lines of one letter",
                 TextShape::ShortLines),
        {"command-line",
         "system command action: a command line and options of one line each",
         "MiB",
         {1, 2, 4, 8},
         commandLine},
        serviceMessageKind("message-line", "service message (show_message): one line without breaks",
                           TextShape::OneLine),
        serviceMessageKind("message-lines", "service message (show_message): ever more lines of one letter",
                           TextShape::ShortLines),
        {"definition",
         "advanced event definition: conditions of ever more terms",
         "MiB",
         {0.5, 1, 2, 4},
         longDefinition},
        {"tree-statuses",
         "device tree: the status list of 10k to 95k devices through the window's link, each state "
         "changed, back, then one",
         "10k devs",
         {1, 3, 9.5},
         treeStatuses},
        {"whole-line",
         "for comparison, not a path of the panel: the same line given whole to an editor",
         "KiB",
         {16, 32, 64, 128},
         wholeLineInAnEditor},
        {"save-large",
         "event editor: Save of 25k to 100k events, whose reply would exceed the frame bound",
         "reply MB",
         {25, 50, 100},
         saveTooLarge},
        {"host-list",
         "virtualization centre: the host list of every poll, 12.5k to 100k hosts, reply to drawn table",
         "10k hosts",
         {1.25, 2.5, 5, 10},
         hostList},
        {"host-vms",
         "virtualization centre: one host with 3,750 to 30,000 machines, reply to drawn table",
         "10k VMs",
         {0.375, 0.75, 1.5, 3},
         hostVms},
        {"history",
         "event history of 125k to 1M records: opened, a changed value, the same value again",
         "100k recs",
         {1.25, 2.5, 5, 10},
         eventHistory},
        {"empty-keys",
         "parameters page of as many empty keys as empty lines, 6,250 to 50,000",
         "10k keys",
         {0.625, 1.25, 2.5, 5},
         emptyKeys},
        {"codes",
         "messages page of one line of 125k to 1M message codes",
         "100k codes",
         {1.25, 2.5, 5, 10},
         messageCodes},
        {"cell",
         "parameters page of 100 rows, one cell of 625k to 5M characters",
         "M chars",
         {0.625, 1.25, 2.5, 5},
         longCell},
        configurationKind("config-keys", "UPS configuration dialog: keys the catalogue does not know",
                          ConfigurationShape::UnknownKeys),
        configurationKind("config-text", "UPS configuration dialog: one free text as long as the reply",
                          ConfigurationShape::LongText),
        configurationKind("config-combo", "UPS configuration dialog: a choice row of ever more choices",
                          ConfigurationShape::ComboChoices),
        configurationKind("config-radio", "UPS configuration dialog: the radio row of ever more choices",
                          ConfigurationShape::RadioChoices),
    };
}
