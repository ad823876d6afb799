/*
 * Turns what QXmlStreamReader and PlainXmlReader make of a document into comparable text, so tests
 * can check the plain reader against the standard one. Tokens become strings of type, name, text
 * and attributes. streamTokens builds the reference list, and plainTokens then uses it to look up
 * attributes by the same names in the same order, so it needs that list from the same document. A
 * shared template runs the three reply parsers over either reader, each on a fresh reader, and
 * their results are joined with " ## ". corpus supplies documents and mutate derives altered ones
 * from a caller-held seed.
 */
#include "plainxmlcompare.h"

#include "link/replybounds.h"
#include "link/replyparsers.h"
#include "pollreplies.h"

#include <QTest>

using Luminorix::PlainXmlReader;

namespace PlainXmlCompare {

// One token as the readers see it: type, name, text and, on a start, the attributes.
namespace {
QString describe(QXmlStreamReader::TokenType type, const QStringRef& name, const QStringRef& text)
{
    // Null name or text is prefixed "null:" so a null ref differs from an empty one; a Characters
    // token (type 6) with null name and text "x" gives "6|null:|x".
    return QStringLiteral("%1|%2%3|%4%5")
        .arg(int(type))
        .arg(name.isNull() ? QStringLiteral("null:") : QString())
        .arg(name.toString())
        .arg(text.isNull() ? QStringLiteral("null:") : QString())
        .arg(text.toString());
}

} // namespace

QStringList streamTokens(const QString& xml, bool* clean)
{
    QStringList tokens;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Stops before recording the erroneous token, which leaves *clean false.
        if (r.hasError())
            break;
        QString token = describe(r.tokenType(), r.name(), r.text());
        for (const QXmlStreamAttribute& a : r.attributes())
            token += QStringLiteral("|@%1=%2").arg(a.qualifiedName().toString(), a.value().toString());
        tokens << token;
    }
    *clean = !r.hasError() && r.tokenType() == QXmlStreamReader::EndDocument;
    return tokens;
}

QStringList plainTokens(PlainXmlReader& r, const QStringList& reference)
{
    QStringList tokens;
    int index = 0;
    while (!r.atEnd()) {
        r.readNext();
        QString token = describe(r.tokenType(), r.name(), r.text());
        // Attributes are looked up by the names the reference saw, in its order.
        const QStringList parts =
            index < reference.size() ? reference.at(index).split(QLatin1Char('|')) : QStringList();
        int matched = 0;
        for (const QString& part : parts) {
            if (!part.startsWith(QLatin1Char('@')))
                continue;
            // "@x.y-z=v" yields "x.y-z"; section cuts at the first '=', and the rest is the
            // reference's value, not used here.
            const QString attributeName = part.mid(1).section(QLatin1Char('='), 0, 0);
            const QByteArray latin = attributeName.toLatin1();
            const QStringRef value = r.attributes().value(QLatin1String(latin));
            // A missing attribute prints "<absent>", so it never matches an empty value from the
            // reference.
            token += QStringLiteral("|@%1=%2").arg(attributeName, value.isNull() ? QStringLiteral("<absent>")
                                                                                 : value.toString());
            ++matched;
        }
        // Attributes the reference did not see are not named; they only show up as a count
        // mismatch.
        if (r.attributes().size() != matched)
            token += QStringLiteral("|attribute count %1").arg(r.attributes().size());
        tokens << token;
        ++index;
    }
    return tokens;
}

QStringList stringTokens(PlainXmlReader& r)
{
    QStringList tokens;
    while (!r.atEnd()) {
        r.readNext();
        QString text;
        // appendText adds to the string, which starts empty for each token.
        r.appendText(text);
        tokens << QStringLiteral("%1|%2|%3").arg(int(r.tokenType())).arg(r.nameString(), text);
    }
    return tokens;
}

