// The scene options of a manual run: their texts and what they do to the world.
#include "tests/support/lxtestcore.h"
#include "tools/sim/replybuilder.h"
#include "tools/sim/simoptions.h"
#include "tools/sim/simscript.h"
#include "tools/sim/simworld.h"

using namespace LxSim;
using Outcome = SimWorld::SmtpTestOutcome;

// Table-driven Qt tests check how the simulator's scene options are parsed, and what applying them
// does to a SimWorld. Each X_data slot fills a table of named rows. Qt Test then runs slot X once
// per row, and X reads the row's columns with QFETCH. The parser tests fill the output variables
// with values that no accepted row expects, so a parser that returns true without writing cannot
// pass. The apply tests build a fresh world for each row and check that a rejected option leaves
// the state they compare as it was. These metatype declarations let the enum types serve as table
// columns and be fetched.
Q_DECLARE_METATYPE(LxSim::SimWorld::SmtpTestOutcome)
Q_DECLARE_METATYPE(LxSim::ReplyLayout)

using Timers = QList<QPair<int, int>>;

// Slots come in pairs: Qt Test calls X_data to build the rows, then X once for each row, in the
// order the slots are declared.
class TestSimOptions : public QObject
{
    Q_OBJECT

private slots:
    void statusTexts_data();
    void statusTexts();
    void countdownTexts_data();
    void countdownTexts();
    void smtpTestTexts_data();
    void smtpTestTexts();
    void layoutTexts_data();
    void layoutTexts();
    void applied_data();
    void applied();
    void scenes_data();
    void scenes();
    void centreScript_data();
    void centreScript();
    void muteScript_data();
    void muteScript();
};

// The accepted form is ID=KEYWORD, with a non-empty id and a keyword made of letters and
// underscores. The text is not trimmed. A second '=', a blank, markup, a colon or nothing at all
// is rejected. The id and status columns of rejected rows are empty and are never read.
void TestSimOptions::statusTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("status");

    QTest::newRow("on battery") << "1=on_battery" << true << "1"
                                << "on_battery";
    QTest::newRow("other keyword") << "12=no_communication" << true << "12"
                                   << "no_communication";
    QTest::newRow("no id") << "=on_battery" << false << ""
                           << "";
    QTest::newRow("no keyword") << "1=" << false << ""
                                << "";
    QTest::newRow("no equals sign") << "1" << false << ""
                                    << "";
    QTest::newRow("colon instead") << "1:on_battery" << false << ""
                                   << "";
    QTest::newRow("blank in keyword") << "1=on battery" << false << ""
                                      << "";
    QTest::newRow("markup in keyword") << "1=<b>" << false << ""
                                       << "";
    QTest::newRow("two equals signs") << "1=on_battery=2" << false << ""
                                      << "";
    QTest::newRow("leading blank") << " 1=on_battery" << false << ""
                                   << "";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TestSimOptions::statusTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, id);
    QFETCH(QString, status);
    QString gotId;
    QString gotStatus;
    // parseStatus reports success through its return value and writes its two results through the
    // pointers. The results are compared only for accepted rows, because nothing here fixes what
    // rejected text leaves in them.
    QCOMPARE(SimOptions::parseStatus(text, &gotId, &gotStatus), ok);
    if (ok) {
        QCOMPARE(gotId, id);
        QCOMPARE(gotStatus, status);
    }
}

// The accepted form is ID:SECONDS, with a non-negative timer id and at least one second. For
// example, "0:5" is accepted and "1:0" is rejected. A unit, an '=' or a number beyond int range
// such as 99999999999 makes the text invalid rather than wrapping it.
void TestSimOptions::countdownTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("seconds");

    QTest::newRow("plain") << "1:540" << true << 1 << 540;
    QTest::newRow("timer 0") << "0:5" << true << 0 << 5;
    QTest::newRow("one second") << "3:1" << true << 3 << 1;
    QTest::newRow("no time left") << "1:0" << false << 0 << 0;
    QTest::newRow("negative time") << "1:-5" << false << 0 << 0;
    QTest::newRow("negative id") << "-1:5" << false << 0 << 0;
    QTest::newRow("no seconds") << "1:" << false << 0 << 0;
    QTest::newRow("unit") << "1:5s" << false << 0 << 0;
    QTest::newRow("equals sign") << "1=5" << false << 0 << 0;
    QTest::newRow("too large") << "1:99999999999" << false << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0;
}

