/*
 * Edits the events of one group of a NetworkConfiguration through a list of the group's events,
 * with a mark per action, and a panel for choosing the event's kind and its actions. showGroup
 * fills the list. Add or Edit opens the panel on one event, which is then looked up again in the
 * configuration by parent id and number each time it is used. Save runs its refusals in order and
 * then moves the event into the group; Cancel removes a new event or restores an advanced
 * definition. Advanced models name their events through AdvancedOptionsWindow, while other models
 * choose from a fixed translated table.
 */
#include "eventeditor.h"

#include "advancedoptionswindow.h"
#include "common/widgets/messagebox.h"
#include "common/widgets/receivedtext.h"
#include "outputsocketwindow.h"
#include "panel/base/focushandover.h"
#include "panel/base/itemwidth.h"
#include "panel/events/core/eventdefinitions.h"
#include "panel/events/core/networkconfiguration.h"
#include "poweroffvcenteractionswindow.h"
#include "sendemailwindow.h"
#include "syscommandwindow.h"
#include "ui_eventeditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// The editor's texts keep the dialog's translation context, where they always were.
class EventEditorTexts
{
    Q_DECLARE_TR_FUNCTIONS(NetworkConfigurationWindow)
};

namespace {

// The event column's designed width in pixels, which is the least it ever gets.
const int eventColumnWidth = 200;

// The event column holds the longest state name of the language shown, at least
// its designed width.
int eventColumnWidthFor(const QTreeWidget* tree)
{
    // The names of both tables are measured, whichever one the model uses, so the width does not
    // depend on the model.
    QStringList names;
    for (const QVector<EventDefinition>* table :
         {&defaultEventDefinitionTable(), &avrEventDefinitionTable()}) {
        for (const EventDefinition& row : *table)
            names << EventEditorTexts::tr(row.name);
    }
    // E.g. a widest name of 230 gives 230, while a widest name of 150 keeps 200.
    return qMax(eventColumnWidth, widestItemWidth(tree, names));
}

// Each key maps to three texts: the translated name, the entry expression and the exit expression.
// takeDefinition relies on that size. A repeated key keeps its last row.
QMap<QString, QStringList> translatedTable(const QVector<EventDefinition>& rows)
{
    QMap<QString, QStringList> table;
    for (const EventDefinition& row : rows) {
        table.insert(QLatin1String(row.key), {EventEditorTexts::tr(row.name), QLatin1String(row.expressionIn),
                                              QLatin1String(row.expressionOut)});
    }
    return table;
}

void appendActionMark(QStringList& texts, bool present)
{
    // One cell per action column: "*" if the event has the action, empty if not.
    texts << (present ? QStringLiteral("*") : QString());
}
} // namespace

EventEditor::EventEditor(const Luminorix::Utils::Ups& ups, NetworkConfiguration& configuration,
                         QWidget* parent)
    : QGroupBox(parent), ui(new Ui::EventEditor), ups(ups), configuration(configuration)
{
    ui->setupUi(this);
    // Disabled once its children exist: a group disabled first leaves each child
    // a nameless object to a screen reader.
    ui->eventConfigurationGroup->setEnabled(false);
    setTexts();
    fitColumns();
    wireButtons();

    // The tables must exist before fillEventTypes reads them through chosenEventDefinitions.
    defaultEventDefinitions = translatedTable(defaultEventDefinitionTable());
    avrEventDefinitions = translatedTable(avrEventDefinitionTable());
    fillEventTypes(ups.model_name);
    ui->advancedConfigurationButton->setVisible(isAdvancedEventModel());
    // Without sockets, the socket action is hidden here, and fitColumns has already dropped its
    // column.
    if (!hasOutputSockets()) {
        ui->outputSocketBox->hide();
        ui->outputSocketConfigurationButton->hide();
    }
}

EventEditor::~EventEditor()
{
    delete ui;
}