QString statusText(const QVector<Luminorix::Utils::currentDeviceStatus>& list)
{
    QStringList out;
    for (const auto& s : list) {
        // The last two fields share the ninth placeholder, so each record is ten comma-separated
        // values.
        out << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                   .arg(s.id)
                   .arg(s.connected)
                   .arg(QString::fromStdString(s.status))
                   .arg(s.parallel_unit)
                   .arg(QString::fromStdString(s.unit_address))
                   .arg(s.master)
                   .arg(s.power_compensation)
                   .arg(s.output_socket1)
                   .arg(QStringLiteral("%1,%2").arg(s.output_socket2).arg(s.ups_shutdown_supported));
    }
    // Records are separated by '|'.
    return out.join(QLatin1Char('|'));
}

QString mapText(const QMap<QString, QString>& map)
{
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value() +
                   (it.value().isNull() ? QStringLiteral("(null)") : QString());
    return out.join(QLatin1Char('|'));
}

namespace {
// What each of the three readers makes of the document, started on its root.
template <typename Reader> QString readWith(Reader& r, int which)
{
    // Skips StartDocument and anything else before the root start element; with no element the
    // parser gets a reader already at its end.
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    if (which == 0)
        return mapText(Luminorix::parseDeviceState(r));
    if (which == 1)
        return mapText(Luminorix::parseUpsConfiguration(r));
    return statusText(Luminorix::parseUpsCurrentStatusList(r));
}

} // namespace

QString streamResults(const QString& xml)
{
    QStringList out;
    // Each parser consumes the reader, so every pass needs its own reader on the same text.
    for (int which = 0; which < 3; ++which) {
        QXmlStreamReader r(xml);
        out << readWith(r, which);
    }
    return out.join(QStringLiteral(" ## "));
}

QString plainResults(const QString& xml)
{
    QStringList out;
    for (int which = 0; which < 3; ++which) {
        PlainXmlReader r;
        // One refused load replaces the whole result, dropping any parts already read.
        if (!r.load(xml))
            return QStringLiteral("<refused>");
        out << readWith(r, which);
    }
    return out.join(QStringLiteral(" ## "));
}

namespace {
template <typename Document> QString parametersOf(const Document& document)
{
    QStringList out;
    // Only the first two parsers run here, the ones that return maps; the status list is left out.
    for (int which = 0; which < 2; ++which) {
        PlainXmlReader r;
        if (!r.load(document))
            return QStringLiteral("<refused>");
        out << readWith(r, which);
    }
    return out.join(QStringLiteral(" ## "));
}

} // namespace

QString parameterResults(const QString& document)
{
    return parametersOf(document);
}

QString parameterResults(const QByteArray& document)
{
    return parametersOf(document);
}

// QCOMPARE returns from this function on failure, so a verdict mismatch skips the token and map
// checks, and tokens are compared only when the text was accepted.
void compareBytesWithText(const QByteArray& utf8, bool maps)
{
    const QString text = QString::fromUtf8(utf8);
    PlainXmlReader fromText;
    PlainXmlReader fromBytes;
    const bool plain = fromText.load(text);
    QCOMPARE(fromBytes.load(utf8), plain);
    if (plain)
        QCOMPARE(stringTokens(fromBytes), stringTokens(fromText));
    if (maps)
        QCOMPARE(parameterResults(utf8), parameterResults(text));
}