void TestSimOptions::countdownTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, id);
    QFETCH(int, seconds);
    // (-7, -7) is a pair no accepted row expects, so an accepted row only passes if the parser
    // really wrote the timer.
    QPair<int, int> timer(-7, -7);
    QCOMPARE(SimOptions::parseCountdown(text, &timer), ok);
    if (ok)
        QCOMPARE(timer, qMakePair(id, seconds));
}

// The lowercase words success, failure and silence map to their outcomes. Any plain decimal int
// maps to Outcome::Status with that number, including 0 and -1. A leading '+' or blank, trailing
// text, a capital letter, an unknown word, an empty text and overflow are all rejected. The status
// column is read only for Status rows.
void TestSimOptions::smtpTestTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("status"); // for Outcome::Status

    QTest::newRow("success") << "success" << true << Outcome::Success << 0;
    QTest::newRow("failure") << "failure" << true << Outcome::Failure << 0;
    QTest::newRow("silence") << "silence" << true << Outcome::Silence << 0;
    // Every ending a service may send, the ones the window has to read right too.
    QTest::newRow("zero") << "0" << true << Outcome::Status << 0;
    QTest::newRow("negative") << "-1" << true << Outcome::Status << -1;
    QTest::newRow("no answer code") << "200" << true << Outcome::Status << 200;
    QTest::newRow("testing for ever") << "1" << true << Outcome::Status << 1;
    QTest::newRow("capital") << "Success" << false << Outcome::Success << 0;
    QTest::newRow("other") << "timeout" << false << Outcome::Success << 0;
    QTest::newRow("empty") << "" << false << Outcome::Success << 0;
    QTest::newRow("plus sign") << "+5" << false << Outcome::Success << 0;
    QTest::newRow("blank") << " 5" << false << Outcome::Success << 0;
    QTest::newRow("number and text") << "5x" << false << Outcome::Success << 0;
    QTest::newRow("beyond an int") << "99999999999" << false << Outcome::Success << 0;
}

void TestSimOptions::smtpTestTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(Outcome, outcome);
    QFETCH(int, status);
    // The initial values differ from every expected result. Success rows start from Silence, all
    // other rows from Success, and the status starts 7 above the expected one. For example, the
    // "200" row starts at 207.
    Outcome got = Outcome::Success;
    if (outcome == Outcome::Success)
        got = Outcome::Silence; // so that "left alone" cannot pass for "set"
    int gotStatus = status + 7;
    QCOMPARE(SimOptions::parseSmtpTestOutcome(text, &got, &gotStatus), ok);
    if (ok)
        QCOMPARE(got, outcome);
    if (ok && outcome == Outcome::Status)
        QCOMPARE(gotStatus, status);
}

// The names are lowercase and matched exactly. "nested" is the only name that differs from its
// enum value, NestedChain.
void TestSimOptions::layoutTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<ReplyLayout>("layout");

    QTest::newRow("flat") << "flat" << true << ReplyLayout::Flat;
    QTest::newRow("indented") << "indented" << true << ReplyLayout::Indented;
    QTest::newRow("nested") << "nested" << true << ReplyLayout::NestedChain;
    QTest::newRow("value-after") << "value-after" << true << ReplyLayout::ValueAfter;
    QTest::newRow("capital") << "Flat" << false << ReplyLayout::Flat;
    QTest::newRow("other") << "chain" << false << ReplyLayout::Flat;
    QTest::newRow("empty") << "" << false << ReplyLayout::Flat;
}

