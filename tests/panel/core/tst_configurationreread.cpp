// The configuration after a dialog's Save: read again once for each save, never
// sooner than the delay, and the first map after a save taken as its echo.
#include "link/upssocketcontroller.h"
#include "panel/core/configurationreread.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"

#include <QElapsedTimer>

using Luminorix::UpsSocketController;

class TestConfigurationReread : public QObject
{
    Q_OBJECT

private slots:
    void readAgainOncePerSave_data();
    void readAgainOncePerSave();
    void echoIsNoNews_data();
    void echoIsNoNews();
};

void TestConfigurationReread::readAgainOncePerSave_data()
{
    QTest::addColumn<int>("saves");
    QTest::newRow("one save") << 1;
    QTest::newRow("two saves") << 2;
}

void TestConfigurationReread::readAgainOncePerSave()
{
    QFETCH(int, saves);
    ServiceRig rig;
    UpsSocketController controller;
    QVERIFY(rig.listen());
    QVERIFY(rig.connect(controller));
    ConfigurationReread reread(&controller);
    const QString read = QStringLiteral("get_ups_configuration");
    QVERIFY(rig.waitForAllSent(controller));
    const int before = rig.requests(read).size();

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < saves; ++i)
        reread.saved();
    // The save returns at once and asks nothing yet.
    QVERIFY(rig.waitForAllSent(controller));
    QCOMPARE(rig.requests(read).size(), before);
    QTRY_COMPARE_WITH_TIMEOUT(rig.requests(read).size(), before + saves, 20000);
    QVERIFY2(clock.elapsed() >= ConfigurationReread::kDelayMs, qPrintable(QString::number(clock.elapsed())));
    // Nothing would announce a timer that repeats: a short wait shows none does.
    QTest::qWait(500);
    QVERIFY(rig.waitForAllSent(controller));
    QCOMPARE(rig.requests(read).size(), before + saves);
}

void TestConfigurationReread::echoIsNoNews_data()
{
    // s: a Save went out, m: a map came; `news` says, for each map, whether it is news.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("news");
    QTest::newRow("no save") << "mm"
                             << "yy";
    QTest::newRow("a save") << "smm"
                            << "ny";
    QTest::newRow("a save after a map") << "msm"
                                        << "yn";
    QTest::newRow("two saves, one echo") << "ssmm"
                                         << "ny";
    QTest::newRow("a save after each echo") << "smsm"
                                            << "nn";
}

void TestConfigurationReread::echoIsNoNews()
{
    QFETCH(QString, steps);
    QFETCH(QString, news);
    // Not connected: what it asks again goes nowhere.
    UpsSocketController controller;
    ConfigurationReread reread(&controller);
    QString seen;
    for (const QChar step : steps) {
        if (step == QLatin1Char('s'))
            reread.saved();
        else
            seen += reread.mapIsNews() ? QLatin1Char('y') : QLatin1Char('n');
    }
    QCOMPARE(seen, news);
}

LX_TEST_GUILESS_MAIN(TestConfigurationReread)
#include "tst_configurationreread.moc"
