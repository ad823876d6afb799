#pragma once

#include "adminsession.h"
#include "common/applicationconfiguration.h"
#include "common/computer.h"
#include "common/currentdevicestatus.h"
#include "common/event.h"
#include "common/group.h"
#include "common/serialport.h"
#include "common/smtpconfig.h"
#include "common/ups.h"
#include "connectionliveness.h"
#include "connectiontiming.h"
#include "devicekey.h"
#include "luminorixsocket.h"
#include "openrequests.h"
#include "readreceipts.h"
#include "repeatedreplies.h"
#include "replyrouter.h"
#include "replysignals.h"
#include "serviceconnection.h"
#include "servicerequests.h"
#include "statuslistchanges.h"
#include "virtualizationcenteraddhostresult.h"
#include "virtualizationcenterchangehostsettingsresult.h"
#include "virtualizationcenteresxishhhost.h"
#include "virtualizationcenterhost.h"
#include "virtualizationcenterhostvmsinfo.h"
#include "vmtablewidgettypes.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocalSocket>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QIODevice;
class QTimer;
class QXmlStreamReader;

namespace Luminorix {

// The one link to the service: connects and reconnects, sends the start-up
// requests, polls, and turns each reply into one of the signals below.
class UpsSocketController : public QObject
{
    Q_OBJECT

public:
    // The intervals of the connection cycle and of its liveness.
    using Timing = ConnectionTiming;

    explicit UpsSocketController(quint16 port = LuminorixSocket::kServicePort);
    ~UpsSocketController() override;

    // Another host ends the administrator session at once: its digest is not
    // the new service's. So does dropping the connection on request. A lost
    // connection holds it instead: on the next connection to the same host the
    // link asks for the password as the log-in does, and the session goes on
    // when the service still holds its digest, or ends when it holds another.
    void setHost(const QString& host);
    QString host() const;
    // A digest begins a new administrator session, an empty one ends it.
    void setPassword(const QString& digest);
    QString password() const;
    AdminSession* session() const;
    // Which dialog each dialog reply is for: a dialog takes its replies here.
    AskedQuestions* questions();
    // Sends what `send` makes as the questions of `asker`: their replies go to
    // it alone. `device` is the device asked about, when the replies name it;
    // `form` tells apart the asker's questions whose answers differ (a log
    // page: which log, which page). Noted as each request is written, so a
    // request that does not go out is no question.
    void askAs(const QObject* asker, const std::function<void()>& send, const QString& device = QString(),
               const QString& form = QString());
    // Which device each device state and configuration is about: a dialog of
    // one device takes its claim here.
    SelectedDeviceReplies* selection();
    // Makes the requests `send` issues as administrator requests of the session
    // `stamp` names. Once that session has ended, and while it is held after a
    // lost connection, the link refuses them: nothing is sent, and the result
    // is false. (Not queued: a request held back could outlive the session it
    // was made in, or go out after its dialog had given up on it.)
    bool sendAsAdministrator(AdminSession::Stamp stamp, const std::function<void()>& send);
    // Where a device stands with the service of this connection.
    enum class DeviceStanding
    {
        Listed,       // its list holds the id with the same model
        NotYetListed, // its list has not come yet
        Gone          // its list lacks the id, or names another model under it
    };
    DeviceStanding standing(const DeviceKey& device) const;
    // The device the service of this connection lists under `id`; none before
    // the list comes, or when it lists none there.
    std::optional<DeviceKey> listedDevice(const QString& id) const;
    // Makes the requests `send` issues, which are about `device` (a
    // configuration saved, a log page), go to that device only. Once the
    // service has listed it they go out at once, after the service was told
    // of it on this connection, and the chosen device is told again after them
    // when it is another. Before the list comes they are held until it does
    // (an administrator request is not held: it could outlive its session);
    // `dropped` runs when a held request cannot go out after all, with why:
    // Gone, or NotYetListed when the connection ended first; not once
    // `owner`, when given, is gone.
    // A device gone sends nothing; a key without an id is no device and sends
    // at once. Returns the standing it was sent under.
    DeviceStanding sendAbout(const DeviceKey& device, const std::function<void()>& send,
                             const QObject* owner = nullptr,
                             const std::function<void(DeviceStanding)>& dropped = {});
    void setPort(quint16 port);
    quint16 port() const;
    void setTiming(const Timing& timing);
    Timing timing() const;
    // Sees every request text before it is enciphered, sent or not.
    void setSendObserver(std::function<void(const QByteArray&)> observer);