void TestSimOptions::layoutTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(ReplyLayout, layout);
    // The output starts at a layout other than the expected one, so a parse that leaves it
    // untouched fails the compare.
    ReplyLayout got = layout == ReplyLayout::Flat ? ReplyLayout::Indented : ReplyLayout::Flat;
    QCOMPARE(ReplyBuilder::parseLayout(text, &got), ok);
    if (ok) {
        QCOMPARE(got, layout);
        // Parsing and naming must round-trip: for every accepted row, layoutName gives back
        // exactly the text that was parsed.
        QCOMPARE(ReplyBuilder::layoutName(layout), text); // as --help and the tests spell it
    }
    // The world answers in the default layout until told otherwise.
    QCOMPARE(SimWorld().replyLayout(), ReplyLayout::ValueAfter);
}

// status1 and status5 are the expected statuses of devices "1" and "5" after apply. In the demo
// world they are on_power_line and genset_on. In every error row the checked values stay those of
// the "nothing given" row, even in the "bad countdown" row, where a valid 1:540 comes before the
// bad item.
void TestSimOptions::applied_data()
{
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("countdowns");
    QTest::addColumn<QString>("smtpTest");
    QTest::addColumn<QString>("error"); // start of the message; empty when all is applied
    QTest::addColumn<QString>("status1");
    QTest::addColumn<QString>("status5");
    QTest::addColumn<Timers>("timers");
    QTest::addColumn<Outcome>("outcome");

    // This is the timer list the test sets before applying. Rows without countdowns expect it to
    // be kept. Given countdowns replace the whole list, so in the battery row timer 9 is gone and
    // only 1:540 and 2:60 remain.
    const Timers before = {{9, 30}};
    // An empty --smtp-test text is not an error and leaves the outcome at Success.
    QTest::newRow("nothing given") << QStringList() << QStringList() << ""
                                   << ""
                                   << "on_power_line"
                                   << "genset_on" << before << Outcome::Success;
    QTest::newRow("battery with countdowns")
        << QStringList{"1=on_battery", "5=genset_off"} << QStringList{"1:540", "2:60"} << "failure"
        << ""
        << "on_battery"
        << "genset_off" << Timers{{1, 540}, {2, 60}} << Outcome::Failure;
    QTest::newRow("silence") << QStringList() << QStringList() << "silence"
                             << ""
                             << "on_power_line"
                             << "genset_on" << before << Outcome::Silence;
    QTest::newRow("mail ends with a status") << QStringList() << QStringList() << "-1"
                                             << ""
                                             << "on_power_line"
                                             << "genset_on" << before << Outcome::Status;
    // Statuses are applied in order, so a later item for the same id overwrites the earlier one.
    QTest::newRow("later status wins") << QStringList{"1=on_battery", "1=unknown"} << QStringList() << ""
                                       << ""
                                       << "unknown"
                                       << "genset_on" << before << Outcome::Success;
    // The id must name a device that exists in the demo world. The message starts with the option
    // and its text, then the reason.
    QTest::newRow("unknown device") << QStringList{"9=on_battery"} << QStringList() << ""
                                    << "--status 9=on_battery: there is no device 9"
                                    << "on_power_line"
                                    << "genset_on" << before << Outcome::Success;
    QTest::newRow("bad status") << QStringList{"1"} << QStringList() << ""
                                << "--status 1: expected ID=KEYWORD"
                                << "on_power_line"
                                << "genset_on" << before << Outcome::Success;
    QTest::newRow("bad countdown") << QStringList() << QStringList{"1:540", "x"} << ""
                                   << "--countdown x: expected ID:SECONDS"
                                   << "on_power_line"
                                   << "genset_on" << before << Outcome::Success;
    // A timer id may appear only once among the countdowns. Statuses are different: a repeated id
    // simply overwrites.
    QTest::newRow("timer twice") << QStringList() << QStringList{"1:540", "1:60"} << ""
                                 << "--countdown 1:60: timer 1 is given twice"
                                 << "on_power_line"
                                 << "genset_on" << before << Outcome::Success;
    QTest::newRow("bad mail outcome") << QStringList() << QStringList() << "later"
                                      << "--smtp-test later: expected success, failure, silence or a status"
                                      << "on_power_line"
                                      << "genset_on" << before << Outcome::Success;
}

