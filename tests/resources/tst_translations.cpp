/*
 * Checks the committed Qt Linguist catalogue named by LX_TS_FILE. Each message must be finished
 * and must come back unchanged from the compiled luminorix_en_US resource, and a fresh lupdate run
 * over the sources must find no message the catalogue lacks. Pattern rows check spelling, wording,
 * quotes and decimal separators in the Polish sources and the English translations. initTestCase
 * parses the catalogue once into a file-level list that every later data function and test reads,
 * so a parse failure there stops them all. Qt's own Polish catalogue is checked by loading it from
 * the same resource prefix.
 */
#include "tests/support/lxtestcore.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

// The English catalogue must cover every source text, completely, and compile
// into the resource the programs load; Qt's Polish catalogue must load too.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each *_data slot fills the rows of the slot with the same name; QtTest runs it after
    // initTestCase, so its rows can index into the parsed catalogue.
    void finished_data();
    void finished();
    void compiled_data();
    void compiled();
    void coversCurrentSources();
    void shownTextsSpelledRight_data();
    void shownTextsSpelledRight();
    void oneEnglishTermPerConcept_data();
    void oneEnglishTermPerConcept();
    void oneTranslationPerRepeatedSource();
    void quotesAndNumbersOneWay_data();
    void quotesAndNumbersOneWay();
    void decimalSeparatorOfShownNumbers();
    void qtPolish_data();
    void qtPolish();
};

namespace {
// One message element of a .ts file, tagged with the name of the context element that encloses it.
struct TsMessage
{
    QString context;
    QString source;
    QString comment;
    // The translation element's type attribute: empty for a finished message, otherwise a value
    // such as unfinished, obsolete or vanished.
    QString type;
    QStringList translations; // one, or one per plural form
    // Set from numerus="yes" on the message; translations then holds one entry per numerusform
    // child.
    bool numerus = false;

    // Identity of a message across catalogues. The fields are joined by U+001F so that context "A"
    // with source "B C" and context "A B" with source "C" give different keys, which a space join
    // would merge.
    QString key() const { return context + QChar(0x1f) + source + QChar(0x1f) + comment; }
};

// Appends the messages of fileName to messages in document order. It returns false with error set
// when the file cannot be opened or the XML is malformed; messages read before the XML error stay
// appended.
bool readTs(const QString& fileName, QList<TsMessage>& messages, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    // Only start elements matter; text and end elements are consumed by readElementText or
    // skipped.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        // A name element sets the context for each message that follows until the next name
        // element.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starting a message clears every field, so only the context carries over from the
            // previous message.
            message = TsMessage();
            message.context = context;
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The translation element closes a message: it is appended only here, so a message
            // without a translation element is never recorded.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.numerus) {
                message.translations << xml.readElementText();
                messages << message;
            } else {
                // readNextStartElement walks the numerusform children and returns false at the end
                // of translation, so each plural form becomes one entry.
                while (xml.readNextStartElement())
                    message.translations << xml.readElementText();
                messages << message;
            }
        }
    }
    if (xml.hasError()) {
        // The reader's line number points at where parsing stopped, for the failure message.
        error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
        return false;
    }
    return true;
}

// Messages of the committed catalogue, filled by initTestCase and read by every test. It is
// cleared first so a second run of initTestCase does not double it.
QList<TsMessage> committed;

// The converter's event names are written into the service's file as they stand.
bool storedName(const TsMessage& message)
{
    // Matched on the context alone, so every message of that context counts, whatever its
    // translation.
    return message.context == QLatin1String("Luminorix::NewConfiguration");
}
} // namespace

void TestTranslations::initTestCase()
{
    QString error;
    committed.clear();
    // A failure here makes QtTest skip every test function, since all of them depend on this list.
    QVERIFY2(readTs(QStringLiteral(LX_TS_FILE), committed, error), qPrintable(error));
}

