/*
 * Checks the two UPS text lookups. upsStateText turns a state keyword into its Polish label.
 * upsEventText turns an event code into its message, and for any other input it gives the mode
 * prefix followed by the state text. Data-driven slots pair each input with the exact text
 * expected, including inputs that must come back unchanged. Other slots sweep codes 0 to 209 to
 * fix the shape of the table: codes that share one message, three blocks of generator messages
 * that differ only by prefix, and how many distinct plain texts exist. The last slot installs a
 * tagging translator to show which parts of each text pass through tr(), and that the text is
 * looked up again on each call.
 */
#include "common/upstexts.h"
#include "tests/support/contexttagger.h"
#include "tests/support/lxtestcore.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// The text upsEventText puts before any input it has no message for; everyCodeIsKnown uses it to
// tell a real message from that fallback.
const QString modePrefix = QStringLiteral("Tryb pracy - ");

} // namespace

class TestUpsTexts : public QObject
{
    Q_OBJECT

private slots:
    // Keywords are matched exactly. A different letter case, a trailing space, a name outside the
    // table, an empty string and a numeric event code all come back as given, with no prefix
    // added.
    void stateText_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown") << QStringLiteral("unknown") << QStringLiteral("Nieznany");
        QTest::newRow("on_battery") << QStringLiteral("on_battery") << QStringLiteral("Rezerwowy");
        QTest::newRow("on_power_line") << QStringLiteral("on_power_line") << QStringLiteral("Sieciowy");
        QTest::newRow("low_battery") << QStringLiteral("low_battery")
                                     << QStringLiteral("Stan niskiej baterii");
        QTest::newRow("avr_on") << QStringLiteral("avr_on") << QStringLiteral("AVR");
        QTest::newRow("overload") << QStringLiteral("overload") << QStringLiteral("Przeciążenie");
        QTest::newRow("shortcut") << QStringLiteral("shortcut") << QStringLiteral("Zwarcie");
        QTest::newRow("waiting_work") << QStringLiteral("waiting_work") << QStringLiteral("Oczekiwanie");
        QTest::newRow("watch") << QStringLiteral("watch") << QStringLiteral("Czuwanie");
        QTest::newRow("eco") << QStringLiteral("eco") << QStringLiteral("ECO");
        QTest::newRow("bypass") << QStringLiteral("bypass") << QStringLiteral("Bypass");
        QTest::newRow("emergency") << QStringLiteral("emergency") << QStringLiteral("Awaryjny");
        QTest::newRow("initialization")
            << QStringLiteral("initialization") << QStringLiteral("Inicjalizacja");
        QTest::newRow("stop") << QStringLiteral("stop") << QStringLiteral("Stop");
        QTest::newRow("hybrid") << QStringLiteral("hybrid") << QStringLiteral("Hybrydowy");
        QTest::newRow("no_communication")
            << QStringLiteral("no_communication") << QStringLiteral("Brak komunikacji");
        QTest::newRow("battery_test")
            << QStringLiteral("battery_test") << QStringLiteral("Testowanie baterii");
        QTest::newRow("converter") << QStringLiteral("converter")
                                   << QStringLiteral("Konwersja częstotliwości");
        QTest::newRow("shutdown") << QStringLiteral("shutdown") << QStringLiteral("Wyłączenie UPS");
        QTest::newRow("fault") << QStringLiteral("fault") << QStringLiteral("Tryb błędu");
        QTest::newRow("genset_on") << QStringLiteral("genset_on") << QStringLiteral("Włączony");
        QTest::newRow("genset_off") << QStringLiteral("genset_off") << QStringLiteral("Wyłączony");
        QTest::newRow("self_test") << QStringLiteral("self_test") << QStringLiteral("Autotest");
        QTest::newRow("ups_off") << QStringLiteral("ups_off") << QStringLiteral("UPS wyłączony");
        QTest::newRow("eco_bypass") << QStringLiteral("eco_bypass") << QStringLiteral("ECO/Bypass");
        QTest::newRow("other case") << QStringLiteral("Bypass") << QStringLiteral("Bypass");
        QTest::newRow("outside the table") << QStringLiteral("sleeping") << QStringLiteral("sleeping");
        QTest::newRow("trailing space") << QStringLiteral("eco ") << QStringLiteral("eco ");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("event code") << QStringLiteral("12") << QStringLiteral("12");
    }

    void stateText()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, expected);
        QCOMPARE(upsStateText(keyword), expected);
    }

    // Codes with their own message map straight to it. Everything else becomes modePrefix plus
    // what upsStateText makes of the input, so a state keyword gains its label and a number
    // outside 0..209 is kept as written. Nothing is parsed as a number: 07, +5, -1 and padded
    // forms are not read as 7, 5 or 1, and an empty code leaves only the prefix.
    void eventText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << "0" << QStringLiteral("Aktywny AVR podwyższający");
        QTest::newRow("11") << "11" << QStringLiteral("Serwis");
        QTest::newRow("36") << "36"
                            << QStringLiteral(
                                   "Wirtualny UPS - brak wymaganej liczby skonfigurowanych UPS w Luminorix");
        QTest::newRow("38 keeps its spelling") << "38" << QStringLiteral("Awaria zasilania na wejściu");
        QTest::newRow("49") << "49" << QStringLiteral("Przeciążenie UPS 110%");
        QTest::newRow("99") << "99" << QStringLiteral("Dynamiczna kompensacja mocy biernej");
        QTest::newRow("102, last of the first run") << "102" << QStringLiteral("Przegrzanie falownika");
        QTest::newRow("103") << "103" << QStringLiteral("! Niski poziom paliwa - Wrn");
        QTest::newRow("104") << "104" << QStringLiteral("! Niski poziom paliwa - Sd");
        QTest::newRow("126, no space before the mark")
            << "126" << QStringLiteral("! Niesymetryczne napięcie sieci- MF");
        QTest::newRow("130") << "130" << QStringLiteral("! Serwis - Wrn");
        QTest::newRow("131") << "131" << QStringLiteral("!* Niski poziom paliwa - Wrn");
        QTest::newRow("132 without prefix") << "132" << QStringLiteral("Niski poziom paliwa - Sd");
        QTest::newRow("133") << "133" << QStringLiteral("!* Napięcie baterii poza zakresem - Wrn");
        QTest::newRow("158") << "158" << QStringLiteral("!* Serwis - Wrn");
        QTest::newRow("159") << "159" << QStringLiteral("* Niski poziom paliwa - Wrn");
        QTest::newRow("160 without prefix") << "160" << QStringLiteral("Niski poziom paliwa - Sd");
        QTest::newRow("161") << "161" << QStringLiteral("* Napięcie baterii poza zakresem - Wrn");
        QTest::newRow("173") << "173" << QStringLiteral("* Przekroczony limit obciążenia dla IDMT - BOC");
        QTest::newRow("186") << "186" << QStringLiteral("* Serwis - Wrn");
        QTest::newRow("187") << "187" << QStringLiteral("Brak oleju");
        QTest::newRow("193") << "193" << QStringLiteral("Parametry linii zasilającej poza zakresem");
        QTest::newRow("208") << "208" << QStringLiteral("Ładowarka - za wysokie napięcie");
        QTest::newRow("209") << "209" << QStringLiteral("Tryb PV Backup");
        // no_communication is the one word with an event message of its own; in another letter
        // case it falls back like any unknown input.
        QTest::newRow("no_communication") << "no_communication" << QStringLiteral("Brak komunikacji");

        // From here on every row goes through the fallback.
        QTest::newRow("210") << "210" << QStringLiteral("Tryb pracy - 210");
        QTest::newRow("empty") << QString() << QStringLiteral("Tryb pracy - ");
        QTest::newRow("leading zero") << "07" << QStringLiteral("Tryb pracy - 07");
        QTest::newRow("two leading zeros") << "007" << QStringLiteral("Tryb pracy - 007");
        QTest::newRow("leading space") << " 5" << QStringLiteral("Tryb pracy -  5");
        QTest::newRow("trailing space") << "5 " << QStringLiteral("Tryb pracy - 5 ");
        QTest::newRow("plus sign") << "+5" << QStringLiteral("Tryb pracy - +5");
        QTest::newRow("negative") << "-1" << QStringLiteral("Tryb pracy - -1");
        QTest::newRow("state keyword") << "on_battery" << QStringLiteral("Tryb pracy - Rezerwowy");
        QTest::newRow("eco") << "eco" << QStringLiteral("Tryb pracy - ECO");
        QTest::newRow("other case") << "NO_COMMUNICATION" << QStringLiteral("Tryb pracy - NO_COMMUNICATION");
    }

    void eventText()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(upsEventText(code), expected);
    }

    // Each pair of codes must give the same text; the count in everyCodeIsKnown depends on exactly
    // these pairs.
    void sharedMessages_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // 14 and 62 both name the battery fault: one term, one text.
        const int pairs[][2] = {{3, 79},  {5, 77},   {12, 83}, {13, 82}, {38, 80}, {39, 92}, {41, 96},
                                {52, 90}, {56, 208}, {57, 87}, {60, 78}, {62, 75}, {74, 94}, {14, 62}};
        // The row name is built from the format, for example "3 and 79".
        for (const auto& pair : pairs)
            QTest::addRow("%d and %d", pair[0], pair[1]) << pair[0] << pair[1];
    }

    void sharedMessages()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        // Codes are passed as decimal strings, the same form the other rows use.
        QCOMPARE(upsEventText(QString::number(first)), upsEventText(QString::number(second)));
    }

    // 211 codes: every number up to 209 has a message of its own, and
    // apart from the shared pairs no two codes outside the generator blocks read alike.
    void everyCodeIsKnown()
    {
        // Only codes outside 103..186, the generator blocks, are collected, because the blocks
        // repeat the same messages by design and would hide real duplicates.
        QSet<QString> plainTexts;
        for (int code = 0; code <= 209; ++code) {
            const QString text = upsEventText(QString::number(code));
            // A fallback text here would mean the code has no entry of its own.
            QVERIFY2(!text.startsWith(modePrefix), qPrintable(QString::number(code)));
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(code)));
            if (code < 103 || code > 186)
                plainTexts.insert(text);
        }
        // Codes 0..102 and 187..209 make 103 + 23 = 126 codes. The 14 pairs remove 14 duplicates:
        // 14, 62 and 75 chain through 62 into one text, which still removes two. That leaves 112
        // distinct texts.
        QCOMPARE(plainTexts.size(), 126 - 14);
    }

    // Three runs of the same 28 messages, told apart by their prefixes.
    void generatorBlocks()
    {
        // Every first-block message ends in one of these severity marks; the unspaced "- MF"
        // covers code 126.
        const QStringList marks{QStringLiteral(" - Wrn"), QStringLiteral(" - Sd"), QStringLiteral(" - SD"),
                                QStringLiteral(" - BOC"), QStringLiteral(" - MF"), QStringLiteral("- MF")};
        QSet<QString> messages;
        // Codes 103 + k, 131 + k and 159 + k carry the same message k; cutting the first block's
        // "! " prefix gives that message.
        for (int k = 0; k < 28; ++k) {
            const QString first = upsEventText(QString::number(103 + k));
            QVERIFY2(first.startsWith(QLatin1String("! ")), qPrintable(first));
            const QString message = first.mid(2);
            messages.insert(message);
            QVERIFY2(std::any_of(marks.cbegin(), marks.cend(),
                                 [&](const QString& m) { return message.endsWith(m); }),
                     qPrintable(message));
            // Index 1 is codes 104, 132 and 160. Only the first block prefixes this message; the
            // other two blocks give it bare.
            const bool bare = k == 1;
            QCOMPARE(upsEventText(QString::number(131 + k)),
                     bare ? message : QStringLiteral("!* ") + message);
            QCOMPARE(upsEventText(QString::number(159 + k)), bare ? message : QStringLiteral("* ") + message);
        }
        // 28 distinct messages proves that no two positions in a block share a text.
        QCOMPARE(messages.size(), 28);
    }

    // isEvent picks upsEventText over upsStateText. In expected, EN: marks each piece that went
    // through the translator. The generator prefixes and numbers outside the table stay untagged,
    // and a state used as an event is tagged twice, once for the mode prefix and once for the
    // state label.
    void translatedParts_data()
    {
        QTest::addColumn<bool>("isEvent");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("state") << false << "bypass"
                               << "EN:Bypass";
        // A keyword outside the table is returned as given, so it never reaches tr().
        QTest::newRow("state keyword stays") << false << "Bypass"
                                             << "Bypass";
        QTest::newRow("plain event") << true << "0" << QStringLiteral("EN:Aktywny AVR podwyższający");
        QTest::newRow("first block prefix") << true << "104"
                                            << "! EN:Niski poziom paliwa - Sd";
        QTest::newRow("second block prefix") << true << "131"
                                             << "!* EN:Niski poziom paliwa - Wrn";
        QTest::newRow("third block prefix") << true << "186"
                                            << "* EN:Serwis - Wrn";
        QTest::newRow("no prefix") << true << "160"
                                   << "EN:Niski poziom paliwa - Sd";
        QTest::newRow("no communication") << true << "no_communication"
                                          << "EN:Brak komunikacji";
        QTest::newRow("state as event") << true << "on_battery"
                                        << "EN:Tryb pracy - EN:Rezerwowy";
        QTest::newRow("number outside") << true << "210"
                                        << "EN:Tryb pracy - 210";
    }

    // Only what went through tr() changes, and it changes at the call.
    void translatedParts()
    {
        QFETCH(bool, isEvent);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const auto text = [&] { return isEvent ? upsEventText(input) : upsStateText(input); };
        // Taken before the translator is installed, to compare with the text after it is removed.
        const QString polish = text();
        {
            // The scope removes and destroys the translator before the final checks; it is
            // installed by address, so it must live until it is removed.
            ContextTagger english("QObject");
            QCoreApplication::installTranslator(&english);
            QCOMPARE(text(), expected);
            QCoreApplication::removeTranslator(&english);
        }
        // Texts must be looked up afresh on each call; a cached translation would still carry the
        // tag here.
        QCOMPARE(text(), polish);
        // Confirms the untranslated text never contained the tag, so the earlier comparison was
        // meaningful.
        QVERIFY(!polish.contains(ContextTagger::tag()));
    }
};

LX_TEST_GUILESS_MAIN(TestUpsTexts)
#include "tst_upstexts.moc"
