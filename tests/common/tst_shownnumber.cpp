/*
 * Checks ShownNumber::withUnit, which joins a value text from the service to its unit, once for
 * Polish and once for US English. The expected texts are written with Polish decimal commas, and
 * for the English rows the decimal helper swaps each comma for a point. Rows whose text must stay
 * the same in both languages are written out literally. Each run of withUnit installs the English
 * translation only for English rows, so the Polish rows run with no translator at all.
 */
#include "common/shownnumber.h"
#include "tests/support/lxtestcore.h"

#include <QTranslator>

// Numbers from the service as the windows show them, in each language of the
// texts around them; only what is a number changes.
class TestShownNumber : public QObject
{
    Q_OBJECT

private slots:
    void withUnit_data();
    void withUnit();
};

void TestShownNumber::withUnit_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");

    // Each case is added twice, with its name prefixed by the language, for example "pl: a
    // decimal" and "en_US: a decimal".
    for (const bool english : {false, true}) {
        const char* language = english ? "en_US" : "pl";
        // decimal("50,0 Hz") gives "50,0 Hz" for Polish and "50.0 Hz" for English; it is used only
        // on expected texts whose commas are decimal marks.
        const auto decimal = [english](const char* polish) {
            return english ? QString::fromUtf8(polish).replace(QLatin1Char(','), QLatin1Char('.'))
                           : QString::fromUtf8(polish);
        };
        QTest::addRow("%s: a decimal", language) << english << "50.0"
                                                 << "Hz" << decimal("50,0 Hz");
        QTest::addRow("%s: a negative decimal", language) << english << "-3.25"
                                                          << "V" << decimal("-3,25 V");
        // A whole number has no decimal mark, so it reads the same in both languages.
        QTest::addRow("%s: a whole number", language) << english << "230"
                                                      << "V"
                                                      << "230 V";
        QTest::addRow("%s: phases as the link joins them", language)
            << english << "230.5 / 229 / 231.0"
            << "V" << decimal("230,5 / 229 / 231,0 V");
        // The expected text puts spaces around the slashes, so "45/50/47" becomes "45 / 50 / 47
        // %".
        QTest::addRow("%s: phases the window packed", language) << english << "45/50/47"
                                                                << "%"
                                                                << "45 / 50 / 47 %";
        // With an empty unit, no trailing space is expected.
        QTest::addRow("%s: no unit", language) << english << "0.98"
                                               << "" << decimal("0,98");
        // Texts that only look like numbers keep every character.
        QTest::addRow("%s: an address", language) << english << "192.168.1.10"
                                                  << ""
                                                  << "192.168.1.10";
        // The letter after the slash makes this text more than numbers, so it is expected to stay
        // unchanged.
        QTest::addRow("%s: a version", language) << english << "3.1 / b"
                                                 << ""
                                                 << "3.1 / b";
        // This comma is not passed through decimal, so the text is expected unchanged in English
        // too.
        QTest::addRow("%s: a number with a comma", language) << english << "1,5k"
                                                             << "W"
                                                             << "1,5k W";
        // An empty value still gets a space before its unit, which gives " min".
        QTest::addRow("%s: empty", language) << english << ""
                                             << "min"
                                             << " min";
    }
}

void TestShownNumber::withUnit()
{
    QFETCH(bool, english);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QString, shown);

    // The translator is a stack object; Qt removes it from the application when it is destroyed,
    // so it affects only this row.
    QTranslator translator;
    if (english) {
        // A translation file that cannot be loaded fails the row, instead of quietly checking the
        // Polish output under the English name.
        QVERIFY(translator.load(QStringLiteral("luminorix_en_US"), QStringLiteral(":/translation/"),
                                QString(), QString()));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    QCOMPARE(ShownNumber::withUnit(value, unit), shown);
}

LX_TEST_GUILESS_MAIN(TestShownNumber)
#include "tst_shownnumber.moc"