void TestTranslations::finished_data()
{
    // Rows carry an index into committed rather than a copy of the message.
    QTest::addColumn<int>("index");
    // An empty catalogue still gets one row with index -1, which the tests turn into a skip.
    if (committed.isEmpty())
        QTest::newRow("no messages") << -1;
    // Each row is named by its context and the first 60 characters of its source.
    for (int i = 0; i < committed.size(); ++i)
        QTest::newRow(qPrintable(committed[i].context + QLatin1Char('/') + committed[i].source.left(60)))
            << i;
}

void TestTranslations::finished()
{
    QFETCH(int, index);
    if (index < 0)
        QSKIP("the catalogue holds no messages");
    const TsMessage& message = committed.at(index);
    // unfinished: not yet translated or changed in the source; obsolete/vanished: no longer in the source.
    QVERIFY2(message.type.isEmpty(), qPrintable(message.type));
    // A finished message needs at least one translation, and each plural form must hold more than
    // whitespace.
    QVERIFY(!message.translations.isEmpty());
    for (const QString& translation : message.translations)
        QVERIFY(!translation.trimmed().isEmpty());
}

void TestTranslations::compiled_data()
{
    // Same rows as finished, so each index names the same message in both tests.
    finished_data();
}

void TestTranslations::compiled()
{
    QFETCH(int, index);
    if (index < 0)
        QSKIP("the catalogue holds no messages");
    const TsMessage& message = committed.at(index);
    QTranslator translator;
    // Loads luminorix_en_US from the :/translation/ resource prefix with no suffix search, the
    // compiled form of the catalogue under test.
    QVERIFY(translator.load(QStringLiteral("luminorix_en_US"), QStringLiteral(":/translation/"), QString(),
                            QString()));
    // A message without a comment is looked up with no disambiguation.
    const QByteArray comment = message.comment.toUtf8();
    // Plural messages are looked up with n = 1 and compared with their first form; -1 is
    // translate()'s value for a message without plural forms.
    QCOMPARE(translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData(),
                                  comment.isEmpty() ? nullptr : comment.constData(),
                                  message.numerus ? 1 : -1),
             message.translations.first());
}

// Re-extracts the current sources into a copy of the catalogue. Every message the extraction finds
// must already be in the committed catalogue; committed messages it does not find are only
// reported.
void TestTranslations::coversCurrentSources()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString refreshed = dir.filePath(QStringLiteral("refreshed.ts"));
    QVERIFY(QFile::copy(QStringLiteral(LX_TS_FILE), refreshed));
    // Made owner-writable so lupdate can rewrite the copy even when the original is read-only.
    QFile::setPermissions(refreshed, QFile::ReadOwner | QFile::WriteOwner);

    // The same script as the lupdate target, aimed at the copy.
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // CMake runs the lupdate script in script mode (-P). LX_TR_SOURCE_DIRS is comma-separated and
    // becomes a CMake list, whose separator is ';'.
    lupdate.start(QStringLiteral(LX_CMAKE),
                  {QStringLiteral("-DLUPDATE=" LX_LUPDATE), QStringLiteral("-DROOT=" LX_SOURCE_ROOT),
                   QStringLiteral("-DTS=") + refreshed,
                   QStringLiteral("-DDIRS=") +
                       QStringLiteral(LX_TR_SOURCE_DIRS).replace(QLatin1Char(','), QLatin1Char(';')),
                   QStringLiteral("-P"), QStringLiteral(LX_LUPDATE_SCRIPT)});
    // A run longer than 120 s fails the test.
    QVERIFY(lupdate.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    // Output and errors are merged on one channel, so the failure message shows everything lupdate
    // printed.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));

    QList<TsMessage> current;
    QString error;
    QVERIFY2(readTs(refreshed, current, error), qPrintable(error));
    QSet<QString> known;
    for (const TsMessage& message : qAsConst(committed))
        known.insert(message.key());
    QStringList missing;
    QSet<QString> inSources;
    // Keys of the refreshed copy are kept for the stale check below, and each one the committed
    // catalogue lacks is listed.
    for (const TsMessage& message : qAsConst(current)) {
        inSources.insert(message.key());
        if (!known.contains(message.key()))
            missing << message.context + QStringLiteral(": ") + message.source;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("run the lupdate target and translate:\n") +
                                           missing.join(QLatin1Char('\n'))));
    QStringList stale;
    for (const TsMessage& message : qAsConst(committed)) {
        if (!inSources.contains(message.key()))
            stale << message.context + QStringLiteral(": ") + message.source;
    }
    // Stale messages produce an info line only; they never fail the test.
    if (!stale.isEmpty())
        qInfo("no longer in the sources (the lupdate target drops them):\n%s", qPrintable(stale.join('\n')));
}

