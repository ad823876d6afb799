// The plain reader against QXmlStreamReader: whatever it accepts must give the
// same tokens and, through the reply readers, the same records; anything it is
// not sure of it must refuse.
#include "link/plainxmlreader.h"
#include "link/replybounds.h"
#include "link/replyparsers.h"
#include "plainxmlcompare.h"
#include "tests/support/lxtestcore.h"

#include <QXmlStreamReader>

using Luminorix::PlainXmlReader;
using namespace PlainXmlCompare;

class TestPlainXmlReader : public QObject
{
    Q_OBJECT

private slots:
    void acceptsWhatItShould_data();
    void acceptsWhatItShould();
    void refusesTheRest_data();
    void refusesTheRest();
    void mutationsAgreeOrAreRefused();
    void bytesReadAsTheirText_data();
    void bytesReadAsTheirText();
    void partsReadInSlicesAsWhole();
    void namesComparedByteForByte_data();
    void namesComparedByteForByte();
    void textBytesCheckedWhereverTheyStand_data();
    void textBytesCheckedWhereverTheyStand();
};

void TestPlainXmlReader::acceptsWhatItShould_data()
{
    QTest::addColumn<QString>("xml");
    const QStringList docs = corpus();
    for (int i = 0; i < docs.size(); ++i)
        QTest::newRow(qPrintable(docs.at(i).left(40).simplified())) << docs.at(i);
}

void TestPlainXmlReader::acceptsWhatItShould()
{
    QFETCH(QString, xml);
    bool clean = false;
    const QStringList reference = streamTokens(xml, &clean);
    QVERIFY(clean);
    PlainXmlReader plain;
    QVERIFY(plain.load(xml));
    QCOMPARE(plainTokens(plain, reference), reference);

    QCOMPARE(plainResults(xml), streamResults(xml));
    compareBytesWithText(xml.toUtf8());
}

void TestPlainXmlReader::refusesTheRest_data()
{
    QTest::addColumn<QString>("xml");
    auto row = [](const char* name, const char* xml) { QTest::newRow(name) << QString::fromUtf8(xml); };
    row("empty", "");
    row("declaration", "<?xml version=\"1.0\"?><a>1</a>");
    row("processing instruction", "<a><?pi x?></a>");
    row("comment", "<a><!-- c --></a>");
    row("cdata", "<a><![CDATA[x]]></a>");
    row("doctype", "<!DOCTYPE a><a></a>");
    row("entity", "<a>&amp;</a>");
    row("character reference", "<a>&#65;</a>");
    row("carriage return", "<a>1\r\n</a>");
    row("greater-than in text", "<a>1>2</a>");
    row("bracket in text", "<a>]</a>");
    row("empty element", "<a><b/></a>");
    row("space before end of tag", "<a ></a>");
    row("space in end tag", "<a></a >");
    row("single quotes", "<a b='1'></a>");
    row("spaces around equals", "<a b = \"1\"></a>");
    row("two spaces", "<a  b=\"1\"></a>");
    row("attribute without value", "<a b></a>");
    row("redefined attribute", "<a b=\"1\" b=\"2\"></a>");
    row("namespace declaration", "<a xmlns=\"u\"></a>");
    row("prefixed name", "<p:a></p:a>");
    row("reserved name", "<xmlthing></xmlthing>");
    row("name starting with digit", "<1a></1a>");
    row("name starting with dash", "<-a></-a>");
    row("non-ASCII name", "<\xc3\xa9></\xc3\xa9>");
    row("tab in attribute", "<a b=\"1\t2\"></a>");
    row("less-than in attribute", "<a b=\"<\"></a>");
    row("mismatched end", "<a><b></a></b>");
    row("unclosed", "<a><b></b>");
    row("stray end", "<a></a></b>");
    row("second root", "<a></a><b></b>");
    row("text after root", "<a></a>x");
    row("newline after root", "<a></a>\n");
    row("space before root", " <a></a>");
    row("text only", "abc");
    row("control character", "<a>\x01</a>");
    row("delete character", "<a>\x7f</a>");
    QTest::newRow("lone high surrogate") << (QStringLiteral("<a>") + QChar(0xD83D) + QStringLiteral("</a>"));
    QTest::newRow("lone low surrogate") << (QStringLiteral("<a>") + QChar(0xDE00) + QStringLiteral("x</a>"));
    QTest::newRow("swapped surrogates")
        << (QStringLiteral("<a>") + QChar(0xDE00) + QChar(0xD83D) + QStringLiteral("</a>"));
    QTest::newRow("noncharacter") << (QStringLiteral("<a>") + QChar(0xFFFE) + QStringLiteral("</a>"));
    QTest::newRow("NUL") << (QStringLiteral("<a>") + QChar(0) + QStringLiteral("</a>"));
    const int tooDeep = Luminorix::kMaxReplyDepth + 1;
    QTest::newRow("too deep") << QStringLiteral("<d>").repeated(tooDeep) +
                                     QStringLiteral("</d>").repeated(tooDeep);
    QString attributes;
    for (int i = 0; i <= Luminorix::kMaxReplyAttributes; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    QTest::newRow("too many attributes") << QStringLiteral("<a%1></a>").arg(attributes);
}

void TestPlainXmlReader::refusesTheRest()
{
    QFETCH(QString, xml);
    PlainXmlReader plain;
    QVERIFY(!plain.load(xml));
    // A refused document leaves nothing to read.
    QCOMPARE(plain.tokenType(), QXmlStreamReader::NoToken);
    QVERIFY(plain.name().isNull());
    QVERIFY(plain.text().isNull());
}

void TestPlainXmlReader::mutationsAgreeOrAreRefused()
{
    const QStringList docs = corpus();
    quint32 seed = 12345;
    int accepted = 0;
    int refused = 0;
    for (int round = 0; round < 30000; ++round) {
        const QString& base = docs.at(round % docs.size());
        // Short documents take many rounds; the long ones are cut to keep this quick.
        const QString xml = mutate(base.size() > 600 ? base.left(300) + base.right(300) : base, seed);
        // The maps follow from the tokens, which the corpus shows; here the tokens are enough.
        compareBytesWithText(xml.toUtf8(), false);
        if (QTest::currentTestFailed())
            return;
        PlainXmlReader plain;
        if (!plain.load(xml)) {
            ++refused;
            continue;
        }
        ++accepted;
        bool clean = false;
        const QStringList reference = streamTokens(xml, &clean);
        QVERIFY2(clean, qPrintable(xml));
        QCOMPARE(plainTokens(plain, reference), reference);
        QCOMPARE(plainResults(xml), streamResults(xml));
    }
    // Both sides of the line must have been walked on.
    QVERIFY2(accepted > 2000, qPrintable(QString::number(accepted)));
    QVERIFY2(refused > 1000, qPrintable(QString::number(refused)));
}

// UTF-8 as the service may send it, right or wrong: what is not UTF-8 of a
// character is refused, and the text's reader takes it.
void TestPlainXmlReader::bytesReadAsTheirText_data()
{
    QTest::addColumn<QByteArray>("text"); // within a value and an attribute
    QTest::addColumn<bool>("plain");
    QTest::newRow("two bytes") << QByteArray("\xc5\x81\xc3\xb3"
                                             "d\xc5\xba")
                               << true;
    QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac \xed\x9f\xbf \xee\x80\x80") << true;
    QTest::newRow("replacement character") << QByteArray("\xef\xbf\xbd") << true;
    QTest::newRow("noncharacter") << QByteArray("\xef\xbf\xbe") << false;
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf") << true;
    QTest::newRow("four bytes past the last plane") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("overlong four bytes") << QByteArray("\xf0\x8f\xbf\xbf") << false;
    QTest::newRow("four bytes cut") << QByteArray("\xf0\x9f\x98") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("overlong two bytes") << QByteArray("\xc0\xbc") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xbc") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80"
                                                     "b")
                                       << false;
    QTest::newRow("cut before markup") << QByteArray("\xe2\x82") << false;
    QTest::newRow("Latin-1") << QByteArray("\xe9t\xe9") << false;
}