void TestSimOptions::applied()
{
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, countdowns);
    QFETCH(QString, smtpTest);
    QFETCH(QString, error);
    QFETCH(QString, status1);
    QFETCH(QString, status5);
    QFETCH(Timers, timers);
    QFETCH(Outcome, outcome);

    // The demo must be loaded before the timers are set, and both before apply. The comparisons
    // below look up devices "1" and "5" and expect the timer list set here.
    SimWorld world;
    world.loadDemo();
    world.setShutdownTimers({{9, 30}});
    const QString got = SimOptions::apply(world, statuses, countdowns, smtpTest);
    // Only the start of the error message is fixed, so further detail may follow it. The full
    // message is printed if the check fails.
    if (error.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(got.startsWith(error), qPrintable(got));
    QCOMPARE(world.device("1")->status, status1);
    QCOMPARE(world.device("5")->status, status5);
    QCOMPARE(world.shutdownTimerList(), timers);
    QCOMPARE(world.smtpTestOutcome(), outcome);
    // For a status ending, the stored number is the option text read as an int; "-1" gives -1.
    if (outcome == Outcome::Status)
        QCOMPARE(world.smtpTestEndStatus(), smtpTest.toInt());
}

// Each accepted scene replaces the device list, and the models column gives the expected models in
// device order. The battery scene also puts device 1 on battery and sets timer 1 to 540. "many:N"
// creates N KitePro_USB devices. Rejected scenes, including an empty or zero count and a name with
// a capital letter, expect the single Wren_Avr_USB device set up before the call.
void TestSimOptions::scenes_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QString>("status1");
    QTest::addColumn<Timers>("timers");

    QTest::newRow("demo") << "demo" << true
                          << QStringList{"Harrier33_SNMP", "HarrierRT_6_10_USB", "HarrierRT_6_10_USB",
                                         "Virtual_Device", "Ibis_SNMP",          "KitePro_Rack_RS232"}
                          << "on_power_line" << Timers{};
    QTest::newRow("single") << "single" << true << QStringList{"KitePro_USB"} << "on_power_line" << Timers{};
    QTest::newRow("battery") << "battery" << true
                             << QStringList{"Harrier33_SNMP", "Ibis_SNMP", "KitePro_Rack_RS232",
                                            "OspreyRT_USB"}
                             << "on_battery" << Timers{{1, 540}};
    QTest::newRow("many") << "many:3" << true << QStringList{"KitePro_USB", "KitePro_USB", "KitePro_USB"}
                          << "on_power_line" << Timers{};
    QTest::newRow("many without a count")
        << "many:" << false << QStringList{"Wren_Avr_USB"} << "on_power_line" << Timers{};
    QTest::newRow("many of none") << "many:0" << false << QStringList{"Wren_Avr_USB"} << "on_power_line"
                                  << Timers{};
    QTest::newRow("unknown name leaves the world")
        << "Demo" << false << QStringList{"Wren_Avr_USB"} << "on_power_line" << Timers{};
}

void TestSimOptions::scenes()
{
    QFETCH(QString, scene);
    QFETCH(bool, ok);
    QFETCH(QStringList, models);
    QFETCH(QString, status1);
    QFETCH(Timers, timers);

    // The world starts with one device "1" of a model that no accepted scene yields. That makes a
    // rejected scene visible as an unchanged world. The status check below also relies on every
    // resulting world holding a device "1".
    SimWorld world;
    SimDevice before;
    before.id = QStringLiteral("1");
    before.model_name = QStringLiteral("Wren_Avr_USB");
    world.setDevices({before});
    QCOMPARE(SimOptions::applyScene(world, scene), ok);
    QStringList got;
    // The model names are collected in device order, so the compare checks both which models are
    // present and in what order.
    for (const SimDevice& d : world.devices())
        got.append(d.model_name);
    QCOMPARE(got, models);
    QCOMPARE(world.device(QStringLiteral("1"))->status, status1);
    QCOMPARE(world.shutdownTimerList(), timers);
    // Every device of a scene answers with its values from the first poll.
    for (const SimDevice& d : world.devices())
        QVERIFY(!d.measurements.isEmpty() || !d.fixedState.isEmpty() || d.isVirtual());
}