void TestTranslations::shownTextsSpelledRight_data()
{
    // Each row is a regular expression that must match no source text: misspellings matched
    // literally, or patterns for spacing, capitals and punctuation.
    QTest::addColumn<QString>("fault");
    QTest::newRow("Częstotliowść") << QStringLiteral("Częstotliowść");
    QTest::newRow("przedlądu") << QStringLiteral("przedlądu");
    QTest::newRow("zasiliania") << QStringLiteral("zasiliania");
    QTest::newRow("wyłaczenie") << QStringLiteral("wyłaczenie");
    QTest::newRow("napiecia") << QStringLiteral("napiecia");
    QTest::newRow("DEBUGGOWANIA") << QStringLiteral("DEBUGGOWANIA");
    QTest::newRow("help: akutalizacji") << QStringLiteral("akutalizacji");
    QTest::newRow("help: zaktualizawaniu") << QStringLiteral("zaktualizawaniu");
    // A lower-case letter, a stop and an upper-case letter with nothing between them, as in "x.Y".
    QTest::newRow("help: no space after a stop") << QStringLiteral("\\p{Ll}\\.\\p{Lu}");
    QTest::newRow("no comma before 'po którym'") << QStringLiteral("\\w po którym");
    QTest::newRow("no comma before 'przy którym'") << QStringLiteral("\\w przy którym");
    // The trailing \b keeps longer words that begin with "aby" from matching.
    QTest::newRow("no comma before 'aby'") << QStringLiteral("\\w aby\\b");
    // Matches "10s" or "512kB" but not "10 s".
    QTest::newRow("a unit without its space") << QStringLiteral("\\b\\d+(kB|s)\\b");
    QTest::newRow("an English title") << QStringLiteral("^Error$");
    // Anchored at both ends, so only a source that is "s" alone matches.
    QTest::newRow("a unit suffix without its space") << QStringLiteral("^s$");
    // A plain space between a digit and kB, where a line may break.
    QTest::newRow("a size that a line may split from its unit") << QStringLiteral("\\d kB");
    // The capitalised word after whitespace; a source that starts with it is not matched.
    QTest::newRow("Administrator in capitals") << QStringLiteral("\\s+Administrator");
    QTest::newRow("Centrum Wirtualizacji in capitals") << QStringLiteral("Centrum Wirtualizacji");
    // (?i) makes the whole alternation case-insensitive.
    QTest::newRow("email without its hyphen") << QStringLiteral("(?i)\\bemail\\b|mailow");
    QTest::newRow("a work mode not named as the state")
        << QStringLiteral("^Tryb pracy - (Sieciowa|Rezerwowa|Hybrydowa|Awaryjna)$");
    QTest::newRow("Wewnętrzny błąd") << QStringLiteral("Wewnętrzny błąd");
    // One term one way: the form most texts use.
    QTest::newRow("wyjście sterowalne (gniazdo)") << QStringLiteral("(?i)wyjści\\w* sterowaln");
    QTest::newRow("niski stan baterii (stan niskiej baterii)") << QStringLiteral("(?i)niski stan baterii");
    QTest::newRow("akumulator (bateria)") << QStringLiteral("(?i)akumulator");
    QTest::newRow("załączony AVR (aktywny)") << QStringLiteral("(?i)załączony AVR");
    QTest::newRow("zaloguj się (zaloguj)") << QStringLiteral("^Zaloguj się$");
    QTest::newRow("a threshold named as its event") << QStringLiteral("(?i)wzrost temperatury start");
    QTest::newRow("UPSy without its hyphen") << QStringLiteral("\\bUPSy\\b");
    QTest::newRow("Zamknij System in capitals") << QStringLiteral("Zamknij System");
    QTest::newRow("Nazwa Hosta in capitals") << QStringLiteral("Nazwa Hosta");
}