void EventEditor::setTexts()
{
    setTitle(EventEditorTexts::tr("Konfiguracja zdarzeń"));
    ui->label->setText(EventEditorTexts::tr("<html><head/><body><p><span style=\" font-weight:600; "
                                            "color:#59595b;\">Zdarzenie</span></p></body></html>"));
    ui->eventsTree->headerItem()->setText(0, EventEditorTexts::tr("Zdarzenie"));
    ui->addEventButton->setText(EventEditorTexts::tr("Dodaj"));
    ui->editEventButton->setText(EventEditorTexts::tr("Edytuj"));
    ui->removeEventButton->setText(EventEditorTexts::tr("Usuń"));
    ui->saveEventButton->setText(EventEditorTexts::tr("Zapisz"));
    ui->cancelEventButton->setText(EventEditorTexts::tr("Anuluj"));
    ui->advancedConfigurationButton->setText(EventEditorTexts::tr("Zaawansowane"));
    ui->showMessageBox->setText(EventEditorTexts::tr("Wyświetl komunikat"));
    ui->systemCommandBox->setText(EventEditorTexts::tr("Polecenie systemowe"));
    ui->sendEmailBox->setText(EventEditorTexts::tr("Wyślij e-mail"));
    ui->shutdownSystemBox->setText(
        EventEditorTexts::tr("Zamknij system / wykonaj akcje centrum wirtualizacji"));
    ui->outputSocketBox->setText(EventEditorTexts::tr("Gniazdo sterowalne"));
    for (QPushButton* button : {ui->systemCommandConfigurationButton, ui->sendEmailConfigurationButton,
                                ui->shutdownSystemConfigurationButton, ui->outputSocketConfigurationButton})
        button->setText(EventEditorTexts::tr("Konfiguruj"));
    // Neither has a label of its own: the event list stands under its heading, the
    // message under the box that turns it on.
    ui->workModeBox->setAccessibleName(EventEditorTexts::tr("Zdarzenie"));
    ui->messageEdit->setAccessibleName(ui->showMessageBox->text());
    // The list's own heading is hidden under the row of pictures: a screen reader
    // reads the columns by it, so each carries the name of its action.
    const QList<QCheckBox*> actions{ui->showMessageBox, ui->systemCommandBox, ui->sendEmailBox,
                                    ui->shutdownSystemBox, ui->outputSocketBox};
    // Header column n (1 to 5) takes the text of the nth action box, which is the order in which
    // eventRowTexts appends its marks.
    for (int column = 1; column <= actions.size(); ++column)
        ui->eventsTree->headerItem()->setText(column, actions.at(column - 1)->text());
}

void EventEditor::fitColumns()
{
    const bool sockets = hasOutputSockets();
    // Headings are 40 pixels wide with sockets and 50 without, so five or four of them take the
    // same 200 pixels.
    const int actionWidth = sockets ? 40 : 50;
    ui->eventsTree->setColumnCount(sockets ? 6 : 5);
    if (!sockets)
        ui->outputSocketActionLabel->hide();
    const int eventWidth = eventColumnWidthFor(ui->eventsTree);
    ui->eventsTree->setColumnWidth(0, eventWidth);
    // The last action column is not sized here.
    for (int column = 1; column <= (sockets ? 4 : 3); ++column)
        ui->eventsTree->setColumnWidth(column, actionWidth);
    // The heading row stands over the event list's columns.
    ui->label->setFixedWidth(eventWidth);
    // Each heading above an action column gets that column's width, so the row of pictures lines
    // up.
    for (QLabel* heading : {ui->showMessageLabel, ui->systemCommandLabel, ui->sendMailButton,
                            ui->powerOffLabel, ui->outputSocketActionLabel})
        heading->setFixedWidth(actionWidth);
    // The four "Konfiguruj" buttons keep one width, however long their box's text is.
    for (QPushButton* button : {ui->systemCommandConfigurationButton, ui->sendEmailConfigurationButton,
                                ui->shutdownSystemConfigurationButton, ui->outputSocketConfigurationButton})
        button->setSizePolicy(QSizePolicy::Fixed, button->sizePolicy().verticalPolicy());
    ui->horizontalLayout_6->setSpacing(0);
    // The trailing stretch keeps the headings packed to the left, over their columns.
    ui->horizontalLayout_6->addStretch();
}