// Besides the stored poll replies, covers repeated names, mixed content, whitespace-only text,
// non-ASCII and surrogate pairs. The last two nest exactly kMaxReplyDepth elements counting the
// root, and carry exactly kMaxReplyAttributes attributes.
QStringList corpus()
{
    return {
        PollReplies::deviceState(),
        PollReplies::statusList(),
        QStringLiteral(
            "<ups_device_state isUpsFound=\"1\" isProperDevice=\"0\"><input_voltage>230</input_voltage>"
            "<output_voltage>229;230;231</output_voltage><events>1;2;3</events><empty></empty>"
            "<blank> </blank></ups_device_state>"),
        QStringLiteral("<ups_device_state><a>1</a><a>2</a></ups_device_state>"),
        QStringLiteral("<ups_configuration><x>1;2</x><y></y><z>abc</z></ups_configuration>"),
        QStringLiteral(
            "<ups_current_status_list><id>1</id><status>on_battery</status><connected>1</connected>"
            "<unit_address>\u0141\u00f3d\u017a</unit_address><ups_shutdown_supported>0"
            "</ups_shutdown_supported><id>2</id><status>unknown</status></ups_current_status_list>"),
        QStringLiteral(
            "<ups_current_status_list><ups><id>1</id><connected>1</connected>"
            "<ups_shutdown_supported>1</ups_shutdown_supported></ups><ups><id>2</id><status>x</status>"
            "</ups></ups_current_status_list>"),
        QStringLiteral("<ups_device_state a=\"\" b=\"x y\">\n  <p>\n    <q>1</q>\n    <r>2;3</r>\n  </p>\n"
                       "\t<s>t</s>\n</ups_device_state>"),
        QStringLiteral("<ups_device_state><a><b><c>deep</c></b>mid</a>tail<d></d></ups_device_state>"),
        QStringLiteral("<ups_current_status_list><id></id><status></status><ups_shutdown_supported>"
                       "</ups_shutdown_supported></ups_current_status_list>"),
        QStringLiteral("<a.b-c_d x.y-z=\"v\">\u00e9\u20ac\ud7ff\ue000\ufffd</a.b-c_d>"),
        QStringLiteral("<r>  </r>"),
        QStringLiteral("<ups_device_state a=\"\U0001F600\"><b>x\U0001F600y\U0010FFFF</b></ups_device_state>"),
        QStringLiteral("<r></r>"),
        QStringLiteral(
            "<ups_device_state isUpsFound=\"1\" isProperDevice=\"1\"><input_voltage>230<output_load>45"
            "<battery_capacity>87</battery_capacity></output_load></input_voltage></ups_device_state>"),
        QStringLiteral("<ups_configuration><a>1</a>1<b>2</b>2<c>3<d>4</d>5</c>6</ups_configuration>"),
        QStringLiteral("<ups_device_state>") +
            QStringLiteral("<p>1").repeated(Luminorix::kMaxReplyDepth - 1) +
            QStringLiteral("</p>").repeated(Luminorix::kMaxReplyDepth - 1) +
            QStringLiteral("</ups_device_state>"),
        [] {
            QString xml = QStringLiteral("<ups_device_state");
            // Attributes come out as a0="0", a1="1" and so on up to the limit minus one.
            for (int i = 0; i < Luminorix::kMaxReplyAttributes; ++i)
                xml += QStringLiteral(" a%1=\"%1\"").arg(i);
            return xml + QStringLiteral("><x>1</x></ups_device_state>");
        }(),
    };
}

QString mutate(const QString& xml, quint32& seed)
{
    // Mostly harmless characters, so that many mutants stay plain.
    static const QString alphabet =
        QStringLiteral("<>/=\"' \t\n\r&;#x]![?:-._aZ09\u00e9\u0000\ufffe") + QStringLiteral("abcups_1;. \n");
    auto next = [&seed] {
        // A linear congruential step advances the caller's seed, so a given seed always yields the
        // same mutants; the low eight bits are dropped from the returned value.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    QString out = xml;
    // One draw in four allows a second edit.
    const int edits = next() % 4 == 0 ? 2 : 1;
    // An empty string stops editing, which also keeps the modulo below from dividing by zero.
    for (int e = 0; e < edits && !out.isEmpty(); ++e) {
        const int at = int(next() % uint(out.size()));
        const QChar c = alphabet.at(int(next() % uint(alphabet.size())));
        // Case 0 inserts a character, 1 deletes one, 2 overwrites one, and the rest copies a slice
        // of the string to the position.
        switch (next() % 4) {
        case 0:
            out.insert(at, c);
            break;
        case 1:
            out.remove(at, 1);
            break;
        case 2:
            out[at] = c;
            break;
        default: {
            const int length = 1 + int(next() % 12);
            // The slice is 1 to 12 characters from a random start; mid clips it at the end, so
            // "abc" copied from index 2 with length 5 inserts just "c".
            out.insert(at, out.mid(int(next() % uint(out.size())), length));
        }
        }
    }
    return out;
}

} // namespace PlainXmlCompare