void TestPlainXmlReader::bytesReadAsTheirText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, plain);
    const QByteArray value =
        "<ups_device_state isUpsFound=\"" + text + "\"><a>" + text + "</a></ups_device_state>";
    const QByteArray attribute = "<ups_configuration><a x=\"" + text + "\">1</a></ups_configuration>";
    for (const QByteArray& utf8 : {value, attribute}) {
        PlainXmlReader fromBytes;
        QCOMPARE(fromBytes.load(utf8), plain);
        if (plain)
            compareBytesWithText(utf8);
    }
    const QMap<QString, QString> before{{QStringLiteral("kept"), QStringLiteral("1")}};
    QMap<QString, QString> parameters = before;
    const Luminorix::ParameterReply kind = Luminorix::readPlainParameterReply(value, &parameters);
    if (plain) {
        QVERIFY(kind == Luminorix::ParameterReply::DeviceState);
        QCOMPARE(parameters.value(QStringLiteral("a")), QString::fromUtf8(text));
        QCOMPARE(parameters.value(QStringLiteral("isUpsFound")), QString::fromUtf8(text));
    } else {
        QVERIFY(kind == Luminorix::ParameterReply::None);
        QCOMPARE(parameters, before);
    }
}

namespace {
// The tokens from where the reader stands up to its end, each as its kind,
// name and text, read through the accessors that serve either source.
QStringList tokensToTheEnd(PlainXmlReader& r)
{
    QStringList tokens;
    for (; !r.atEnd(); r.readNext()) {
        QString text;
        r.appendText(text);
        tokens << QStringLiteral("%1 %2 %3").arg(int(r.tokenType())).arg(r.nameString(), text);
    }
    return tokens;
}

// A part loaded a slice at a time, as the status list reader loads a long one:
// the tokens of the root on, or "<refused>".
template <typename Document> QStringList slicedTokens(const Document& document, int rootLength, int slice)
{
    QStringList tokens;
    PlainXmlReader r;
    for (int from = 0;; from = r.partEnd()) {
        if (!r.loadPart(document, from, int(document.size()), 1, rootLength, slice))
            return {QStringLiteral("<refused>")};
        r.readNext();
        r.readNext();
        if (from > 0)
            r.readNext(); // the root, given again with each slice
        tokens += tokensToTheEnd(r);
        if (r.partEnd() == int(document.size()))
            return tokens;
    }
}
} // namespace

