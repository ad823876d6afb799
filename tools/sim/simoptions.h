#pragma once

#include "replybuilder.h"
#include "simworld.h"

#include <QHostAddress>
#include <QPair>
#include <QString>
#include <QStringList>

namespace LxSim {

// What the command line of a manual run asks for (-1 for a time not given),
// and the scene options (--scene, --status, --countdown, --smtp-test) read
// from their texts and put into a world.
class SimOptions
{
public:
    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = 12323;
    QString password;
    int driftMs = 0;
    bool debugging = false;
    bool verbose = false;
    QString scene;
    QStringList statuses;
    QStringList countdowns;
    QString smtpTest;
    ReplyLayout layout = ReplyLayout::ValueAfter;
    QString firstStateFile;
    // Where the questions about a device and their answers are logged; empty: nowhere.
    QString traceFile;
    bool inOrder = false;
    bool aboutInReplies = false;
    QStringList discoverable;
    QStringList fails;
    QStringList delays;
    QStringList mutes;
    // --slow-job: the request the stand-in works on alone, and for how long.
    QString slowJob;
    int slowJobMs = 0;
    QString vcHosts;
    int restartAfter = -1;
    // The administrator password the service comes back with from the restart.
    QString restartPassword;
    // The scene whose devices the service comes back with from the restart.
    QString restartScene;
    int busyMs = -1;
    int hangAfter = -1;
    int trickleAfter = -1;
    int trickleMs = 1000;
    int statusChurn = 0;

    // "ID=KEYWORD", e.g. "1=on_battery"; the keyword is letters, digits and '_'.
    static bool parseStatus(const QString& text, QString* id, QString* status);
    // "ID:SECONDS", e.g. "1:540": a shutdown timer id (0 or more) and its seconds (1 or more).
    static bool parseCountdown(const QString& text, QPair<int, int>* timer);
    // "success", "failure", "silence" or a whole number, the status the test
    // ends with (`status`, when given, takes it).
    static bool parseSmtpTestOutcome(const QString& text, SimWorld::SmtpTestOutcome* outcome,
                                     int* status = nullptr);
    // Puts the devices of a scene into `world`: "demo" (the demo world), "single"
    // (one UPS on mains, for measuring the panel while it polls one device) or
    // "battery" (a three-phase UPS on battery with a shutdown counting down, for
    // the picture), or "many:N" (N UPSes on mains, 1 to 10000, for measuring the
    // panel with a large site). False for any other name.
    static bool applyScene(SimWorld& world, const QString& scene);
    // Every name applyScene takes, for telling a wrong one.
    static QString sceneNames();

    // Applies every option to `world`, whose devices must be in place; the
    // countdowns replace the world's timers when any is given. Returns what is
    // wrong with the first bad option, or an empty text when all were applied.
    // On an error the world may have taken the options before the bad one.
    static QString apply(SimWorld& world, const QStringList& statuses, const QStringList& countdowns,
                         const QString& smtpTest);
};

} // namespace LxSim
