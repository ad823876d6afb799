#pragma once

#include "common/event.h"
#include "common/ups.h"

#include <QGroupBox>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class NetworkConfiguration;
namespace Luminorix {
class UpsSocketController;
}
namespace Ui {
class EventEditor;
}

// The right half of "Konfiguracja zdarzeń": the events of the selected group
// and the editor of one of them with its actions. It edits the dialog's
// configuration in place; the dialog says which group is selected and hears
// when an edit opens and closes, since nothing else may change meanwhile.
class EventEditor : public QGroupBox
{
    Q_OBJECT

public:
    EventEditor(const Luminorix::Utils::Ups& ups, NetworkConfiguration& configuration,
                QWidget* parent = nullptr);
    ~EventEditor() override;

    // The power-off editor asks the service through it.
    void setController(Luminorix::UpsSocketController* controller);
    // The group whose events are listed and edited; none empties the list.
    void showGroup(std::optional<int> groupId);
    // The events arrived: an advanced model offers their names.
    void eventsLoaded();
    bool isEditing() const { return editingEvent; }

signals:
    // An edit opened (true) or closed (false).
    void editingChanged(bool on);
    // An event was removed from the list, which no editor shows.
    void eventsChanged();

public slots:
    void addEventButtonClickHandler();
    void removeEventButtonClickHandler();
    void editEventButtonClickHandler();
    void cancelEventButtonClickHandler();
    void saveEventButtonClickHandler();
    void systemCommandConfigurationButtonClickHandler();
    void sendEmailConfigurationButtonClickHandler();
    void shutdownSystemConfigurationButtonClickHandler();
    void outputSocketConfigurationButtonClickHandler();
    void advancedOptionsButtonClickHandler();

private:
    void setTexts();
    void fitColumns();
    void wireButtons();

    void fillEventTypes(const QString& modelName);
    void fillAdvancedEventNames();
    bool isAdvancedEventModel() const;
    bool hasOutputSockets() const;
    // The table that serves this UPS's model.
    const QMap<QString, QStringList>& chosenEventDefinitions() const;
    void collectGroupEvents();
    void refreshEventsTree();
    QStringList eventRowTexts(const Event& event) const;
    void setEventEditorActive(bool on);
    bool groupHasLocalComputer() const;
    // The event open in the editor, looked up afresh: the list may have been
    // replaced since (an events reply, say). Null when none is open or it is gone.
    Event* editedEvent();
    void closeEventEditor();

    // The steps of a save; a refusal is the text to show, empty when there is none.
    QString definitionRefusal(const Event& event, const QString& key, int groupId) const;
    void takeDefinition(Event& event, const QString& key) const;
    void takeActionChoices(Event& event) const;
    QString missingActionRefusal(const Event& event) const;
    QString delayRefusal(const Event& event) const;
    void finishSave(Event& event, int groupId);

    Ui::EventEditor* ui;
    Luminorix::Utils::Ups ups;
    NetworkConfiguration& configuration;
    Luminorix::UpsSocketController* controller = nullptr;
    std::optional<int> group;
    // The rows of the events tree: copies of the selected group's events.
    QVector<Event> groupEvents;
    // Which event the editor has open, by its identity in the configuration;
    // never a pointer, which a replaced list would leave dangling.
    bool editingEvent = false;
    int editedParentId = -1;
    int editedNumber = 0;
    bool isNewEvent = false;
    QStringList savedDefinition;
    QMap<QString, QStringList> defaultEventDefinitions;
    QMap<QString, QStringList> avrEventDefinitions;
    QStringList offeredEventKeys;
};