void EventEditor::wireButtons()
{
    connect(ui->addEventButton, &QPushButton::clicked, this, &EventEditor::addEventButtonClickHandler);
    connect(ui->editEventButton, &QPushButton::clicked, this, &EventEditor::editEventButtonClickHandler);
    connect(ui->removeEventButton, &QPushButton::clicked, this, &EventEditor::removeEventButtonClickHandler);
    connect(ui->saveEventButton, &QPushButton::clicked, this, &EventEditor::saveEventButtonClickHandler);
    connect(ui->cancelEventButton, &QPushButton::clicked, this, &EventEditor::cancelEventButtonClickHandler);
    connect(ui->advancedConfigurationButton, &QPushButton::clicked, this,
            &EventEditor::advancedOptionsButtonClickHandler);
    // The message text is editable only while its box is checked.
    connect(ui->showMessageBox, &QCheckBox::toggled, ui->messageEdit, &QWidget::setEnabled);
    // Each action's box turns its "Konfiguruj" on and off.
    const QList<QPair<QCheckBox*, QPushButton*>> actionRows = {
        {ui->systemCommandBox, ui->systemCommandConfigurationButton},
        {ui->sendEmailBox, ui->sendEmailConfigurationButton},
        {ui->shutdownSystemBox, ui->shutdownSystemConfigurationButton},
        {ui->outputSocketBox, ui->outputSocketConfigurationButton}};
    for (const auto& row : actionRows)
        connect(row.first, &QCheckBox::toggled, row.second, &QWidget::setEnabled);
    connect(ui->systemCommandConfigurationButton, &QPushButton::clicked, this,
            &EventEditor::systemCommandConfigurationButtonClickHandler);
    connect(ui->sendEmailConfigurationButton, &QPushButton::clicked, this,
            &EventEditor::sendEmailConfigurationButtonClickHandler);
    connect(ui->shutdownSystemConfigurationButton, &QPushButton::clicked, this,
            &EventEditor::shutdownSystemConfigurationButtonClickHandler);
    connect(ui->outputSocketConfigurationButton, &QPushButton::clicked, this,
            &EventEditor::outputSocketConfigurationButtonClickHandler);
}

void EventEditor::setController(Luminorix::UpsSocketController* socketController)
{
    // Used only by the shutdown dialog; it stays null until set.
    controller = socketController;
}

void EventEditor::showGroup(std::optional<int> groupId)
{
    // A group turns the list buttons on; no group leaves them as they are and empties the list.
    group = groupId;
    if (group) {
        for (QPushButton* button : {ui->addEventButton, ui->editEventButton, ui->removeEventButton})
            button->setEnabled(true);
    }
    collectGroupEvents();
    refreshEventsTree();
}

void EventEditor::eventsLoaded()
{
    // Advanced event names come from the configuration, so the combo can only be filled once the
    // events are loaded.
    if (isAdvancedEventModel())
        fillAdvancedEventNames();
}

// ---- the event list of the selected group

bool EventEditor::hasOutputSockets() const
{
    return ups.output_socket1 || ups.output_socket2;
}

bool EventEditor::isAdvancedEventModel() const
{
    return ::isAdvancedEventModel(ups.model_name);
}

const QMap<QString, QStringList>& EventEditor::chosenEventDefinitions() const
{
    // AVR models use their own table; every other model uses the default one.
    return usesAvrEventDefinitions(ups.model_name) ? avrEventDefinitions : defaultEventDefinitions;
}

void EventEditor::fillEventTypes(const QString& modelName)
{
    ui->workModeBox->clear();
    // Each offered key becomes an entry with its translated name as text and the key as data,
    // which save reads back; a key the table lacks shows as itself.
    offeredEventKeys = offeredEventKeysForModel(modelName);
    const QMap<QString, QStringList>& table = chosenEventDefinitions();
    for (const QString& key : qAsConst(offeredEventKeys))
        ui->workModeBox->addItem(table.value(key, {key}).first(), key);
}

