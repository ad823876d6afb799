#include "plainxmlreader.h"

#include "replybounds.h"

#include <QVarLengthArray>

namespace Luminorix {

namespace {

bool isNameStart(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(ushort c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Characters QXmlStreamReader passes through unchanged and in one token: no
// markup, no references, no carriage return (it would be normalized), no
// "]" (it cuts the token), nothing outside the plane of single code units.
bool isPlainChar(ushort c)
{
    if (c < 0x80)
        return c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != '>' && c != ']';
    return c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD);
}

bool isPlainTextChar(ushort c)
{
    return c == '\n' || c == '\t' || isPlainChar(c);
}

// Attribute values would have tabs and line breaks normalized.
bool isPlainValueChar(ushort c)
{
    return c != '"' && isPlainChar(c);
}

// How many units the character at `i` takes when `accept` takes it, else 0.
template <typename Accept> int plainAt(const ushort* s, int i, int, Accept accept)
{
    return accept(s[i]) ? 1 : 0;
}

// From UTF-8 only what one UTF-16 unit holds: two or three bytes, never an
// overlong form (a surrogate's bytes decode to one, which no test takes).
template <typename Accept> int plainAt(const uchar* s, int i, int n, Accept accept)
{
    const uint c = s[i];
    if (c < 0x80)
        return accept(ushort(c)) ? 1 : 0;
    const auto follows = [&](int k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF && follows(1))
        return accept(ushort(((c & 0x1F) << 6) | (s[i + 1] & 0x3F))) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF && follows(1) && follows(2)) {
        const uint code = ((c & 0x0F) << 12) | (uint(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        return code >= 0x800 && accept(ushort(code)) ? 3 : 0;
    }
    return 0;
}

// End of the name starting at `i`, or `i` when there is none.
template <typename Unit> int scanName(const Unit* s, int i, int n)
{
    if (i >= n || !isNameStart(s[i]))
        return i;
    ++i;
    while (i < n && isNameChar(s[i]))
        ++i;
    return i;
}

// Names starting with "xml" in any case are reserved, "xmlns" among them.
template <typename Unit> bool isReserved(const Unit* s, int i, int end)
{
    return end - i >= 3 && (s[i] | 0x20) == 'x' && (s[i + 1] | 0x20) == 'm' && (s[i + 2] | 0x20) == 'l';
}

template <typename Unit> bool sameName(const Unit* s, int a, int b, int length)
{
    for (int k = 0; k < length; ++k) {
        if (s[a + k] != s[b + k])
            return false;
    }
    return true;
}
} // namespace

PlainXmlReader::PlainXmlReader()
{
    tokenList.append({QXmlStreamReader::NoToken, 0, 0, 0, 0});
}

bool PlainXmlReader::fail()
{
    source.clear();
    utf8Source.clear();
    tokenList.clear();
    attributeList.clear();
    tokenList.append({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    position = 0;
    return false;
}

bool PlainXmlReader::load(const QString& document)
{
    source = document;
    utf8Source.clear();
    tokenList.clear();
    attributeList.clear();
    position = 0;
    const int n = document.size();
    tokenList.reserve(n / 8 + 4);
    tokenList.append({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.append({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    QVarLengthArray<int, 64> open;
    bool rootSeen = false;
    if (!scan(0, n, open, rootSeen) || !open.isEmpty() || !rootSeen)
        return fail();
    tokenList.append({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

bool PlainXmlReader::load(const QByteArray& utf8)
{
    source.clear();
    utf8Source = utf8;
    tokenList.clear();
    attributeList.clear();
    position = 0;
    const int n = utf8.size();
    tokenList.reserve(n / 8 + 4);
    tokenList.append({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.append({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    QVarLengthArray<int, 64> open;
    bool rootSeen = false;
    if (!scanUnits(reinterpret_cast<const uchar*>(utf8.constData()), n, 0, n, open, rootSeen) ||
        !open.isEmpty() || !rootSeen)
        return fail();
    tokenList.append({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

bool PlainXmlReader::loadPart(const QString& document, int from, int to, int rootOffset, int rootLength)
{
    source = document;
    utf8Source.clear();
    tokenList.clear();
    attributeList.clear();
    position = 0;
    const int n = document.size();
    if (from < 0 || to > n || from > to)
        return fail();
    tokenList.append({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.append({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    QVarLengthArray<int, 64> open;
    bool rootSeen = false;
    if (from > 0) {
        open.append(tokenList.size());
        tokenList.append({QXmlStreamReader::StartElement, rootOffset, rootLength, 0, 0});
        rootSeen = true;
    }
    if (!scan(from, to, open, rootSeen) || !rootSeen)
        return fail();
    // Closing the root is checked against the document's end within scan().
    if (to == n ? !open.isEmpty() : open.size() != 1)
        return fail();
    tokenList.append({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

bool PlainXmlReader::scan(int i, int n, QVarLengthArray<int, 64>& open, bool& rootSeen)
{
    return scanUnits(source.utf16(), source.size(), i, n, open, rootSeen);
}

template <typename Unit>
bool PlainXmlReader::scanUnits(const Unit* s, int size, int i, int n, QVarLengthArray<int, 64>& open,
                               bool& rootSeen)
{
    if (i == 0 && (n == 0 || s[0] != '<'))
        return false;
    while (i < n) {
        if (s[i] != '<') {
            const int start = i;
            while (i < n && s[i] != '<') {
                const int length = plainAt(s, i, n, isPlainTextChar);
                if (length == 0)
                    return false;
                i += length;
            }
            if (open.isEmpty())
                return false;
            tokenList.append({QXmlStreamReader::Characters, start, i - start, 0, 0});
            continue;
        }
        if (i + 1 < n && s[i + 1] == '/') {
            const int start = i + 2;
            const int end = scanName(s, start, n);
            if (open.isEmpty() || end == start || end >= n || s[end] != '>')
                return false;
            const Token& opening = tokenList.at(open.last());
            if (opening.length != end - start || !sameName(s, opening.offset, start, end - start))
                return false;
            open.removeLast();
            tokenList.append({QXmlStreamReader::EndElement, start, end - start, 0, 0});
            i = end + 1;
            if (open.isEmpty() && i != size)
                return false; // only the root, and nothing after it
            continue;
        }
        const int start = i + 1;
        const int end = scanName(s, start, n);
        if (end == start || isReserved(s, start, end) || (open.isEmpty() && rootSeen) ||
            open.size() >= kMaxReplyDepth)
            return false;
        int j = end;
        const int firstAttribute = attributeList.size();
        while (j < n && s[j] == ' ') {
            const int nameStart = j + 1;
            const int nameEnd = scanName(s, nameStart, n);
            if (nameEnd == nameStart || isReserved(s, nameStart, nameEnd) || nameEnd + 1 >= n ||
                s[nameEnd] != '=' || s[nameEnd + 1] != '"')
                return false;
            const int valueStart = nameEnd + 2;
            int valueEnd = valueStart;
            while (valueEnd < n) {
                const int length = plainAt(s, valueEnd, n, isPlainValueChar);
                if (length == 0)
                    break;
                valueEnd += length;
            }
            if (valueEnd >= n || s[valueEnd] != '"')
                return false;
            const int nameLength = nameEnd - nameStart;
            if (attributeList.size() - firstAttribute >= kMaxReplyAttributes)
                return false; // and so the check for a redefinition below stays short
            for (int a = firstAttribute; a < attributeList.size(); ++a) {
                const Attribute& other = attributeList.at(a);
                if (other.nameLength == nameLength && sameName(s, other.nameOffset, nameStart, nameLength))
                    return false; // redefined: an error for QXmlStreamReader
            }
            attributeList.append({nameStart, nameLength, valueStart, valueEnd - valueStart});
            j = valueEnd + 1;
        }
        if (j >= n || s[j] != '>')
            return false;
        open.append(tokenList.size());
        tokenList.append({QXmlStreamReader::StartElement, start, end - start, firstAttribute,
                          attributeList.size() - firstAttribute});
        rootSeen = true;
        i = j + 1;
    }
    return true;
}

QXmlStreamReader::TokenType PlainXmlReader::readNext()
{
    if (position + 1 < tokenList.size())
        ++position;
    return tokenType();
}

QStringRef PlainXmlReader::name() const
{
    const Token& t = token();
    if ((t.type != QXmlStreamReader::StartElement && t.type != QXmlStreamReader::EndElement) ||
        !utf8Source.isNull())
        return QStringRef();
    return QStringRef(&source, t.offset, t.length);
}

QStringRef PlainXmlReader::text() const
{
    const Token& t = token();
    if (t.type != QXmlStreamReader::Characters || !utf8Source.isNull())
        return QStringRef();
    return QStringRef(&source, t.offset, t.length);
}

QString PlainXmlReader::stringAt(int offset, int length) const
{
    if (utf8Source.isNull())
        return QString(source.unicode() + offset, length);
    return QString::fromUtf8(utf8Source.constData() + offset, length);
}

QString PlainXmlReader::nameString() const
{
    const Token& t = token();
    if (t.type != QXmlStreamReader::StartElement && t.type != QXmlStreamReader::EndElement)
        return QString();
    return stringAt(t.offset, t.length);
}

void PlainXmlReader::appendText(QString& to) const
{
    const Token& t = token();
    if (t.type != QXmlStreamReader::Characters)
        return;
    // Into an empty string the text goes as it is made, so that a long value is
    // held once.
    if (to.isEmpty())
        to = stringAt(t.offset, t.length);
    else if (utf8Source.isNull())
        to.append(source.unicode() + t.offset, t.length);
    else
        to += stringAt(t.offset, t.length);
}

PlainXmlReader::Attributes PlainXmlReader::attributes() const
{
    const Token& t = token();
    if (t.type != QXmlStreamReader::StartElement)
        return Attributes(this, 0, 0);
    return Attributes(this, t.firstAttribute, t.attributeCount);
}

QStringRef PlainXmlReader::Attributes::value(QLatin1String name) const
{
    const int a = owner->utf8Source.isNull() ? find(name) : -1;
    if (a < 0)
        return QStringRef();
    const Attribute& attribute = owner->attributeList.at(a);
    return QStringRef(&owner->source, attribute.valueOffset, attribute.valueLength);
}

QString PlainXmlReader::Attributes::string(QLatin1String name) const
{
    const int a = find(name);
    if (a < 0)
        return QString();
    const Attribute& attribute = owner->attributeList.at(a);
    return owner->stringAt(attribute.valueOffset, attribute.valueLength);
}

int PlainXmlReader::Attributes::find(QLatin1String name) const
{
    for (int a = firstIndex; a < firstIndex + total; ++a) {
        const Attribute& attribute = owner->attributeList.at(a);
        const bool same = owner->utf8Source.isNull()
                              ? QStringRef(&owner->source, attribute.nameOffset, attribute.nameLength) == name
                              // Names are ASCII: their UTF-8 is their Latin-1.
                              : QLatin1String(owner->utf8Source.constData() + attribute.nameOffset,
                                              attribute.nameLength) == name;
        if (same)
            return a;
    }
    return -1;
}

} // namespace Luminorix
