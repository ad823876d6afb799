#pragma once

#include "link/connectiontiming.h"
#include "link/virtualizationcenterhost.h"
#include "link/virtualizationcenterhostvmsinfo.h"
#include "panel/base/sessionstamp.h"
#include "panel/core/awaitedanswer.h"
#include "vmtablewidget.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class AnswerWait;
class DialogSession;
class QTimer;
class QVBoxLayout;
namespace Luminorix {
class UpsSocketController;
}

// The virtual machines tab: the one host and VM table, fed with what the
// service reports and turning the table's signals into requests. While open it
// polls once a second and asks for the machines of one host per tick in turn;
// the table is usable only while its host data is fresh and the centre is on.
class VirtCentWindowTabVirtualization : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pollIntervalMs = 1000;
    // Host data older than this leaves the table disabled.
    static constexpr int hostListFreshMs = 30000;

    explicit VirtCentWindowTabVirtualization(Luminorix::UpsSocketController* controller,
                                             QWidget* parent = nullptr);

    // The longest a run of an action may stay unanswered: a run sets no time-out
    // of its own, so as long as a busy service may work.
    static constexpr int runAnswerMs = Luminorix::ConnectionTiming::kBusyBoundMs;

    // The first requests, then the poll.
    void start();
    // The administrator's session ended: no more polls; what is pressed is
    // refused and offers the log-in.
    void endSession();
    // The centre's record, which every tab sends through. The action and the
    // managing system being edited are parts of it: after a log-in or a reconnect
    // it reads them again and asks about a value both sides changed, and a change
    // refused at the session's end goes out again once it is done. A run never
    // does by itself.
    void setSession(DialogSession* session);

    // The details text of a host in the table for the status of its machines reply.
    static QString detailsText(const VirtualizationCenterHostVmsInfo& info);

public slots:
    void slot_timer_update();
    void slot_virtualizationCenterEnabledReceived(bool is_enabled);
    void slot_virtualizationCenterHostManagementReceived(VmTableWidget::ManagementConfig management_config);
    void slot_virtualizationCenterHostManagementSetResultReceived(bool has_error, QString error_str);
    void slot_virtualizationCenterActionListReceived(QList<VmTableWidget::ActionParameters> action_list);
    void slot_virtualizationCenterAddActionResultReceived(bool has_error, QString error_str);
    void slot_virtualizationCenterEditActionResultReceived(bool has_error, QString error_str);
    void slot_virtualizationCenterDeleteActionResultReceived(bool has_error, QString error_str);
    void slot_virtualizationCenterRunActionResultReceived(bool has_error, QString error_str);
    void slot_virtualizationCenterHostListReceived(QList<VirtualizationCenterHost> hosts);
    void slot_virtualizationCenterHostVmsInfoReceived(VirtualizationCenterHostVmsInfo host_vms_info);

private slots:
    void slot_updateManagementOptions(VmTableWidget::ManagementConfig management_config);
    void slot_addNewAction(VmTableWidget::ActionParameters action);
    void slot_replaceAction(int action_id, VmTableWidget::ActionParameters action);
    void slot_deleteAction(int action_id);
    void slot_runAction(int action_id);

private:
    const SessionStamp& session() const;
    bool hostDataFresh() const;
    void runUnanswered();
    // Shows `text` with `error_str` when the service reports an error.
    bool reportError(bool has_error, const QString& text, const QString& error_str);
    // `change` was refused: at a session's end on this host it is kept to go out again.
    void refused(const std::function<void()>& change);
    // An apply of the form was refused: the form keeps it; at a session's end
    // it goes out again once the record has read the form's part anew.
    void refusedEdit(bool* again);
    // The record has read every part again: what was refused at the end goes out.
    void sendAgain();
    // An edit began or ended: the record measures changes from what it shows now.
    void editingChanged();
    void measureFrom(const QString& part, const QMap<QString, QString>& values);
    void readActionAgain();
    void readManagementAgain();
    // `values` of the service answer the record's question about `part`, if it asked.
    void tellRecord(const QString& part, const QMap<QString, QString>& values);

    Luminorix::UpsSocketController* controller;
    // The window's one record of the centre's session; a tab alone stamps the
    // session it was made in. Its changes go out in that session only.
    QPointer<DialogSession> record;
    SessionStamp ownSession;
    QVBoxLayout* layout;
    VmTableWidget* vm_table;
    bool vc_enabled = false;
    QList<VirtualizationCenterHost> polled_hosts;
    QElapsedTimer host_list_age;
    QTimer* update_timer;
    AnswerWait* run_wait;
    // Each result is this tab's only after its own request: the same controller
    // also brings those of a window closed before this one opened.
    bool wait_management_result = false;
    // After two changes in a row the read-back of the first comes before the
    // one that shows the second.
    AwaitedAnswer<VmTableWidget::ManagementConfig> management_reread;
    bool wait_add_action = false;
    bool wait_edit_action = false;
    bool wait_delete_action = false;
    bool wait_run_action = false;
    // Deletions refused at a session's end, oldest first.
    QList<std::function<void()>> refused_changes;
    // The apply of the action or the managing system edited was refused at a session's end.
    bool action_again = false;
    bool management_again = false;
    // What each form showed when its edit began: a new action has no service's values to read again.
    QMap<QString, QString> action_base;
    QMap<QString, QString> management_base;
    // Whose machines the next tick asks for: one position for the whole
    // program, so that reopening the window goes on where it stopped.
    static int next_host_index;
};

// The tab's links to the service controller: the enabled state, the host list,
// the machines of a host, the management configuration, the actions and the
// results of changing them.
void connectToService(VirtCentWindowTabVirtualization* tab, Luminorix::UpsSocketController* controller);