void EventEditor::fillAdvancedEventNames()
{
    ui->workModeBox->clear();
    // Text and data are both the event's name, so findText in edit and currentData in save both
    // see it.
    for (const Event& event : configuration.events())
        ui->workModeBox->addItem(event.event_state, event.event_state);
    // Before the first definition there is nothing to choose: the list says where one is made.
    const bool none = ui->workModeBox->count() == 0;
    ui->workModeBox->setEnabled(!none);
    ui->workModeBox->setPlaceholderText(none ? EventEditorTexts::tr("Brak zdefiniowanych zdarzeń")
                                             : QString());
    ui->workModeBox->setToolTip(
        none ? EventEditorTexts::tr("Zdarzenie definiuje się przyciskiem „Zaawansowane”.") : QString());
}

void EventEditor::collectGroupEvents()
{
    // A copy of the group's events; empty when no group is selected.
    groupEvents = group ? configuration.groupEvents(*group) : QVector<Event>();
}

void EventEditor::refreshEventsTree()
{
    ui->eventsTree->clear();
    QList<QTreeWidgetItem*> rows;
    for (const Event& event : qAsConst(groupEvents))
        rows.append(new QTreeWidgetItem(eventRowTexts(event)));
    ui->eventsTree->addTopLevelItems(rows);
}

QStringList EventEditor::eventRowTexts(const Event& event) const
{
    QStringList texts;
    // A key the table lacks shows as itself.
    texts << (isAdvancedEventModel()
                  ? event.event_state
                  : chosenEventDefinitions().value(event.event_state, {event.event_state}).first());
    appendActionMark(texts, !event.messageAction.isNull());
    appendActionMark(texts, !event.sysCommandAction.isNull());
    appendActionMark(texts, !event.sendMailAction.isNull());
    appendActionMark(texts, !event.powerOffAction.isNull());
    if (hasOutputSockets())
        appendActionMark(texts, !event.outputSocketAction.isNull());
    return texts;
}

// ---- the editor

bool EventEditor::groupHasLocalComputer() const
{
    return group && configuration.groupHasLocalComputer(*group);
}

Event* EventEditor::editedEvent()
{
    // Looked up anew on each call, because the configuration's list can be replaced while editing;
    // it is null when not editing or when the event is gone.
    return editingEvent ? configuration.event(editedParentId, editedNumber) : nullptr;
}

void EventEditor::setEventEditorActive(bool on)
{
    const FocusHandOver handOver(this);
    // Turning on opens the panel and Save/Cancel and closes the list and its buttons; turning off
    // does the reverse.
    for (QWidget* w :
         {static_cast<QWidget*>(ui->eventConfigurationGroup), static_cast<QWidget*>(ui->saveEventButton),
          static_cast<QWidget*>(ui->cancelEventButton)})
        w->setEnabled(on);
    for (QWidget* w : {ui->addEventButton, ui->editEventButton, ui->removeEventButton})
        w->setEnabled(!on);
    ui->eventsTree->setEnabled(!on);
    emit editingChanged(on);
    if (on) {
        // The e-mail and socket actions are offered only for a group that has a local computer.
        const bool local = groupHasLocalComputer();
        ui->sendEmailBox->setEnabled(local);
        ui->outputSocketBox->setEnabled(local);
        handOver.to(ui->workModeBox);
        return;
    }
    handOver.to(ui->eventsTree);
    // Closing empties the message and unchecks every box, whose toggled signals also disable the
    // matching fields.
    ReceivedText::show(ui->messageEdit, QString());
    for (QCheckBox* box : {ui->showMessageBox, ui->systemCommandBox, ui->sendEmailBox, ui->shutdownSystemBox,
                           ui->outputSocketBox})
        box->setChecked(false);
}

