#pragma once

#include "connectiontiming.h"

#include <QByteArray>
#include <array>

namespace Luminorix {

// Every request the panel sends, declared once: the replies that answer it,
// how an answer finds its question, which replies end it, how long the
// service may take over it, and what its answer proves. Pairing, the read
// receipts, the liveness and every dialog's wait read it here, so none of them
// keeps a list of its own that another could contradict.
class Protocol
{
public:
    enum Kind
    {
        DeviceState,
        Configuration,
        StatusList,
        ModelList,
        AvailablePorts,
        DebuggingStatus,
        ServiceVersion,
        ShutdownTimers,
        CentreEnabled,
        CentreVersion,
        CentreSettings,
        CentreHostList,
        CentreHostManagement,
        CentreActionList,
        ApplicationConfiguration,
        ClearLogsCache,
        NetworkConfiguration,
        RemoveDevice,
        RemoveComputer,
        TellDevice,
        SetCentreEnabled,
        SmtpTest,
        SaveApplicationConfiguration,
        SaveGroups,
        SaveEvents,
        SaveComputers,
        AddDevice,
        ChangeDevice,
        ChangeLogConfig,
        CentreActionAdd,
        CentreActionEdit,
        CentreActionRun,
        AdministratorPassword,
        AdministratorPasswordChange,
        NetclientPassword,
        NetclientPasswordChange,
        UpsLogs,
        SaveConfiguration,
        SaveCentreSettings,
        CentreActionDelete,
        CentreHostDetails,
        CentreHostVms,
        CentreHostRemove,
        CentreHostEdit,
        CentreHostTest,
        CentreManagementSet,
        CentreHostAdd,
        KindCount,
        None = KindCount
    };

    // How an answer is paired with its question.
    enum class Pairing
    {
        // Nobody waits for this answer in particular.
        None,
        // By order within its kind, about the device the service had been told
        // of when it read the question; the reply names no device.
        ToldDevice,
        // To the asker (and form) whose question it answers, by order within its
        // kind, among the questions about the device the reply names, if any.
        Asker
    };

    enum class Wait
    {
        // Answered from what the service holds, within the silence.
        Silence,
        // A job beyond the service (a host, the mail server, a networked
        // computer, the logs): its silence is excused for the job's allowance.
        Job
    };

    // One reply a request is owed, with the roots that give it.
    struct Answer
    {
        // Alternatives: any one of them gives the answer; null past the last.
        std::array<const char*, 2> roots{};
        // Whether the reply names the device it is about.
        bool namesDevice = false;
        // A reply naming no device that goes to whoever the request's first
        // answer went to (the service sends them back to back).
        bool followsFirst = false;
    };

    struct Row
    {
        Kind kind;
        const char* request;
        // In the order the service sends them; a request whose answers have
        // all come is closed.
        std::array<Answer, 3> answers;
        Pairing pairing;
        // Whether a reply ends its answer; null when every reply does.
        bool (*ends)(const QByteArray& plain);
        Wait wait;
        // The request's element carrying the time-out the service keeps for
        // the remote side; the allowance rests on it when given.
        const char* timeoutElement;
        // Answered once each: its answer proves the service read what came
        // before it.
        bool provesRead;
        // The poll's answer, sent again unchanged until something changes.
        bool repeats;
        // Acts on the device the service was told of and names none.
        bool aboutToldDevice;
        // Made only in an administrator session the service confirmed.
        bool needsConfirmedSession;
    };

    static const Row& row(Kind kind);
    // The row of a request by its root element; null for none.
    static const Row* ofRequest(const QByteArray& root);
    // The kind a reply by its root element is an answer of, and which answer;
    // the first in the table when several kinds share it. None when unsolicited.
    static Kind answeredBy(const QByteArray& reply, int* answer = nullptr);
    // The first root of the answer a reply gives: the name under which replies
    // that are alternatives of each other are counted together.
    static QByteArray answerKey(const QByteArray& reply);
    // The key of the last answer a request of `kind` is owed; empty for none.
    static QByteArray lastAnswerKey(Kind kind);
    // Whether `plain`, a reply of `kind`, ends its answer.
    static bool ends(Kind kind, const QByteArray& plain);
    // How long the service's silence is excused while it owes the answer to
    // the request `text`; 0 when that request is no job.
    static int jobWaitMs(const QByteArray& text, const ConnectionTiming& timing);
    // The name of the root element of a request or reply text.
    static QByteArray rootName(const QByteArray& text);
    // Replies the service sends of itself, answering no request.
    static bool isUnsolicited(const QByteArray& reply);
};

} // namespace Luminorix