    bool isPolling() const;
    bool isReconnecting() const;
    LuminorixSocket* socket() const;
    const ConnectionLiveness* liveness() const;
    // How far the service has read what was sent.
    const ReadReceipts* receipts() const;
    // What was sent and is still open, as sendMessage wrote it.
    OpenRequests* openRequests();
    // The version the service of this connection reported; empty until it does.
    QString serviceVersion() const;

    void disconnectFromService();
    void startReconnecting();

    // Enciphers and frames `text`; true when the frame went whole to a
    // connected socket, or, during a poll tick, joined the tick's one write.
    bool sendMessage(const QByteArray& text);
    // Handles every complete frame on the socket.
    void readMessages();
    // Handles every complete frame readable from `device` as if it came from
    // the socket; an incomplete frame is left unread.
    void readMessagesFrom(QIODevice& device);
    // One deciphered reply, its UTF-8, as the receive path takes it: the
    // router reads it, and bad data (a reply longer than the frame bound or
    // beyond the bounds of replybounds.h, broken XML) drops the connection like
    // any bad frame.
    void handlePlainReply(const QByteArray& plain);
    // The same for a reply's text.
    void handleReply(const QString& message);
    // Dispatches one deciphered reply, whose text the caller has vouched for.
    void handleMessage(QXmlStreamReader* reader);

    // A request of the plain form, for one whose text no other member makes.
    void sendCommand(const QString& name);

    void getUpsConfiguration();
    void getUpsCurrentStatusList();
    void getUpsModelList();
    void getAvailablePorts();
    void getDebuggingStatus();
    void getServiceVersion();
    void getShutdownTimers();
    void getVirtualizationCenterEnabled();
    void getVirtualizationCenterVersion();
    void getVirtualizationCenterSettings();
    void getVirtualizationCenterHostList();
    void getVirtualizationCenterHostManagement();
    void getVirtualizationCenterActionList();
    void getApplicationConfiguration();
    // The log viewer is done: the service may drop what it kept of the logs it read.
    void clearLogsCache();

    void getNetworkConfiguration(const QString& upsId);
    void removeUps(const QString& upsId);
    void removeComputer(int id);
    void setVirtualizationCenterEnabled(bool enabled);
    void sendApplicationConfiguration(const Luminorix::Utils::ApplicationConfiguration& configuration);
    void sendGroups(const QVector<Group>& groups, const QString& upsId);
    void sendEvents(const QVector<Event>& events, const QString& upsId);
    void sendAllComputers(const QVector<Computer>& computers);
    void setNewUps(const Luminorix::Utils::Ups& ups);
    void changeUps(const Luminorix::Utils::Ups& ups);
    void changeLogConfig(const Luminorix::Utils::Ups& ups);

    void addVirtualizationCenterAction(const VmTableWidgetTypes::ActionParameters& action);
    void editVirtualizationCenterAction(int actionId, const VmTableWidgetTypes::ActionParameters& action);
    void runVirtualizationCenterAction(const QList<int>& ids);