void EventEditor::closeEventEditor()
{
    // With editingEvent false, editedEvent returns null from here on, whatever id and number are
    // still stored.
    setEventEditorActive(false);
    editingEvent = false;
    isNewEvent = false;
}

void EventEditor::addEventButtonClickHandler()
{
    // One event at a time: a second one would leave the first without a group.
    if (editingEvent)
        return;
    if (!group) {
        showMessageBox(EventEditorTexts::tr("Uwaga!"),
                       EventEditorTexts::tr("Wybierz grupę do której chcesz dodać zdarzenie"));
        return;
    }
    setEventEditorActive(true);
    ui->eventsTree->clearSelection();
    editingEvent = true;
    // The new event exists in the configuration at once, under parent -1, so it stays out of every
    // group's list until finishSave gives it a group.
    editedNumber = configuration.addEvent();
    editedParentId = -1; // no group until it is saved
    isNewEvent = true;
    for (QCheckBox* box : {ui->showMessageBox, ui->systemCommandBox, ui->sendEmailBox, ui->shutdownSystemBox,
                           ui->outputSocketBox})
        box->setChecked(false);
    // Unchecking fires no toggled signal for a box that is already off, so the fields are disabled
    // here as well.
    for (QWidget* w :
         {static_cast<QWidget*>(ui->messageEdit), static_cast<QWidget*>(ui->systemCommandConfigurationButton),
          static_cast<QWidget*>(ui->sendEmailConfigurationButton),
          static_cast<QWidget*>(ui->shutdownSystemConfigurationButton),
          static_cast<QWidget*>(ui->outputSocketConfigurationButton)})
        w->setEnabled(false);
}

void EventEditor::editEventButtonClickHandler()
{
    // With no current item, the index is -1 and the warning is shown.
    const int row = ui->eventsTree->indexOfTopLevelItem(ui->eventsTree->currentItem());
    if (row < 0 || row >= groupEvents.size()) {
        showMessageBox(EventEditorTexts::tr("Uwaga!"), EventEditorTexts::tr("Wybierz zdarzenie"));
        return;
    }
    const Event& shown = groupEvents.at(row);
    // groupEvents holds copies, so the event is located again in the configuration by parent id
    // and number; a missing one ends the handler without a message.
    const int index = configuration.eventIndex(shown.event_parentId, shown.event_number);
    if (index < 0)
        return;
    const Event& event = configuration.events().at(index);
    editingEvent = true;
    editedParentId = event.event_parentId;
    editedNumber = event.event_number;
    isNewEvent = false;
    setEventEditorActive(true);

    // An advanced event is found by its name as text and any other by its key as data; when
    // nothing matches, the combo keeps its current choice.
    const int entry = isAdvancedEventModel() ? ui->workModeBox->findText(event.event_state)
                                             : ui->workModeBox->findData(event.event_state);
    if (entry >= 0)
        ui->workModeBox->setCurrentIndex(entry);

    // Shown bounded; untouched, the stored text goes back as it came.
    ReceivedText::show(ui->messageEdit, event.messageAction ? event.messageAction->message_text : QString());
    if (event.messageAction) {
        ui->showMessageBox->setChecked(true);
        ui->messageEdit->setEnabled(true);
    } else {
        ui->messageEdit->setEnabled(false);
    }
    const QList<QPair<QCheckBox*, QPushButton*>> actionRows = {
        {ui->systemCommandBox, ui->systemCommandConfigurationButton},
        {ui->sendEmailBox, ui->sendEmailConfigurationButton},
        {ui->shutdownSystemBox, ui->shutdownSystemConfigurationButton},
        {ui->outputSocketBox, ui->outputSocketConfigurationButton}};
    const QList<bool> present = {!event.sysCommandAction.isNull(), !event.sendMailAction.isNull(),
                                 !event.powerOffAction.isNull(), !event.outputSocketAction.isNull()};
    // Each box and its Konfiguruj button follow whether the event holds that action.
    for (int i = 0; i < actionRows.size(); ++i) {
        actionRows.at(i).first->setChecked(present.at(i));
        actionRows.at(i).second->setEnabled(present.at(i));
    }
}

