/*
 * Checks reply text against the depth and attribute bounds in one forward scan over code units,
 * 8-bit or 16-bit alike. Each '<' is judged by the unit after it: end tags lower the depth,
 * instructions, comments and CDATA are skipped whole, a document type is refused, and a start tag
 * is walked to its '>' counting quoted values. Text cut off mid-construct passes, so the reader
 * reports it.
 */
#include "replybounds.h"

#include <cstring>

namespace Luminorix {

namespace {
// Position just past `terminator` searched from `from`, or -1.
template <typename Unit> int pastTerminator(const Unit* s, int n, const char* terminator, int from)
{
    // Tries each start position in turn; -1 when the terminator never completes, which within
    // treats as text cut off.
    const int length = int(std::strlen(terminator));
    for (int i = from; i + length <= n; ++i) {
        int k = 0;
        while (k < length && s[i + k] == Unit(uchar(terminator[k])))
            ++k;
        if (k == length)
            return i + length;
    }
    return -1;
}

// Byte units take this exact-match overload, so they are searched with memchr instead of the loop.
int indexOf(const uchar* s, int n, uchar c, int from)
{
    if (from >= n)
        return -1;
    const void* at = std::memchr(s + from, c, size_t(n - from));
    return at ? int(static_cast<const uchar*>(at) - s) : -1;
}

template <typename Unit> int indexOf(const Unit* s, int n, Unit c, int from)
{
    for (int i = from; i < n; ++i) {
        if (s[i] == c)
            return i;
    }
    return -1;
}

template <typename Unit> bool startsWith(const Unit* s, int n, int i, const char* prefix)
{
    const int length = int(std::strlen(prefix));
    if (i + length > n)
        return false;
    for (int k = 0; k < length; ++k) {
        if (s[i + k] != Unit(uchar(prefix[k])))
            return false;
    }
    return true;
}

template <typename Unit> bool within(const Unit* s, int n)
{
    int depth = 0;
    int i = 0;
    while ((i = indexOf(s, n, Unit('<'), i)) >= 0) {
        if (i + 1 >= n)
            return true;
        const Unit next = s[i + 1];
        if (next == Unit('/')) {
            --depth; // a stray end tag is the reader's error to find
            i += 2;
            continue;
        }
        if (next == Unit('?')) {
            i = pastTerminator(s, n, "?>", i + 2);
        } else if (next == Unit('!')) {
            if (startsWith(s, n, i, "<!--"))
                i = pastTerminator(s, n, "-->", i + 4);
            else if (startsWith(s, n, i, "<![CDATA["))
                i = pastTerminator(s, n, "]]>", i + 9);
            else
                return false; // a document type: entities could expand the reply without end
        } else {
            // A start tag: every attribute has one quoted value, and a value
            // may hold '>' but never '<'.
            int attributes = 0;
            // Quoted values are jumped over whole, so a '>' or ':' inside one is not seen; in <a
            // x="1>2"> the scan resumes past the closing quote and stops at the last '>'.
            int j = i + 1;
            for (; j < n; ++j) {
                const Unit c = s[j];
                if (c == Unit('"') || c == Unit('\'')) {
                    if (++attributes > kMaxReplyAttributes)
                        return false;
                    j = indexOf(s, n, c, j + 1);
                    if (j < 0)
                        return true; // cut off inside the tag
                } else if (c == Unit(':')) {
                    return false; // a namespace prefix
                } else if (c == Unit('>') || c == Unit('<')) {
                    break;
                }
            }
            if (j >= n)
                return true;
            // For <a/> the '>' follows '/', so the element opens no level.
            const bool empty = s[j] == Unit('>') && s[j - 1] == Unit('/');
            if (!empty && ++depth > kMaxReplyDepth)
                return false;
            i = j;
        }
        // An instruction, comment or CDATA section with no terminator.
        if (i < 0)
            return true;
    }
    return true;
}
} // namespace

bool withinReplyBounds(const QString& text)
{
    return within(text.utf16(), text.size());
}

bool withinReplyBounds(const char* units, int size, int unitSize)
{
    // Any unitSize other than 2 is read as single bytes.
    if (unitSize == 2)
        return within(reinterpret_cast<const ushort*>(units), size);
    return within(reinterpret_cast<const uchar*>(units), size);
}

} // namespace Luminorix