    void getUpsLogs(const QMap<QString, QString>& parameters);
    void setUpsConfiguration(const QMap<QString, QString>& parameters);
    // The caller escapes the text values.
    void setVirtualizationCenterSettings(const QMap<QString, QString>& parameters);
    void deleteVirtualizationCenterAction(int id);
    void getVirtualizationCenterEsxiSshHostDetails(int id);
    void getVirtualizationCenterHostVmsInfo(int hostType, int hostId);
    void removeVirtualizationCenterHost(int type, int id);
    // The caller escapes the text values; `type` and `id` replace same-named entries.
    void editVirtualizationCenterHost(int type, int id, const QMap<QString, QString>& parameters);
    void testVirtualizationCenterEsxiSshHost(int id, bool allowConnectNewHost);
    void setVirtualizationCenterHostManagement(const VmTableWidgetTypes::ManagementConfig& config);
    void addVirtualizationCenterEsxiSshHost(const VirtualizationCenterEsxiShhHost& host);

signals:
    void upsConnected();
    void dataFromUps(QString data);
    void upsDeviceState(QMap<QString, QString> parameters);
    void upsConfiguration(QMap<QString, QString> parameters);
    void showMessage(QVector<QString>);
    void discoveredComputer(QString ip);
    void smpt2TestStatus(int current_status, QStringList messages);
    void adminPassFromConfig(QString pass);
    void netclientPass(QString pass);
    void passwordChanged();
    void daemonIsBusy(bool);
    void upsLogs(QStringList);
    void debugModeEnabled(bool);
    void showCountdownTimer(QList<QPair<int, int>>);
    void groupReceived(QVector<Group> groups);
    void eventsReceived(QVector<Event> events);
    void allComputersReceived(QVector<Computer> allComputers);
    void appConfifuratioReceived(Luminorix::Utils::ApplicationConfiguration appConf);
    void serviceVersionReceived(QString service_version);
    void availablePortsReceived(QList<Luminorix::Utils::SerialPort>);
    void upsModelMessageReceived(QVector<Luminorix::Utils::Ups> upsModels);
    // `changes`: which statuses may differ from the list handed on before.
    void upsCurrentStatusListReceived(QVector<Luminorix::Utils::currentDeviceStatus> stuses,
                                      Luminorix::StatusListChanges changes);
    void virtualizationCenterVersionReceived(QString vc_version);
    void virtualizationCenterEnabledReceived(bool is_enabled);
    void virtualizationCenterSettingsReceived(QMap<QString, QString> parameters);
    void virtualizationCenterHostListReceived(QList<VirtualizationCenterHost> hosts);
    void virtualizationCenterEsxiSshHostDetailsReceived(VirtualizationCenterEsxiShhHost host);
    void virtualizationCenterHostAddNewResultReceived(VirtualizationCenterAddHostResult result);
    void virtualizationCenterEsxiSshHostTestResultReceived(bool has_error, QString error_str);
    void
    virtualizationCenterChangeHostSettingsResultReceived(VirtualizationCenterChangeHostSettingsResult result);
    void virtualizationCenterHostManagementReceived(VmTableWidgetTypes::ManagementConfig management_config);
    void virtualizationCenterHostManagementSetResultReceived(bool has_error, QString error_str);
    void virtualizationCenterActionListReceived(QList<VmTableWidgetTypes::ActionParameters> action_list);
    void virtualizationCenterAddActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterEditActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterDeleteActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterRunActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterHostVmsInfoReceived(VirtualizationCenterHostVmsInfo host_vms_info);
    void socketError();

public slots:
    void tryToConnect();
    void connected();
    void disconnected();
    void error(QAbstractSocket::SocketError socketError);
    void readReady();
    void getUpsDeviceData();
    void sendChangeUpsOnInterface(int id);
    void sendTestMail(const Luminorix::Utils::SmtpConfig& config);
    void getPassword();
    void changePassword(const QMap<QString, QString>& parameters);
    void getNetClientPassword(const QMap<QString, QString>& parameters);
    void changeNetclientPassword(const QMap<QString, QString>& parameters);
    // For a local-socket transport that nothing connects at present.
    void error(QLocalSocket::LocalSocketError socketError);
    void stateChanged(QLocalSocket::LocalSocketState state);

private:
    // A request's frame was written (or joined the tick's write): it goes on record.
    void onRecord(const QByteArray& root, const QByteArray& text);
    // A reply came, named by its first bytes: the liveness and the receipts hear of it.
    void heard(const QByteArray& head);
    void forgetListRepeat(const QByteArray& head);
    // Drops the connection after bad data; the next attempt then waits a full
    // reconnect interval, so a service that speaks another key is not hammered.
    void abortForBadData();
    // A new connection: the start-up requests, then polling.
    void connectionOpened();
    // A connection is over: its polling ends, its administrator session is held.
    void connectionClosed();
    // On a new connection, asks whether the service still holds a held session's digest.
    void checkHeldSession();
    // The service's answer to that question.
    void heldSessionChecked(const QString& digest);
    // The digest requests carry: until a held session is confirmed on this
    // connection, what a panel not logged in sends.
    QString requestDigest() const;
    // The requests, carrying that digest.
    ServiceRequests requests() const { return ServiceRequests(requestDigest()); }
    // Tells the service of this connection which device the next requests are about.
    void tellService(int id);
    // Sends what `send` makes about `device`, listed on this connection.
    void sendToListed(const DeviceKey& device, const std::function<void()>& send);
    // This connection's model list came: the requests held for it go out or are dropped.
    void devicesListed(const QVector<Luminorix::Utils::Ups>& devices);
    void dropHeld();
    // A reply the last one of its kind repeats is answered from what was read
    // of that one; returns the kind it repeats, None when it repeats none.
    Protocol::Kind replayRepeat(const QByteArray& cipherText);
    // The reply being handled was read whole as `kind`, into `value`.
    void noteReply(Protocol::Kind kind, const QVariant& value = QVariant());
    // Sends the frames a poll tick made while batching, in one write.
    void writeBatch();
    // Asks for the chosen device's state or configuration; `again` when an
    // answer set aside asks once more.
    void askAbout(Protocol::Kind kind, bool again = false);
    // Hands each signal of the replies on as this one's own.
    void forwardReplySignals();
    // Handles the complete frames readable from `device` until a batch's
    // bound; true when it stopped at the bound with a frame still to read.
    bool readBatch(QIODevice& device);
    // Small frames come by the hundred thousand in a burst, a large one may
    // take tens of milliseconds alone: a batch ends at whichever bound comes first.
    static constexpr int kBatchFrames = 512;
    static constexpr qint64 kBatchMs = 20;