void EventEditor::removeEventButtonClickHandler()
{
    const int row = ui->eventsTree->indexOfTopLevelItem(ui->eventsTree->currentItem());
    if (row < 0 || row >= groupEvents.size()) {
        showMessageBox(EventEditorTexts::tr("Uwaga!"), EventEditorTexts::tr("Wybierz zdarzenie"));
        return;
    }
    // The event is removed by parent id and number, and the list is then rebuilt from the
    // configuration.
    configuration.removeEvent(groupEvents.at(row).event_parentId, groupEvents.at(row).event_number);
    collectGroupEvents();
    refreshEventsTree();
    emit eventsChanged();
}

void EventEditor::cancelEventButtonClickHandler()
{
    setEventEditorActive(false);
    // A new event still has parent -1 and is removed. An existing advanced event gets back the
    // definition saved when the Advanced dialog opened, but only if it had all three parts.
    if (isNewEvent)
        configuration.removeEvent(editedParentId, editedNumber);
    else if (isAdvancedEventModel() && savedDefinition.size() == 3) {
        if (Event* event = editedEvent()) {
            event->event_state = savedDefinition.at(0);
            event->expressionIn = savedDefinition.at(1);
            event->expressionOut = savedDefinition.at(2);
        }
    }
    // savedDefinition is cleared, so a later cancel has nothing from this edit to restore.
    if (isAdvancedEventModel()) {
        savedDefinition.clear();
        fillAdvancedEventNames();
    }
    // A failed save may have dropped actions of the event: show what it holds.
    collectGroupEvents();
    refreshEventsTree();
    closeEventEditor();
}

// A refusal shows its message and leaves the editor open, with what the steps
// before it took into the event.
void EventEditor::saveEventButtonClickHandler()
{
    // The checks run in order: definition and duplicates before anything is written to the event,
    // then missing actions, then delays. Only when all of them pass is the event put into the
    // group.
    Event* event = editedEvent();
    if (!event || !group) {
        // The event went with a replaced list, or no group is selected to save it to.
        cancelEventButtonClickHandler();
        return;
    }
    const QString key = ui->workModeBox->currentData().toString();
    QString refusal = definitionRefusal(*event, key, *group);
    if (refusal.isEmpty()) {
        takeDefinition(*event, key);
        takeActionChoices(*event);
        refusal = missingActionRefusal(*event);
    }
    if (refusal.isEmpty())
        refusal = delayRefusal(*event);
    if (!refusal.isEmpty()) {
        showMessageBox(EventEditorTexts::tr("Uwaga!"), refusal);
        return;
    }
    finishSave(*event, *group);
}

// A nameless advanced event (the service would store one that never starts),
// or a second event of one kind: in the group, or anywhere for an advanced model.
QString EventEditor::definitionRefusal(const Event& event, const QString& key, int groupId) const
{
    const bool advanced = isAdvancedEventModel();
    if (advanced && (event.event_state.isEmpty() || event.expressionIn.isEmpty()))
        return EventEditorTexts::tr("Zdarzenie nie ma definicji.") + QLatin1Char('\n') +
               EventEditorTexts::tr("Wybierz przycisk „Zaawansowane”.");
    for (const Event& other : configuration.events()) {
        // The event itself is skipped by address, since it lives in the same list. For an advanced
        // model a name used in any group is refused; otherwise only one in the same group is, e.g.
        // a kind already used in group 2 blocks group 2 but not group 3.
        if (&other != &event && other.event_state == key && (advanced || other.event_parentId == groupId))
            return EventEditorTexts::tr("Konfiguracja zawiera już zdarzenie ") +
                   ui->workModeBox->currentText();
    }
    return QString();
}

// An advanced model keeps what its definition dialog set.
void EventEditor::takeDefinition(Event& event, const QString& key) const
{
    if (isAdvancedEventModel())
        return;
    event.event_state = key;
    // An unknown key gives an empty row, and the event keeps its expressions.
    const QStringList row = chosenEventDefinitions().value(key);
    if (row.size() == 3) {
        event.expressionIn = row.at(1);
        event.expressionOut = row.at(2);
    }
}

