/*
 * Turns a KeyRecord, or a hash of full keys, into the bytes of a new INI file, sorted and escaped
 * the way the settings library writes one. format() sorts sections and keys, writes each header
 * and key name through appendKey() and each value through appendValue(). appendValue() makes a
 * value's text with valueText() and then escapes it with appendEscaped(), and appendAscii() copies
 * runs of plain characters in one step. If any value cannot be written, format() cuts the buffer
 * back to where it started, so the caller can let the library write from the same untouched bytes.
 */
#include "iniwriter.h"

#include <QTextCodec>
#include <QVector>
#include <algorithm>

namespace {

// Upper-case digits for the "%XX" and "%UXXXX" escapes of keys.
const char hexDigits[] = "0123456789ABCDEF";

// Characters a key keeps as they are; appendKey() escapes every other one.
bool isPlainKeyChar(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The library's text of a single value; false for a type whose text it makes otherwise.
bool valueText(const QVariant& value, QString* text)
{
    // Strings and scalars get their toString() text. A text holding a NUL is wrapped in
    // "@String(...)". One starting with "@" gets a second "@", so "@foo" is written "@@foo" and is
    // not read back as a typed value.
    switch (value.userType()) {
    case QMetaType::UnknownType:
        *text = QStringLiteral("@Invalid()");
        return true;
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
        *text = value.toString();
        if (text->contains(QChar::Null))
            *text = QStringLiteral("@String(") + *text + QLatin1Char(')');
        else if (text->startsWith(QLatin1Char('@')))
            text->prepend(QLatin1Char('@'));
        return true;
    // Any other type, a byte array or a list of variants for instance, is left to the library.
    default:
        return false;
    }
}

// Appends the units [from, to) of text, each below 0x80, as bytes in one step;
// a byte array's append of one character at a time checks its room every time.
void appendAscii(const QChar* text, int from, int to, QByteArray* result)
{
    const int at = result->size();
    // The array grows once for the whole run, and the bytes are then written through the raw
    // pointer; both callers pass only ASCII units.
    result->resize(at + (to - from));
    char* out = result->data() + at;
    for (int i = from; i < to; ++i)
        *out++ = char(text[i].unicode());
}

// Units that stand for themselves in a value.
bool isPlainValueChar(ushort ch)
{
    // Printable ASCII except the quote and the backslash, which the switch below escapes.
    return ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\';
}

void appendEscaped(const QString& text, QTextCodec* codec, QByteArray* result)
{
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    // A text that already carries such a type marker skips the codec, so each of its units from
    // 0x7F up becomes a "\x" escape instead.
    const bool useCodec = codec && !text.startsWith(QLatin1String("@ByteArray(")) &&
                          !text.startsWith(QLatin1String("@Variant("));
    // Where this value begins in result: quotes, if needed, are inserted here at the end.
    const int start = result->size();
    result->reserve(start + text.size() * 3 / 2);
    // Every ASCII-compatible codec gives a plain unit its own byte; UTF-8 is the one used.
    const bool plainIsByte = !useCodec || codec->mibEnum() == 106;
    const QChar* unicode = text.unicode();
    for (int i = 0; i < text.size(); ++i) {
        ushort ch = unicode[i].unicode();
        // Fast path: a run of plain units is copied at once. It is not taken right after a "\x" or
        // "\0" escape, where a following hex digit must be escaped too.
        if (plainIsByte && !escapeNextIfDigit && isPlainValueChar(ch)) {
            int end = i;
            for (; end < text.size() && isPlainValueChar(unicode[end].unicode()); ++end) {
                const ushort c = unicode[end].unicode();
                // The run bypasses the check further down, so separators inside it are caught
                // here.
                if (c == ';' || c == ',' || c == '=')
                    needsQuotes = true;
            }
            appendAscii(unicode, i, end, result);
            // Otherwise i now points at the first unit that is not plain, and the steps below
            // handle it.
            if (end == text.size())
                break;
            i = end;
            ch = unicode[i].unicode();
        }
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // "\x" takes every hex digit that follows.
        if (escapeNextIfDigit &&
            ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) {
            *result += "\\x" + QByteArray::number(ch, 16);
            // continue keeps escapeNextIfDigit set: a NUL followed by "12" is written
            // "\0\x31\x32".
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            *result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            *result += "\\a";
            break;
        case '\b':
            *result += "\\b";
            break;
        case '\f':
            *result += "\\f";
            break;
        case '\n':
            *result += "\\n";
            break;
        case '\r':
            *result += "\\r";
            break;
        case '\t':
            *result += "\\t";
            break;
        case '\v':
            *result += "\\v";
            break;
        case '"':
        case '\\':
            *result += '\\';
            *result += char(ch);
            break;
        default:
            // Control units, and without a codec every unit from 0x7F up, become lower-case hex:
            // unit 0x1 followed by "A" is written "\x1\x41".
            if (ch <= 0x1F || (ch >= 0x7F && !useCodec)) {
                *result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (useCodec) {
                // One unit at a time, as the library does, a surrogate half included.
                *result += codec->fromUnicode(&unicode[i], 1);
            } else {
                *result += char(ch);
            }
        }
    }
    // A value holding ";", "," or "=", or with a space as its first or last byte, is wrapped in
    // quotes; the size check skips an empty value.
    if (needsQuotes ||
        (start < result->size() && (result->at(start) == ' ' || result->at(result->size() - 1) == ' '))) {
        result->insert(start, '"');
        *result += '"';
    }
}

} // namespace

namespace Converter {

// Runs of plain units are copied whole. "/" becomes a backslash, a unit up to 0xFF becomes "%XX"
// and any higher unit "%UXXXX": a space is "%20", "é" is "%E9" and U+4E2D is "%U4E2D".
void IniWriter::appendKey(const QStringRef& key, QByteArray* bytes)
{
    bytes->reserve(bytes->size() + key.size() * 3 / 2);
    const QChar* unicode = key.unicode();
    for (int i = 0; i < key.size(); ++i) {
        int end = i;
        while (end < key.size() && isPlainKeyChar(unicode[end].unicode()))
            ++end;
        if (end > i) {
            appendAscii(unicode, i, end, bytes);
            // i = end - 1, so the loop's ++i lands on the first unit after the run.
            i = end - 1;
            continue;
        }
        ushort ch = unicode[i].unicode();
        if (ch == '/') {
            *bytes += '\\';
        } else if (ch <= 0xFF) {
            *bytes += '%';
            *bytes += hexDigits[ch / 16];
            *bytes += hexDigits[ch % 16];
        } else {
            // The four hex digits are filled from the lowest, so the code is written most
            // significant digit first.
            char code[4];
            for (int k = 3; k >= 0; --k) {
                code[k] = hexDigits[ch % 16];
                ch >>= 4;
            }
            *bytes += "%U";
            bytes->append(code, 4);
        }
    }
}

bool IniWriter::appendValue(const QVariant& value, QTextCodec* codec, QByteArray* bytes)
{
    QString text;
    // A value that is not a list is appended only when valueText() knows its type; valueText()
    // itself writes nothing into bytes, so a false leaves bytes as they were.
    if (value.userType() != QMetaType::QStringList)
        return valueText(value, &text) && (appendEscaped(text, codec, bytes), true);
    const QStringList list = value.toStringList();
    // An empty list reads back as no value, which toStringList() also gives.
    if (list.isEmpty()) {
        *bytes += "@Invalid()";
        return true;
    }
    // Items are joined by ", "; each one is a QString, so valueText() always succeeds for it.
    for (int i = 0; i < list.size(); ++i) {
        if (i != 0)
            *bytes += ", ";
        valueText(list.at(i), &text);
        appendEscaped(text, codec, bytes);
    }
    return true;
}

// KeyRecord::set() splits each full key at its first slash: "net/port" lands in section "net", and
// "port" alone goes to the general section.
bool IniWriter::format(const QHash<QString, QVariant>& values, QTextCodec* codec, QByteArray* bytes)
{
    KeyRecord record;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        record.set(it.key(), it.value());
    return format(record, codec, bytes);
}

bool IniWriter::format(const KeyRecord& record, QTextCodec* codec, QByteArray* bytes, QVector<Written>* order)
{
    // A record with a key the library would store under another name is refused before anything is
    // appended.
    if (!record.isPlain())
        return false;
    // A new file has no order of its own: sections and their keys come sorted.
    std::vector<const KeyRecord::Section*> sections;
    sections.reserve(record.sections().size());
    for (const KeyRecord::Section& section : record.sections())
        sections.push_back(&section);
    // The general section's empty name sorts before every other, so it is written first.
    std::sort(sections.begin(), sections.end(),
              [](const KeyRecord::Section* a, const KeyRecord::Section* b) { return a->name < b->name; });

    // The point that bytes are cut back to when a value cannot be written.
    const int start = bytes->size();
    if (order) {
        order->clear();
        order->reserve(record.size());
    }
    std::vector<const KeyRecord::Key*> keys;
    for (size_t i = 0; i < sections.size(); ++i) {
        const KeyRecord::Section& section = *sections[i];
        if (i != 0)
            *bytes += '\n';
        *bytes += '[';
        const int header = bytes->size();
        appendKey(QStringRef(&section.name), bytes);
        const int headerSize = bytes->size() - header;
        // The general section's empty name is written "General"; a section of its own whose name
        // is "general" in any letter case, "GENERAL" say, is written "%General" instead.
        if (headerSize == 0)
            *bytes += "General";
        else if (headerSize == 7 && qstrnicmp(bytes->constData() + header, "general", 7) == 0)
            bytes->replace(header, headerSize, "%General"); // the library's spelling, whatever it was
        *bytes += "]\n";
        keys.clear();
        for (const KeyRecord::Key& key : section.keys)
            keys.push_back(&key);
        // QString's < compares UTF-16 units, so "Zeta" sorts before "alpha".
        std::sort(keys.begin(), keys.end(),
                  [](const KeyRecord::Key* a, const KeyRecord::Key* b) { return a->name < b->name; });
        for (const KeyRecord::Key* key : keys) {
            appendKey(QStringRef(&key->name), bytes);
            *bytes += '=';
            if (!appendValue(key->value, codec, bytes)) {
                // On a value that cannot be written, all output of this call is dropped and order
                // is emptied, so nothing is left appended.
                bytes->truncate(start);
                if (order)
                    order->clear();
                return false;
            }
            // order points into record, so it stays valid only while record is unchanged.
            if (order)
                order->append({&section.name, &key->name, &key->value});
            *bytes += '\n';
        }
    }
    return true;
}

} // namespace Converter