// A part read in slices has the tokens and the verdict of the part read at
// once, from either source, wherever the slices stop: at every end tag that
// leaves the root alone, and after the next one, in documents of every shape
// and in their mutations, plain or not.
void TestPlainXmlReader::partsReadInSlicesAsWhole()
{
    const QStringList shapes = corpus();
    QStringList documents = shapes;
    quint32 seed = 4242;
    for (int round = 0; round < 2000; ++round)
        documents.append(mutate(shapes.at(round % shapes.size()), seed));
    int plain = 0;
    for (const QString& xml : documents) {
        const QString name = QStringLiteral("_-.");
        int rootLength = 0;
        while (rootLength + 1 < xml.size() &&
               (xml.at(rootLength + 1).isLetterOrNumber() || name.contains(xml.at(rootLength + 1))))
            ++rootLength;
        const QStringList whole = slicedTokens(xml, rootLength, 0);
        const QByteArray utf8 = xml.toUtf8();
        for (const int slice : {1, 2, 3, 5, 8, 13, 40, 100}) {
            QCOMPARE(slicedTokens(xml, rootLength, slice), whole);
            QCOMPARE(slicedTokens(utf8, rootLength, slice), slicedTokens(utf8, rootLength, 0));
        }
        if (whole.first() != QLatin1String("<refused>"))
            ++plain;
    }
    QVERIFY2(plain > 200, qPrintable(QString::number(plain)));
}

void TestPlainXmlReader::namesComparedByteForByte_data()
{
    // The UTF-8 path compares names a word at a time, words that overlap
    // past four and eight bytes.
    QTest::addColumn<int>("length");
    for (int length : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

void TestPlainXmlReader::namesComparedByteForByte()
{
    QFETCH(int, length);
    QByteArray name(length, 'n');
    for (int k = 0; k < length; ++k)
        name[k] = char('a' + k % 26);
    const auto loads = [](const QByteArray& xml) {
        PlainXmlReader bytes;
        PlainXmlReader text;
        const bool loaded = bytes.load(xml);
        if (text.load(QString::fromUtf8(xml)) != loaded)
            return -1;
        return loaded ? 1 : 0;
    };
    QCOMPARE(loads("<" + name + ">1</" + name + ">"), 1);
    QCOMPARE(loads("<r " + name + "=\"1\" " + name + "=\"2\"></r>"), 0);
    for (int k = 0; k < length; ++k) {
        QByteArray other = name;
        other[k] = 'Z';
        // One byte off anywhere, in an end tag or an attribute's name.
        QCOMPARE(loads("<" + name + ">1</" + other + ">"), 0);
        QCOMPARE(loads("<r " + name + "=\"1\" " + other + "=\"2\"></r>"), 1);
    }
    // An end tag cut short or run on, the document ending within it.
    QCOMPARE(loads("<" + name + "></" + name.left(length - 1) + ">"), 0);
    QCOMPARE(loads("<" + name + "></" + name + "x>"), 0);
    QCOMPARE(loads("<" + name + "></" + name), 0);
}

void TestPlainXmlReader::textBytesCheckedWhereverTheyStand_data()
{
    // The UTF-8 path passes plain text four bytes a test: a byte that is not
    // plain must stop it at each place of a block and of the bytes after.
    QTest::addColumn<QByteArray>("odd");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("control") << QByteArray("\x01") << false;
    QTest::newRow("delete") << QByteArray("\x7f") << false;
    QTest::newRow("ampersand") << QByteArray("&") << false;
    QTest::newRow("bracket") << QByteArray("]") << false;
    QTest::newRow("greater-than") << QByteArray(">") << false;
    QTest::newRow("return") << QByteArray("\r") << false;
    QTest::newRow("lone continuation") << QByteArray("\x80") << false;
    QTest::newRow("two-byte character") << QByteArray("\xc3\xa9") << true;
    QTest::newRow("tab") << QByteArray("\t") << true;
}

void TestPlainXmlReader::textBytesCheckedWhereverTheyStand()
{
    QFETCH(QByteArray, odd);
    QFETCH(bool, accepted);
    for (int length = 1; length <= 10; ++length) {
        for (int k = 0; k < length; ++k) {
            QByteArray text(length, 'x');
            text.replace(k, 1, odd);
            PlainXmlReader plain;
            QVERIFY2(plain.load("<a>" + text + "</a>") == accepted, text.toHex().constData());
            if (!accepted)
                continue;
            plain.readNext();
            plain.readNext();
            QCOMPARE(plain.readNext(), QXmlStreamReader::Characters);
            QString read;
            plain.appendText(read);
            QCOMPARE(read, QString::fromUtf8(text));
        }
    }
}

LX_TEST_GUILESS_MAIN(TestPlainXmlReader)
#include "tst_plainxmlreader.moc"