// The message from its box; an action whose box is off is dropped.
void EventEditor::takeActionChoices(Event& event) const
{
    if (ui->showMessageBox->isChecked()) {
        // The message action is created here if missing; the other actions are only dropped here,
        // since they are created by their dialogs.
        if (!event.messageAction)
            event.messageAction.reset(new MessageAction);
        event.messageAction->message_text = ReceivedText::of(ui->messageEdit);
    } else {
        event.messageAction.reset();
    }
    if (!ui->systemCommandBox->isChecked())
        event.sysCommandAction.reset();
    if (!ui->sendEmailBox->isChecked())
        event.sendMailAction.reset();
    if (!ui->shutdownSystemBox->isChecked())
        event.powerOffAction.reset();
    if (!ui->outputSocketBox->isChecked())
        event.outputSocketAction.reset();
}

// A checked action that was never configured.
QString EventEditor::missingActionRefusal(const Event& event) const
{
    const QString configure = QLatin1Char('\n') + EventEditorTexts::tr("Wybierz przycisk „Konfiguruj”.");
    if (ui->shutdownSystemBox->isChecked() && !event.powerOffAction)
        return EventEditorTexts::tr("Nie zostały ustawione parametry zamknięcia systemu.") + configure;
    if (ui->systemCommandBox->isChecked() && !event.sysCommandAction)
        return EventEditorTexts::tr("Nie zostały ustawione parametry polecenia systemowego.") + configure;
    if (ui->sendEmailBox->isChecked() && !event.sendMailAction)
        return EventEditorTexts::tr("Nie zostały ustawione parametry wysyłania e-maili.") + configure;
    // By the UPS's sockets, not isVisible(): that holds only once the dialog is shown.
    if (hasOutputSockets() && ui->outputSocketBox->isChecked() && !event.outputSocketAction)
        return EventEditorTexts::tr("Nie zostały ustawione parametry gniazda sterowalnego.") + configure;
    return QString();
}

// What would come only after the system is shut down never comes.
QString EventEditor::delayRefusal(const Event& event) const
{
    if (!event.powerOffAction)
        return QString();
    // Equal delays are refused too: with shutdown at 60, a command at 60 is refused and one at 59
    // passes.
    const int shutdownDelay = event.powerOffAction->delay_time;
    const QString invalid = EventEditorTexts::tr("Nieprawidłowa konfiguracja.") + QLatin1Char('\n');
    if (event.sysCommandAction && event.sysCommandAction->delay_time >= shutdownDelay)
        return invalid +
               EventEditorTexts::tr("Opóźnienie wykonania polecenia systemowego jest większe od opóźnienia "
                                    "zamknięcia systemu.") +
               QLatin1Char('\n') + EventEditorTexts::tr("Polecenie systemowe nie zostanie wykonane.");
    const OutputSocketControlAction* sockets = event.outputSocketAction.data();
    // A socket's delay counts only when that socket is configured.
    if (sockets && ((sockets->first_sock_conf && sockets->first_sock_delay >= shutdownDelay) ||
                    (sockets->second_sock_conf && sockets->second_sock_delay >= shutdownDelay)))
        return invalid +
               EventEditorTexts::tr("Opóźnienie włączenia/wyłączenia gniazda sterowalnego jest większe od "
                                    "opóźnienia zamknięcia systemu.") +
               QLatin1Char('\n') +
               EventEditorTexts::tr("Polecenie dla gniazda sterowalnego nie zostanie wykonane.");
    return QString();
}

void EventEditor::finishSave(Event& event, int groupId)
{
    // Assigning the group makes the event appear in the group's list; editedParentId follows so
    // that editedEvent still finds the event until the panel closes.
    event.event_parentId = groupId;
    editedParentId = groupId;
    collectGroupEvents();
    refreshEventsTree();
    if (isAdvancedEventModel()) {
        fillAdvancedEventNames();
        // Cleared so that a later cancel no longer restores the saved definition.
        savedDefinition.clear();
    }
    closeEventEditor();
}

