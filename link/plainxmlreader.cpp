#include "plainxmlreader.h"

#include "replybounds.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Luminorix {

namespace {

// Stands for a held text among the kept bytes: a byte no plain document has.
const char kHeldMark = 0x01;
// A text longer than this is made into its string as it comes.
const int kHoldFrom = 64 * 1024;

bool isSpace(ushort c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A byte that continues a character of UTF-8; a unit of UTF-16 never waits so.
bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

bool isContinuation(ushort)
{
    return false;
}

// What each ASCII unit may be, looked up rather than tested: a long list asks
// of every unit of its names and texts.
enum AsciiClass : uchar
{
    NameStart = 1,
    NameChar = 2,
    PlainText = 4, // passed through as it is, see isPlainChar()
};

// Of every byte, so that a byte is looked up without a test; the ones past ASCII have none.
constexpr std::array<uchar, 256> asciiClasses()
{
    std::array<uchar, 256> classes{};
    for (int c = 0; c < 128; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool plain = c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != '>' && c != ']';
        classes[std::size_t(c)] =
            uchar((start ? NameStart : 0) | (name ? NameChar : 0) | (plain ? PlainText : 0));
    }
    return classes;
}

constexpr std::array<uchar, 256> kAscii = asciiClasses();

inline bool isAsciiOf(uint c, AsciiClass kind)
{
    return c < 128 && (kAscii[c] & kind) != 0;
}

inline bool isByteOf(uchar c, AsciiClass kind)
{
    return (kAscii[c] & kind) != 0;
}

bool isNameStart(ushort c)
{
    return isAsciiOf(c, NameStart);
}

bool isNameChar(ushort c)
{
    return isAsciiOf(c, NameChar);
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

// The printable ASCII a text passes through as it is, without a call a character.
inline bool isPlainAscii(uint c)
{
    return isAsciiOf(c, PlainText);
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
// A character beyond the first plane is a pair of units, which QXmlStreamReader
// passes through in the token like any other character.
template <typename Accept> int plainAt(const ushort* s, int i, int n, Accept accept)
{
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF)
        return i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF ? 2 : 0;
    return accept(s[i]) ? 1 : 0;
}

// From UTF-8 never an overlong form nor a surrogate's bytes, which QString
// would make into replacement characters.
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
    if (c >= 0xF0 && c <= 0xF4 && follows(1) && follows(2) && follows(3)) {
        const uint code = ((c & 0x07) << 18) | (uint(s[i + 1] & 0x3F) << 12) | (uint(s[i + 2] & 0x3F) << 6) |
                          (s[i + 3] & 0x3F);
        return code >= 0x10000 && code <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

// A carriage return in a reply's text, which the reader reports as a line
// feed, and one before a line feed as nothing.
bool isReplyTextChar(ushort c)
{
    return c == '\r' || isPlainTextChar(c);
}

// The UTF-16 of plain text s[0, n) into `out`, line ends as the reader reports
// them when `returns`; false where plainAt refuses.
bool decodeText(const uchar* s, int n, ushort* out, int* units, bool returns)
{
    int i = 0;
    int k = 0;
    while (i < n) {
        uint c = s[i];
        if (isPlainAscii(c)) {
            // Most of a long value: one unit a byte.
            out[k++] = ushort(c);
            ++i;
            continue;
        }
        const int length = plainAt(s, i, n, returns ? isReplyTextChar : isPlainTextChar);
        if (length == 0)
            return false;
        if (length == 2) {
            c = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
        } else if (length == 3) {
            c = ((c & 0x0F) << 12) | (uint(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        } else if (length == 4) {
            c = ((c & 0x07) << 18) | (uint(s[i + 1] & 0x3F) << 12) | (uint(s[i + 2] & 0x3F) << 6) |
                (s[i + 3] & 0x3F);
            out[k++] = ushort(0xD800 + ((c - 0x10000) >> 10));
            c = 0xDC00 + ((c - 0x10000) & 0x3FF);
        } else if (c == '\r') {
            c = '\n';
            if (i + 1 < n && s[i + 1] == '\n')
                ++i;
        }
        out[k++] = ushort(c);
        i += length;
    }
    *units = k;
    return true;
}

// Line ends as the reader reports them.
QString normalizedReturns(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Past "<!--", the end of a comment as QXmlStreamReader takes it: its first
// "--" closes it, with ">"; -1 when there is none or it holds what a plain
// text may not, markup characters aside.
// Where the text ends before the comment does.
const int kCutOff = -2;

template <typename Unit> int commentEnd(const Unit* s, int i, int n)
{
    while (i < n) {
        if (s[i] == '-') {
            if (i + 2 >= n)
                return kCutOff;
            if (s[i + 1] == '-')
                return s[i + 2] == '>' ? i + 3 : -1;
            ++i;
            continue;
        }
        const bool markup = s[i] == '<' || s[i] == '>' || s[i] == '&' || s[i] == ']';
        const int length = markup ? 1 : plainAt(s, i, n, isPlainTextChar);
        if (length == 0)
            return n - i < 4 ? kCutOff : -1;
        i += length;
    }
    return kCutOff;
}

// End of the name starting at `i`, or `i` when there is none.
template <typename Unit> inline int scanName(const Unit* s, int i, int n)
{
    if constexpr (sizeof(Unit) == 1) {
        if (i >= n || !isByteOf(uchar(s[i]), NameStart))
            return i;
        ++i;
        while (i < n && isByteOf(uchar(s[i]), NameChar))
            ++i;
        return i;
    }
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

template <typename Unit> bool sameAscii(const Unit* s, const char* ascii, int length)
{
    for (int k = 0; k < length; ++k) {
        if (s[k] != Unit(uchar(ascii[k])))
            return false;
    }
    return true;
}

template <typename Word> bool sameWord(const uchar* s, int a, int b)
{
    Word x;
    Word y;
    std::memcpy(&x, s + a, sizeof(Word));
    std::memcpy(&y, s + b, sizeof(Word));
    return x == y;
}

template <typename Unit> Q_ALWAYS_INLINE bool sameName(const Unit* s, int a, int b, int length)
{
    if constexpr (sizeof(Unit) == 1) {
        // Names are short: a call to memcmp, or a byte at a time, cost more
        // than words that may overlap.
        if (length >= 8) {
            for (int k = 0; k + 8 < length; k += 8) {
                if (!sameWord<quint64>(s, a + k, b + k))
                    return false;
            }
            return sameWord<quint64>(s, a + length - 8, b + length - 8);
        }
        if (length >= 4)
            return sameWord<quint32>(s, a, b) && sameWord<quint32>(s, a + length - 4, b + length - 4);
    }
    for (int k = 0; k < length; ++k) {
        if (s[a + k] != s[b + k])
            return false;
    }
    return true;
}
} // namespace

PlainXmlReader::PlainXmlReader()
{
    tokenList.push_back({QXmlStreamReader::NoToken, 0, 0, 0, 0});
}

bool PlainXmlReader::fail()
{
    source.clear();
    utf8Source.clear();
    bytesLoaded = false;
    heldTexts.clear();
    tokenList.clear();
    attributeList.clear();
    tokenList.push_back({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    position = 0;
    feeding.failed = true;
    return false;
}

bool PlainXmlReader::load(const QString& document)
{
    feeding = Feeding();
    scanHeld = 0;
    source = document;
    utf8Source.clear();
    bytesLoaded = false;
    heldTexts.clear();
    tokenList.clear();
    attributeList.clear();
    position = 0;
    const int n = document.size();
    tokenList.reserve(n / 8 + 4);
    tokenList.push_back({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.push_back({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    QVarLengthArray<int, 64> open;
    bool rootSeen = false;
    if (!scan(0, n, open, rootSeen) || !open.isEmpty() || !rootSeen)
        return fail();
    tokenList.push_back({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

bool PlainXmlReader::load(const QByteArray& utf8)
{
    feeding = Feeding();
    source.clear();
    utf8Source = utf8;
    bytesLoaded = true;
    heldTexts.clear();
    return scanBytes();
}

bool PlainXmlReader::scanBytes()
{
    scanHeld = 0;
    tokenList.clear();
    attributeList.clear();
    position = 0;
    const int n = utf8Source.size();
    tokenList.reserve(n / 8 + 4);
    tokenList.push_back({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.push_back({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    QVarLengthArray<int, 64> open;
    bool rootSeen = false;
    if (!scanUnits(reinterpret_cast<const uchar*>(utf8Source.constData()), n, 0, n, open, rootSeen) ||
        !open.isEmpty() || !rootSeen)
        return fail();
    tokenList.push_back({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

void PlainXmlReader::begin(int maxBytes)
{
    source.clear();
    utf8Source = QByteArray("");
    bytesLoaded = true;
    heldTexts.clear();
    tokenList.clear();
    attributeList.clear();
    tokenList.push_back({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.push_back({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    position = 0;
    feeding = Feeding();
    feeding.maxBytes = maxBytes;
    feeding.active = true;
    scanHeld = 0;
}

bool PlainXmlReader::feed(const char* data, int size)
{
    // No plain document has the mark's byte, so a mark is never a byte of the document's.
    if (feeding.failed || std::memchr(data, kHeldMark, size_t(size)))
        return fail();
    compact();
    int i = utf8Source.size();
    utf8Source.append(data, size);
    // In a plain document "<" and ">" only begin and end tags, and a text runs
    // from a ">" to the next "<"; in any other the scan refuses at a mark's
    // place as it would have at the text's. A comment may hold either: the
    // scan then waits at its start for its end.
    while (i < utf8Source.size()) {
        const char* s = utf8Source.constData();
        const int n = utf8Source.size();
        if (!feeding.inText) {
            const void* close = std::memchr(s + i, '>', size_t(n - i));
            if (!close)
                break;
            i = int(static_cast<const char*>(close) - s) + 1;
            feeding.inText = true;
            feeding.textStart = i;
            feeding.held = false;
            feeding.complete = i;
            continue;
        }
        const void* open = std::memchr(s + i, '<', size_t(n - i));
        if (!open) {
            if ((feeding.held || n - feeding.textStart > kHoldFrom) && !holdText(feeding.textStart, n, false))
                return fail();
            break;
        }
        i = int(static_cast<const char*>(open) - s);
        if (feeding.held) {
            if (!holdText(feeding.textStart, i, true))
                return fail();
            i = feeding.textStart + 1;
        }
        feeding.inText = false;
        feeding.complete = i;
    }
    return scanFed(feeding.complete) || fail();
}

bool PlainXmlReader::scanFed(int end)
{
    if (feeding.rootEnd >= 0 || end <= feeding.scanned)
        return true;
    feeding.stoppedAt = -1;
    if (!scanUnits(reinterpret_cast<const uchar*>(utf8Source.constData()), utf8Source.size(), feeding.scanned,
                   end, feeding.open, feeding.rootSeen))
        return false;
    feeding.scanned = feeding.stoppedAt >= 0 ? feeding.stoppedAt
                      : feeding.rootEnd >= 0 ? feeding.rootEnd
                                             : end;
    return true;
}

void PlainXmlReader::compact()
{
    // Only what the reader's user has read goes, the names of the elements
    // still open kept in front to match their end tags; and only once it is
    // half of what is kept, so that the bytes kept are copied a bounded number
    // of times however long a construct waits for its end.
    if (feeding.scanned == 0 || position != tokenCount() - 1 || feeding.scanned < utf8Source.size() / 2)
        return;
    QByteArray kept;
    std::vector<Token> tokens{{QXmlStreamReader::NoToken, 0, 0, 0, 0}};
    for (int& index : feeding.open) {
        const Token& start = tokenList[std::size_t(index)];
        tokens.push_back({QXmlStreamReader::StartElement, kept.size(), start.length, 0, 0});
        kept.append(utf8Source.constData() + start.offset, start.length);
        index = int(tokens.size()) - 1;
    }
    const int shift = feeding.scanned - kept.size();
    utf8Source = kept + utf8Source.mid(feeding.scanned);
    tokenList = std::move(tokens);
    attributeList.clear();
    position = tokenCount() - 1;
    heldTexts.erase(heldTexts.begin(), heldTexts.begin() + scanHeld);
    scanHeld = 0;
    feeding.scanned -= shift;
    feeding.textStart -= shift;
    feeding.complete -= shift;
    if (feeding.waitedComment >= 0) {
        feeding.waitedComment -= shift;
        feeding.commentChecked -= shift;
    }
    if (feeding.rootEnd >= 0)
        feeding.rootEnd -= shift;
}

bool PlainXmlReader::readNextFed()
{
    if (position + 1 >= tokenCount())
        return false;
    ++position;
    return true;
}

bool PlainXmlReader::holdText(int start, int end, bool last)
{
    const uchar* s = reinterpret_cast<const uchar*>(utf8Source.constData());
    if (!feeding.held) {
        // Reserved once for the most the text can be; pages never written are never had.
        heldTexts.append(QString(feeding.maxBytes, Qt::Uninitialized));
        feeding.held = true;
        feeding.heldUnits = 0;
    }
    int cut = end;
    if (!last) {
        // A character the next piece completes waits for it.
        int lead = end - 1;
        while (lead >= start && lead > end - 4 && (s[lead] & 0xC0) == 0x80)
            --lead;
        if (lead >= start && lead > end - 4 && s[lead] >= 0xC0) {
            const int needed = s[lead] >= 0xF0 ? 4 : s[lead] >= 0xE0 ? 3 : 2;
            if (end - lead < needed)
                cut = lead;
        }
    }
    QString& text = heldTexts.last();
    if (feeding.heldUnits + (cut - start) > text.size())
        return false;
    // A return the next piece may follow by a line feed waits for it.
    if (!last && replyMode && cut > start && s[cut - 1] == '\r')
        --cut;
    int units = 0;
    if (!decodeText(s + start, cut - start, reinterpret_cast<ushort*>(text.data()) + feeding.heldUnits,
                    &units, replyMode))
        return false;
    feeding.heldUnits += units;
    if (last) {
        utf8Source.replace(start, end - start, &kHeldMark, 1);
        text.resize(feeding.heldUnits);
        text.squeeze();
        feeding.held = false;
    } else {
        utf8Source.remove(start, cut - start);
    }
    return true;
}

bool PlainXmlReader::finish()
{
    // A text at the end is what follows the root, or the scan refuses it.
    if (feeding.failed || (feeding.held && !holdText(feeding.textStart, utf8Source.size(), true)))
        return fail();
    feeding.active = false; // nothing more comes: what is cut off is refused
    const int n = utf8Source.size();
    if (!scanFed(n) || feeding.rootEnd < 0)
        return fail();
    const uchar* s = reinterpret_cast<const uchar*>(utf8Source.constData());
    if (feeding.rootEnd != n && !tailKeepsBounds(s, feeding.rootEnd, n))
        return fail();
    tokenList.push_back({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

bool PlainXmlReader::loadPart(const QString& document, int from, int to, int rootOffset, int rootLength,
                              int slice)
{
    source = document;
    utf8Source.clear();
    bytesLoaded = false;
    return scanPart(document.size(), from, to, rootOffset, rootLength, slice);
}

bool PlainXmlReader::loadPart(const QByteArray& utf8, int from, int to, int rootOffset, int rootLength,
                              int slice)
{
    source.clear();
    utf8Source = utf8;
    bytesLoaded = true;
    return scanPart(utf8.size(), from, to, rootOffset, rootLength, slice);
}

bool PlainXmlReader::scanPart(int n, int from, int to, int rootOffset, int rootLength, int slice)
{
    feeding = Feeding();
    scanHeld = 0;
    heldTexts.clear();
    tokenList.clear();
    attributeList.clear();
    position = 0;
    if (from < 0 || to > n || from > to || slice < 0)
        return fail();
    // A slice's tokens are held once: the next slice writes over them.
    tokenList.reserve((slice > 0 ? std::min(slice, to - from) : to - from) / 6 + 8);
    pauseFrom = slice > 0 && slice < to - from ? from + slice : -1;
    partStop = to;
    tokenList.push_back({QXmlStreamReader::NoToken, 0, 0, 0, 0});
    tokenList.push_back({QXmlStreamReader::StartDocument, 0, 0, 0, 0});
    QVarLengthArray<int, 64> open;
    bool rootSeen = false;
    if (from > 0) {
        open.append(tokenCount());
        tokenList.push_back({QXmlStreamReader::StartElement, rootOffset, rootLength, 0, 0});
        rootSeen = true;
    }
    const bool scanned = scan(from, to, open, rootSeen);
    pauseFrom = -1;
    if (!scanned || !rootSeen)
        return fail();
    // Closing the root is checked against the document's end within scan().
    if (partStop == to && (to == n ? !open.isEmpty() : open.size() != 1))
        return fail();
    tokenList.push_back({QXmlStreamReader::EndDocument, 0, 0, 0, 0});
    return true;
}

bool PlainXmlReader::scan(int i, int n, QVarLengthArray<int, 64>& open, bool& rootSeen)
{
    if (!utf8Source.isNull())
        return scanUnits(reinterpret_cast<const uchar*>(utf8Source.constData()), utf8Source.size(), i, n,
                         open, rootSeen);
    return scanUnits(source.utf16(), source.size(), i, n, open, rootSeen);
}

template <typename Unit>
bool PlainXmlReader::scanUnits(const Unit* s, int size, int i, int n, QVarLengthArray<int, 64>& open,
                               bool& rootSeen)
{
    if (replyMode && i == 0 && !rootSeen && !feeding.started) {
        // The declarations a service writes, which give no token of their own.
        for (const char* declaration :
             {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"}) {
            const int length = int(std::strlen(declaration));
            if (n >= length && sameAscii(s, declaration, length)) {
                i = length;
                break;
            }
        }
    }
    feeding.started = feeding.active;
    // White space before the root gives no token.
    while (replyMode && i < n && !rootSeen && isSpace(s[i]))
        ++i;
    if (!rootSeen && i == n && feeding.active) {
        feeding.stoppedAt = i; // the root comes with a later piece
        return true;
    }
    if (!rootSeen && (i == n || s[i] != '<'))
        return false;
    while (i < n) {
        if (s[i] == Unit(kHeldMark) && scanHeld < heldTexts.size()) {
            // All of a text between a ">" and a "<", checked as it was held.
            if (open.isEmpty())
                return false;
            Token text{QXmlStreamReader::Characters, i, 1, 0, 0};
            text.held = scanHeld++;
            tokenList.push_back(text);
            ++i;
            continue;
        }
        if (s[i] != '<') {
            // Returns are made into line feeds where the text is made into its
            // string, which only the UTF-8 does.
            const bool returns = replyMode && sizeof(Unit) == 1;
            bool returned = false;
            const int start = i;
            for (;;) {
                // "<" is not plain: one lookup a unit ends the common run.
                if constexpr (sizeof(Unit) == 1) {
                    // Four bytes a test while the run lasts.
                    while (i + 4 <= n && (kAscii[s[i]] & kAscii[s[i + 1]] & kAscii[s[i + 2]] &
                                          kAscii[s[i + 3]] & PlainText))
                        i += 4;
                    while (i < n && isByteOf(s[i], PlainText))
                        ++i;
                } else {
                    while (i < n && isPlainAscii(uint(s[i])))
                        ++i;
                }
                if (i == n || s[i] == '<')
                    break;
                const int length = plainAt(s, i, n, returns ? isReplyTextChar : isPlainTextChar);
                if (length == 0)
                    return false;
                returned = returned || s[i] == '\r';
                i += length;
            }
            if (open.isEmpty())
                return false;
            Token text{QXmlStreamReader::Characters, start, i - start, 0, 0};
            text.returns = returned;
            tokenList.push_back(text);
            continue;
        }
        if (i + 1 < n && s[i + 1] == '/') {
            // Only the open element's name and ">" close it: compared in one
            // pass, without scanning the name first.
            if (open.isEmpty())
                return false;
            const int start = i + 2;
            const Token& opening = tokenList[std::size_t(open.last())];
            const int end = start + opening.length;
            if (end >= n || s[end] != '>' || !sameName(s, opening.offset, start, opening.length))
                return false;
            open.removeLast();
            tokenList.push_back({QXmlStreamReader::EndElement, start, end - start, 0, 0});
            i = end + 1;
            if (open.isEmpty())
                return rootClosed(s, i, size);
            if (pauseFrom >= 0 && i >= pauseFrom && i < n && open.size() == 1) {
                partStop = i;
                return true;
            }
            continue;
        }
        if (replyMode && i + 3 < n && s[i + 1] == '!' && s[i + 2] == '-' && s[i + 3] == '-') {
            // A long comment waiting for its end is not checked again from its start.
            int from = i + 4;
            if (feeding.active && feeding.waitedComment == i && feeding.commentChecked > from)
                from = feeding.commentChecked;
            feeding.waitedComment = -1;
            const int end = commentEnd(s, from, n);
            if (end == kCutOff && feeding.active) {
                // Its end comes with a later piece; checked again from a
                // character's first unit a few before the end, where "--" or
                // a character may be cut.
                int checked = qMax(from, n - 8);
                while (checked > from && isContinuation(s[checked]))
                    --checked;
                feeding.stoppedAt = i;
                feeding.waitedComment = i;
                feeding.commentChecked = checked;
                return true;
            }
            if (end < 0 || open.isEmpty())
                return false;
            tokenList.push_back({QXmlStreamReader::Comment, i + 4, end - 3 - (i + 4), 0, 0});
            i = end;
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
        const bool empty = replyMode && j + 1 < n && s[j] == '/' && s[j + 1] == '>';
        if (empty)
            ++j;
        if (j >= n || s[j] != '>')
            return false;
        if (!empty)
            open.append(tokenCount());
        tokenList.push_back({QXmlStreamReader::StartElement, start, end - start, firstAttribute,
                             attributeList.size() - firstAttribute});
        rootSeen = true;
        i = j + 1;
        if (empty) {
            tokenList.push_back({QXmlStreamReader::EndElement, start, end - start, 0, 0});
            if (open.isEmpty())
                return rootClosed(s, i, size);
        }
    }
    return true;
}

template <typename Unit> bool PlainXmlReader::rootClosed(const Unit* s, int i, int size)
{
    if (feeding.active) {
        feeding.rootEnd = i; // what follows is judged at the end
        return true;
    }
    return i == size || tailKeepsBounds(s, i, size);
}

template <typename Unit> bool PlainXmlReader::tailKeepsBounds(const Unit* s, int i, int size) const
{
    // Past the root a reply's readers read nothing: what follows only has to
    // keep the bounds every reply keeps.
    return replyMode && withinReplyBounds(reinterpret_cast<const char*>(s + i), size - i, int(sizeof(Unit)));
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
    if ((t.type != QXmlStreamReader::Characters && t.type != QXmlStreamReader::Comment) ||
        !utf8Source.isNull())
        return QStringRef();
    return QStringRef(&source, t.offset, t.length);
}

QString PlainXmlReader::stringAt(int offset, int length) const
{
    if (utf8Source.isNull())
        return QString(source.unicode() + offset, length);
    return QString::fromUtf8(utf8Source.constData() + offset, length);
}

QString PlainXmlReader::tokenString(const Token& t) const
{
    const QString text = stringAt(t.offset, t.length);
    return t.returns ? normalizedReturns(text) : text;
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
    if (t.held >= 0) {
        to += heldTexts.at(t.held);
        return;
    }
    // Into an empty string the text goes as it is made, so that a long value is
    // held once.
    if (to.isEmpty())
        to = tokenString(t);
    else if (utf8Source.isNull())
        to.append(source.unicode() + t.offset, t.length);
    else
        to += tokenString(t);
}

void PlainXmlReader::takeText(QString& to)
{
    const Token& t = token();
    if (t.type == QXmlStreamReader::Characters && t.held >= 0 && to.isEmpty())
        to = std::move(heldTexts[t.held]);
    else
        appendText(to);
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