// Texts the panel shows. The converter's event names are excluded: they are written into
// the service's file as they stand.
void TestTranslations::shownTextsSpelledRight()
{
    QFETCH(QString, fault);
    // The Unicode option makes \w, \b and \d cover Polish letters such as ą or ł, which the
    // word-boundary rows depend on.
    const QRegularExpression pattern(fault, QRegularExpression::UseUnicodePropertiesOption);
    // A malformed pattern fails its row instead of silently matching nothing.
    QVERIFY(pattern.isValid());
    QStringList found;
    for (const TsMessage& message : qAsConst(committed)) {
        // Messages of the NewConfiguration context are skipped only when their first translation
        // equals their source; the rest of that context is checked like any other message.
        if (message.context == QLatin1String("Luminorix::NewConfiguration") &&
            message.translations.value(0) == message.source)
            continue;
        if (pattern.match(message.source).hasMatch())
            found << message.context + QStringLiteral(": ") + message.source;
    }
    // All offending messages are listed at once, one per line.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestTranslations::oneEnglishTermPerConcept_data()
{
    // Each row names a concept by a pattern over the Polish sources, a pattern that each
    // translation of those sources must match, and a pattern that none may match.
    QTest::addColumn<QString>("polish");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("notEnglish");
    QTest::newRow("backup runtime") << QStringLiteral("(?i)czas\\w* autonomii|predykcji czasu")
                                    << QStringLiteral("(?i)backup runtime") << QStringLiteral("(?i)autonomy");
    // Minutes beside the seconds of "Czas pracy rezerwowej": not the same name in English.
    QTest::newRow("battery operation time")
        << QStringLiteral("(?i)czas pracy autonomicznej") << QStringLiteral("^Battery operation time$")
        << QStringLiteral("(?i)power|time on battery");
    // &? before each letter lets an accelerator sit anywhere, so "&Zakończ" and "Zak&ończ" both
    // match; the English side does the same for "Exit".
    QTest::newRow("exit") << QStringLiteral("^&?Z&?a&?k&?o&?ń&?c&?z$") << QStringLiteral("^E&?x&?i&?t$")
                          << QStringLiteral("(?i)quit|finish");
    QTest::newRow("mains work mode") << QStringLiteral("^(Tryb pracy - )?Sieciowy$|w trybie sieciowym")
                                     << QStringLiteral("Mains") << QStringLiteral("(?i)on line|line power");
    QTest::newRow("battery work mode")
        << QStringLiteral("^(Tryb pracy - )?Rezerwowy$|w trybie podtrzymania z baterii")
        << QStringLiteral("(?i)on battery") << QStringLiteral("(?i)reserve|backup");
    QTest::newRow("time on battery, from the logs")
        << QStringLiteral("(?i)czas pracy rezerwowej") << QStringLiteral("(?i)time on battery")
        << QStringLiteral("(?i)reserve");
    // Any case is wanted, but the capitalised word after whitespace is rejected.
    QTest::newRow("administrator") << QStringLiteral("(?i)administrator")
                                   << QStringLiteral("(?i)administrator")
                                   << QStringLiteral("\\s+Administrator");
    // The catalogue is en_US: "-ization", and so "center".
    QTest::newRow("virtualization center")
        << QStringLiteral("(?i)centrum wirtualizacji") << QStringLiteral("(?i)virtualization center")
        << QStringLiteral("Virtualization Center|(?i)centre");
    QTest::newRow("virtual machines tab")
        << QStringLiteral("^Wirtualizacje$") << QStringLiteral("^Virtual machines$")
        << QStringLiteral("(?i)virtualizations");
    QTest::newRow("e-mail") << QStringLiteral("(?i)e-?mail") << QStringLiteral("(?i)e-mail")
                            << QStringLiteral("(?i)\\bemail\\b");
    QTest::newRow("battery") << QStringLiteral("(?i)bateri") << QStringLiteral("(?i)batter")
                             << QStringLiteral("(?i)accumulator");
    // The unwanted pattern rejects a hyphenated "over-" spelling.
    QTest::newRow("overtemperature") << QStringLiteral("(?i)nadmiern\\w* wzrost\\w* temperatury")
                                     << QStringLiteral("(?i)overtemperature") << QStringLiteral("over-");
    QTest::newRow("controllable output")
        << QStringLiteral("(?i)(gniazd|wyjści)\\w* \\s*sterowaln|sterowalne?\\s")
        << QStringLiteral("(?i)controllable\\s+outputs?") << QStringLiteral("(?i)socket");
}

void TestTranslations::oneEnglishTermPerConcept()
{
    QFETCH(QString, polish);
    QFETCH(QString, english);
    QFETCH(QString, notEnglish);
    // Only the Polish pattern needs Unicode properties; the English ones run without them.
    const QRegularExpression source(polish, QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression wanted(english);
    const QRegularExpression unwanted(notEnglish);
    int seen = 0;
    QStringList wrong;
    for (const TsMessage& message : qAsConst(committed)) {
        // Messages of the NewConfiguration context are skipped whatever their translation.
        if (storedName(message) || !source.match(message.source).hasMatch())
            continue;
        ++seen;
        // A message with no translation gives an empty string, which fails the wanted pattern.
        const QString translation = message.translations.value(0);
        if (!wanted.match(translation).hasMatch() || unwanted.match(translation).hasMatch())
            wrong << message.context + QStringLiteral(": ") + translation;
    }
    // A row whose Polish pattern matches no source fails, so it cannot pass vacuously.
    QVERIFY(seen > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// A text that several windows show reads the same in each of them.
void TestTranslations::oneTranslationPerRepeatedSource()
{
    // Outer key is source and comment, inner key is the first translation, value the contexts
    // using it.
    QMap<QString, QMap<QString, QStringList>> seen; // source, translation, contexts
    for (const TsMessage& message : qAsConst(committed)) {
        // Plurals and messages no longer in the sources are left out. The comment is part of the
        // key, so the same source with different comments may translate differently.
        if (storedName(message) || message.numerus || message.type == QLatin1String("vanished") ||
            message.type == QLatin1String("obsolete"))
            continue;
        // For example, a source translated "Save" in one context and "Store" in another gets two
        // inner keys and is reported; the same translation in both gives one key and passes.
        seen[message.source + QChar(0x1f) + message.comment][message.translations.value(0)]
            << message.context;
    }
    QStringList split;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        // One inner key means every context agrees on the translation.
        if (it.value().size() < 2)
            continue;
        QStringList ways;
        for (auto way = it.value().cbegin(); way != it.value().cend(); ++way)
            ways << QStringLiteral("  \"%1\" in %2").arg(way.key(), way.value().join(QStringLiteral(", ")));
        // section recovers the source from the joined key for the report.
        split << it.key().section(QChar(0x1f), 0, 0) + QLatin1Char('\n') + ways.join(QLatin1Char('\n'));
    }
    QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
}

void TestTranslations::quotesAndNumbersOneWay_data()
{
    QTest::addColumn<bool>("english"); // the translations, or the Polish sources
    QTest::addColumn<QString>("fault");

    // Quotes: „…” in Polish, “…” in English, never the typewriter's.
    for (const bool english : {false, true}) {
        const char* language = english ? "en_US" : "pl";
        QTest::addRow("%s: a straight double quote", language) << english << QStringLiteral("\"");
        // A word in straight single quotes, preceded by the start, a space or '(' and followed by
        // the end, a space, punctuation or ')'. An apostrophe inside a word, as in "don't", is not
        // matched.
        QTest::addRow("%s: single quotes", language)
            << english << QStringLiteral("(^|[\\s(])'[^'\\n]+'($|[\\s.,:;!?)])");
    }
    QTest::newRow("pl: an English opening quote") << false << QStringLiteral("“");
    // An opening „ with no closing ” after it before the end of the text.
    QTest::newRow("pl: a quote left open") << false << QStringLiteral("„[^”]*$");
    QTest::newRow("en_US: a Polish opening quote") << true << QStringLiteral("„");
    QTest::newRow("en_US: a quote left open") << true << QStringLiteral("“[^”]*$");
    // Numbers: a decimal comma in Polish, a point in English; minutes as "min".
    QTest::newRow("pl: a decimal point") << false << QStringLiteral("\\d\\.\\d");
    QTest::newRow("en_US: a decimal comma") << true << QStringLiteral("\\d,\\d");
    // \b keeps words that merely end in "min" from matching.
    QTest::newRow("pl: minutes with a stop") << false << QStringLiteral("\\bmin\\.");
    QTest::newRow("en_US: minutes with a stop") << true << QStringLiteral("\\bmin\\.");
}

// What a user reads: the markup of rich texts (attribute quotes, links) is left out,
// and so are the converter's event names, written into the service's file as they stand.
void TestTranslations::quotesAndNumbersOneWay()
{
    QFETCH(bool, english);
    QFETCH(QString, fault);
    const QRegularExpression pattern(fault, QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY(pattern.isValid());
    // Tags are stripped before matching, so quotes in attributes do not count but the text between
    // tags is still checked.
    const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QStringList found;
    for (const TsMessage& message : qAsConst(committed)) {
        if (storedName(message))
            continue;
        // english checks every translation, including each plural form; otherwise only the Polish
        // source.
        const QStringList texts = english ? message.translations : QStringList{message.source};
        for (const QString& text : texts) {
            // The match runs on a stripped copy, while the report shows the text with its markup.
            if (pattern.match(QString(text).remove(markup)).hasMatch())
                found << message.context + QStringLiteral(": ") + text;
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// The numbers the windows show take their separator from the catalogue.
void TestTranslations::decimalSeparatorOfShownNumbers()
{
    // The ShownNumber context must hold exactly one message translating "," to "."; counting fails
    // both a missing and a duplicated entry.
    int seen = 0;
    for (const TsMessage& message : qAsConst(committed)) {
        if (message.context != QLatin1String("ShownNumber"))
            continue;
        ++seen;
        QCOMPARE(message.source, QStringLiteral(","));
        QCOMPARE(message.translations.value(0), QStringLiteral("."));
    }
    QCOMPARE(seen, 1);
}

void TestTranslations::qtPolish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("polish");
    // Standard button texts come from the widgets catalogue, the debugger's from the script one.
    QTest::newRow("yes") << "QPlatformTheme"
                         << "&Yes"
                         << "&Tak";
    QTest::newRow("cancel") << "QPlatformTheme"
                            << "Cancel"
                            << "Anuluj";
    QTest::newRow("script") << "QScriptDebugger"
                            << "Debug"
                            << "Debuguj";
}

void TestTranslations::qtPolish()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, polish);
    QTranslator translator;
    // Loaded as the control panel loads it.
    QVERIFY(translator.load(QStringLiteral("qt_pl"), QStringLiteral(":/translation/"), QString(), QString()));
    // A message missing from the loaded catalogue translates to an empty string, which fails the
    // comparison.
    QCOMPARE(translator.translate(context.toUtf8().constData(), source.toUtf8().constData()), polish);
}

LX_TEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
