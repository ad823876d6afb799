#pragma once

#include "common/computer.h"
#include "common/event.h"
#include "common/group.h"
#include "common/ups.h"
#include "networkitemcolumns.h"
#include "panel/base/dialogsession.h"
#include "panel/events/core/discoveryplan.h"
#include "panel/events/core/networkconfiguration.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class AnswerWait;
class ComputerConfigurationWindow;
class DialogRelay;
class DiscoverWindow;
class EventEditor;
class PasswordChangeWindow;
class QTreeWidgetItem;
namespace Luminorix {
class UpsSocketController;
}
namespace Ui {
class NetworkConfigurationWindow;
}

// "Konfiguracja zdarzeń" for one UPS: on the left the networked computers of
// the installation and the groups of this UPS, on the right the events of the
// selected group. Everything is edited in local copies and sent on OK, except
// the removal of a computer, which the service hears at once.
class NetworkConfigurationWindow : public QDialog, public NetworkItemColumns
{
    Q_OBJECT

public:
    NetworkConfigurationWindow(const Luminorix::Utils::Ups& ups, const DialogRelay& relay,
                               QWidget* parent = nullptr);
    ~NetworkConfigurationWindow() override;

    void setSocketController(Luminorix::UpsSocketController* controller);
    // Asks the service for the groups, events and computers of `upsId` and
    // waits 10 s for all three, and past that as long as the link awaits them;
    // lost with the connection, they are asked for again once it is back.
    void requestNetworkConfiguration(QString upsId);
    // Nothing loaded yet: asks for its device's lists once more.
    void askAgainIfUnloaded();
    // Where the discovery dialog sends its datagram instead of the machine's
    // own interfaces and port 12322 (a test listens on loopback).
    void setDiscoveryTargets(const QList<DiscoveryInterface>& interfaces, quint16 port);

    static bool isLocalAddress(const QString& address)
    {
        return NetworkConfiguration::isLocalAddress(address);
    }
    static bool isDefaultGroupName(const QString& text)
    {
        return NetworkConfiguration::isDefaultGroupName(text);
    }

public slots:
    void accept() override;
    void reject() override;

    void setGroupsFromConfig(QVector<Group> groups);
    void setEventsFromConfig(QVector<Event> events);
    void setAllComputers(QVector<Computer> allComputer);
    void noResponseTimeout();
    void stopResponseTimer();

    void addComputerButtonClickHandler();
    void addGroupButtonClickHandler();
    void editButtonClickHandler();
    void removeGroupButtonClickHandler();
    void discoverButtonClickHandler();
    void arrowDownButtonClickHandler();
    void arrowUpButtonClickHandler();
    void removeComputerButtonClickHandler();
    void passwordChangeButtonClickHandler();
    void passwordChanged(const QString& newPassword);
    void networkElementsItemSelectionChangedHandler();
    void allComputersItemSelectionChangeHandler();
    // For the password dialog: the digest of the selected computer's net-client.
    void sendNetclientPassRequest();
    void setNetclientPassword(QString pass);

private:
    void completeLoading();
    // The configuration changed in the dialog: a change to keep, shown.
    void configurationEdited();
    void fillNetworkElementsTrees();
    void fitToScreenWidth();
    QTreeWidgetItem* createComputerItem(const Computer& computer, const Group* group = nullptr) const;
    QTreeWidgetItem* firstSelectedNetworkItem() const;
    // The computer of a dialog that ended with its password confirmed.
    void takeComputer(const ComputerConfigurationWindow& confirmed);

    void lockForEditing(bool on);

    Ui::NetworkConfigurationWindow* ui;
    // Open child dialogs, each null when none is open (set by a DialogGuard).
    DiscoverWindow* discoverWindow = nullptr;
    ComputerConfigurationWindow* computerConfigurationWindow = nullptr;
    PasswordChangeWindow* passwordChangeWindow = nullptr;
    Luminorix::UpsSocketController* controller = nullptr;
    DialogSession* session = nullptr;
    // An event is open in the editor: Save waits until it is saved or cancelled.
    bool eventEdited = false;
    // What the window forwards, for the dialogs this one opens.
    const DialogRelay& relay;
    Luminorix::Utils::Ups ups;
    NetworkConfiguration configuration;
    // The service's lists read again after a break in the session, until merged.
    NetworkConfiguration reread;
    void showMerged(const QMap<QString, QString>& merged);
    // The right half: the events of the selected group.
    EventEditor* editor = nullptr;
    AnswerWait* noResponseTimer = nullptr;
    int passwordChangeCount = 0;
    std::optional<QList<DiscoveryInterface>> discoveryInterfaces;
    quint16 discoveryPort = defaultDiscoveryPort;
};

// The dialog's links to the service controller (the configuration) and to
// what the window forwards (the administrator's log-out). The dialogs it opens
// are wired with their own functions and the same relay.
void connectToService(NetworkConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay);