// --fail takes REQUEST[=TEXT]. Only the first '=' splits, so "a=b" is taken as the text. A missing
// or empty text gives SimScript::defaultFailure. --delay takes REQUEST=MS: 0 clears an earlier
// delay and a negative value is rejected. Both options accept only requests the world answers.
// --vc-hosts takes HOSTSxMACHINES, written with 'x' or U+00D7. Zero hosts give an empty list,
// while a missing machine count or an oversized grid is an error. An empty runFailure or a
// listDelay of 0 means none is set, and the demo's 3 hosts remain.
void TestSimOptions::centreScript_data()
{
    QTest::addColumn<QStringList>("fails");
    QTest::addColumn<QStringList>("delays");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("error"); // start of the message; empty when all is applied
    QTest::addColumn<QString>("runFailure");
    QTest::addColumn<int>("listDelay");
    QTest::addColumn<int>("hosts");
    QTest::addColumn<int>("machinesOfLast");

    const QString run = QStringLiteral("set_virtualization_center_action_run");
    QTest::newRow("nothing given keeps the demo hosts") << QStringList() << QStringList() << ""
                                                        << ""
                                                        << "" << 0 << 3 << 0;
    QTest::newRow("failure with its text") << QStringList{run + "=Host locked"} << QStringList() << ""
                                           << ""
                                           << "Host locked" << 0 << 3 << 0;
    QTest::newRow("failure without text, text with '='")
        << QStringList{run, "set_virtualization_center_edit_host=a=b"} << QStringList() << ""
        << "" << SimScript::defaultFailure << 0 << 3 << 0;
    QTest::newRow("empty text is the default") << QStringList{run + "="} << QStringList() << ""
                                               << "" << SimScript::defaultFailure << 0 << 3 << 0;
    QTest::newRow("later failure wins") << QStringList{run + "=one", run + "=two"} << QStringList() << ""
                                        << ""
                                        << "two" << 0 << 3 << 0;
    QTest::newRow("failure of a request nobody answers")
        << QStringList{"get_weather=x"} << QStringList() << ""
        << "--fail get_weather=x: expected REQUEST[=TEXT]"
        << "" << 0 << 3 << 0;
    QTest::newRow("delay") << QStringList() << QStringList{"get_virtualization_center_host_list=2500"} << ""
                           << ""
                           << "" << 2500 << 3 << 0;
    QTest::newRow("delay 0 is none") << QStringList()
                                     << QStringList{"get_virtualization_center_host_list=2500",
                                                    "get_virtualization_center_host_list=0"}
                                     << ""
                                     << ""
                                     << "" << 0 << 3 << 0;
    QTest::newRow("delay of a request nobody answers")
        << QStringList() << QStringList{"get_weather=100"} << ""
        << "--delay get_weather=100: expected REQUEST=MS"
        << "" << 0 << 3 << 0;
    QTest::newRow("negative delay") << QStringList() << QStringList{"get_virtualization_center_host_list=-1"}
                                    << ""
                                    << "--delay get_virtualization_center_host_list=-1: expected"
                                    << "" << 0 << 3 << 0;
    QTest::newRow("grid with x") << QStringList() << QStringList() << "4x2"
                                 << ""
                                 << "" << 0 << 4 << 2;
    QTest::newRow("grid with times sign") << QStringList() << QStringList() << "1\u00d730000"
                                          << ""
                                          << "" << 0 << 1 << 30000;
    // A machinesOfLast of -1 is never compared, because the grid checks below are skipped when
    // there are no hosts.
    QTest::newRow("no hosts") << QStringList() << QStringList() << "0x5"
                              << ""
                              << "" << 0 << 0 << -1;
    QTest::newRow("grid without machines") << QStringList() << QStringList() << "7"
                                           << "--vc-hosts 7: expected"
                                           << "" << 0 << 3 << 0;
    // 100000 hosts times 1000 machines is rejected, while 1 host with 30000 machines above is
    // accepted.
    QTest::newRow("grid out of memory's reach") << QStringList() << QStringList() << "100000x1000"
                                                << "--vc-hosts 100000x1000: expected"
                                                << "" << 0 << 3 << 0;
}