    AdminSession* adminSession = nullptr;
    // The session the requests now being made belong to; 0 outside sendAsAdministrator.
    AdminSession::Stamp requestStamp = 0;
    bool requestRefused = false;
    // While the chosen device's state or configuration is asked again.
    bool askingAgain = false;
    // Who asks the requests now being made; null outside askAs.
    struct Asking
    {
        const QObject* asker = nullptr;
        QString device;
        QString form;
    };
    Asking asking;
    // The held session whose check is out; 0 when none is.
    AdminSession::Stamp checkedStamp = 0;
    QTimer* pollTimer = nullptr;
    int pollCounter = 3;
    Timing intervals;
    std::function<void(const QByteArray&)> sendObserver;
    ServiceConnection* connection = nullptr;
    // What was sent and is still open: every rule on the replies reads it.
    OpenRequests record;
    ReadReceipts* readReceipts = nullptr;
    QString reportedServiceVersion;
    // The replies' signals, before the router that emits them.
    ReplySignals replySignals{this};
    // Reads the replies: the rules on them live there.
    ReplyRouter replies{replySignals, record,
                        [this](Protocol::Kind kind, const QVariant& value) { noteReply(kind, value); },
                        [this](Protocol::Kind kind) { askAbout(kind, true); }};
    bool frameAborted = false;
    // The next batch of a burst is asked for on the event loop.
    bool readQueued = false;
    bool dropWarned = false;
    // While a poll tick runs, its frames gather here and go out together.
    bool batching = false;
    QByteArray batch;
    // The devices this connection's service listed; none until it does.
    std::optional<QVector<Utils::Ups>> listedDevices;
    struct HeldRequest
    {
        DeviceKey device;
        std::function<void()> send;
        bool owned = false;
        QPointer<const QObject> owner;
        std::function<void(DeviceStanding)> dropped;
    };
    // Requests about a device, until the service lists its devices.
    QList<HeldRequest> held;
    RepeatedReplies repeats;
    Protocol::Kind replyKind = Protocol::None;
    QVariant replyValue;
};

} // namespace Luminorix