// Each action dialog edits the caller's own handle on the action; the result
// goes to the edited event as it is found after the dialog, if it is still there.
void EventEditor::systemCommandConfigurationButtonClickHandler()
{
    Event* event = editedEvent();
    if (!event)
        return;
    // The dialog works on a copy of the handle, and a false result leaves the event untouched. The
    // command dialog's flag is on only for a group with a local computer on a UPS that supports
    // shutdown.
    QSharedPointer<SysCommandAction> action = event->sysCommandAction;
    if (!SysCommandWindow::editAction(action, groupHasLocalComputer() && ups.ups_shutdown_supported))
        return;
    if ((event = editedEvent()))
        event->sysCommandAction = action;
}

void EventEditor::sendEmailConfigurationButtonClickHandler()
{
    Event* event = editedEvent();
    if (!event)
        return;
    QSharedPointer<SendMailAction> action = event->sendMailAction;
    if (!SendEmailWindow::editAction(action))
        return;
    if ((event = editedEvent()))
        event->sendMailAction = action;
}

void EventEditor::shutdownSystemConfigurationButtonClickHandler()
{
    Event* event = editedEvent();
    if (!event)
        return;
    QSharedPointer<PowerOffAction> action = event->powerOffAction;
    // The shutdown dialog also gets the controller and this window.
    if (!PowerOffVCenterActionsWindow::editAction(action, controller, window(), groupHasLocalComputer(),
                                                  ups.ups_shutdown_supported))
        return;
    if ((event = editedEvent()))
        event->powerOffAction = action;
}

void EventEditor::outputSocketConfigurationButtonClickHandler()
{
    Event* event = editedEvent();
    if (!event)
        return;
    QSharedPointer<OutputSocketControlAction> action = event->outputSocketAction;
    // The socket dialog is told which of the UPS's two sockets exist.
    if (!OutputSocketWindow::editAction(action, ups.output_socket1, ups.output_socket2))
        return;
    if ((event = editedEvent()))
        event->outputSocketAction = action;
}

void EventEditor::advancedOptionsButtonClickHandler()
{
    const QString current = ui->workModeBox->currentText();
    const QString numbered = EventEditorTexts::tr("Zdarzenie ");
    QStringList definition;
    int next = 1;
    // Collects the definition stored under the combo's current name and counts up to the next free
    // number, e.g. events named "Zdarzenie 1" and then "Zdarzenie 2" give 3.
    for (const Event& event : configuration.events()) {
        if (event.event_state == current)
            definition << event.event_state << event.expressionIn << event.expressionOut;
        if (event.event_state == numbered + QString::number(next))
            ++next;
    }
    // Kept so that Cancel can restore the event's definition as it was before this dialog.
    savedDefinition = definition;
    if (isNewEvent) {
        const QString proposed = numbered + QString::number(next);
        // A new event takes the proposed name; if the current name had a definition, its
        // expressions are kept as a starting point, e.g. ["Zdarzenie 3", in, out].
        if (definition.size() < 2)
            definition.append(proposed);
        else
            definition[0] = proposed;
    }
    AdvancedOptionsWindow dialog(ups, definition, &configuration.events());
    // A new event is saved as new only, an existing one under its name only.
    dialog.disableSaveButton(!isNewEvent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList made = dialog.eventDefinition();
    // A definition without exactly three parts is ignored.
    if (made.size() != 3)
        return;
    // The definition is written only if the edited event still exists after the modal dialog.
    if (Event* event = editedEvent()) {
        event->event_state = made.at(0);
        event->expressionIn = made.at(1);
        event->expressionOut = made.at(2);
    }
    fillAdvancedEventNames();
    // The combo is refilled so it holds the new name and is then set to it; a name that is not
    // found clears the choice.
    ui->workModeBox->setCurrentIndex(ui->workModeBox->findText(made.at(0)));
}