void TestSimOptions::centreScript()
{
    QFETCH(QStringList, fails);
    QFETCH(QStringList, delays);
    QFETCH(QString, grid);
    QFETCH(QString, error);
    QFETCH(QString, runFailure);
    QFETCH(int, listDelay);
    QFETCH(int, hosts);
    QFETCH(int, machinesOfLast);

    // Every row starts from a freshly loaded demo world, so a row that leaves the hosts alone
    // expects the demo's 3.
    SimWorld world;
    world.loadDemo();
    const QString got = SimScript::apply(world, fails, delays, grid);
    if (error.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(got.startsWith(error), qPrintable(got));
    QCOMPARE(world.requestFailure(QStringLiteral("set_virtualization_center_action_run")), runFailure);
    QCOMPARE(world.requestDelay(QStringLiteral("get_virtualization_center_host_list")), listDelay);
    const QList<SimWorld::VcHost> list = world.vcHostList();
    QCOMPARE(list.size(), hosts);
    // The grid checks run only when a grid was applied without error and produced hosts. For
    // "4x2", the last host has id 4, type 1 and 2 machines, and its last machine has id 2.
    if (!grid.isEmpty() && error.isEmpty() && hosts > 0) {
        QCOMPARE(list.last().machines.size(), machinesOfLast);
        // Ids the panel can tell apart, every host of the type the panel loads.
        QCOMPARE(list.last().id, hosts);
        QCOMPARE(list.last().type, 1);
        if (machinesOfLast > 0)
            QCOMPARE(list.last().machines.last().id, machinesOfLast);
    }
}

// --mute takes REQUEST=START:END. mutedNow tells whether the request is muted right after the
// option is applied to a fresh world. A window starting at 0 is muted at once, while one starting
// at 600000 is not yet. Equal bounds, a missing end and an unknown request are rejected.
void TestSimOptions::muteScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("mutedNow");
    QTest::newRow("from the start") << "get_ups_device_state=0:600000"
                                    << "" << true;
    QTest::newRow("later on") << "get_ups_device_state=600000:700000"
                              << "" << false;
    QTest::newRow("an empty window") << "get_ups_device_state=5:5"
                                     << "--mute get_ups_device_state=5:5: expected" << false;
    QTest::newRow("no window") << "get_ups_device_state=5"
                               << "--mute get_ups_device_state=5: expected" << false;
    QTest::newRow("unknown request") << "get_weather=0:10"
                                     << "--mute get_weather=0:10: expected" << false;
}

void TestSimOptions::muteScript()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(bool, mutedNow);
    SimWorld world;
    const QString got = SimScript::applyMutes(world, {text});
    if (error.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(got.startsWith(error), qPrintable(got));
    QCOMPARE(world.isMuted(QStringLiteral("get_ups_device_state")), mutedNow);
    // Lifted, it is answered again.
    world.muteRequest(QStringLiteral("get_ups_device_state"), 0, 0);
    QVERIFY(!world.isMuted(QStringLiteral("get_ups_device_state")));
}

// This supplies the test's entry point. The .moc file included after it is needed because a
// Q_OBJECT class is declared in this .cpp.
LX_TEST_GUILESS_MAIN(TestSimOptions)
#include "tst_simoptions.moc"
