#include "statuslistreader.h"

#include "plainxmlreader.h"
#include "replyparsers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Luminorix {

namespace {
const QLatin1String kRoot("ups_current_status_list");

// A unit at a time costs more than the rest of reading one changed record, so
// the texts are compared by blocks, long ones first, and by units only within
// the last block that differs.
const int kBlocks[] = {1024, 64};

// How many units at the start of `a` and `b`, both `n` long, are the same.
template <typename Unit> int samePrefix(const Unit* a, const Unit* b, int n)
{
    int same = 0;
    for (const int block : kBlocks)
        while (same + block <= n && std::memcmp(a + same, b + same, block * sizeof(Unit)) == 0)
            same += block;
    while (same < n && a[same] == b[same])
        ++same;
    return same;
}

// How many units before `a` and `b`, both at least `n` long, are the same.
template <typename Unit> int sameSuffix(const Unit* a, const Unit* b, int n)
{
    int same = 0;
    for (const int block : kBlocks)
        while (same + block <= n &&
               std::memcmp(a - same - block, b - same - block, block * sizeof(Unit)) == 0)
            same += block;
    while (same < n && a[-1 - same] == b[-1 - same])
        ++same;
    return same;
}

bool isAscii(const char* s, int n)
{
    quint64 any = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, s + i, sizeof word);
        any |= word;
    }
    for (; i < n; ++i)
        any |= uchar(s[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// Asked of every end tag of a long list: the length rules out nearly all.
bool isRoot(const PlainXmlReader& reader)
{
    if (reader.fromBytes())
        return reader.nameBytes() == std::string_view(kRoot.data(), std::size_t(kRoot.size()));
    const QStringRef name = reader.name();
    return name.size() == kRoot.size() && name == kRoot;
}
} // namespace

bool StatusListReader::walk(PlainXmlReader& reader, bool reuse, Walk* walked, QVector<Segment>* segments,
                            QVector<Utils::currentDeviceStatus>* records) const
{
    // What a record holds depends on its own tokens alone (the list reader starts
    // each one afresh), and in a plain document those follow from its text: the
    // same text at the same place gives the same record. Its fields are read on
    // the way to its end.
    const QString& document = reader.document();
    Utils::currentDeviceStatus& record = walked->record;
    bool& filled = walked->filled;
    int& depth = walked->depth;
    int* start = &walked->start;
    while (!reader.atEnd()) {
        if (reader.isStartElement()) {
            ++depth;
            // The token taken for the field's value is looked at only for its depth and
            // a record's end, as the list reader looks at it.
            if (readStatusField(reader, &record)) {
                filled = true;
                if (reader.isStartElement())
                    ++depth;
            }
        }
        if (reader.isEndElement()) {
            --depth;
            if (isRoot(reader))
                return depth == 0;
            if (endsStatusRecord(reader)) {
                // The end tags closing the record's wrapper go with it, so that the
                // next record starts where only the root is open.
                int last = reader.tokenIndex();
                int closed = 0;
                while (depth - closed > 1) {
                    reader.readNext();
                    if (!reader.isEndElement() || isRoot(reader) || endsStatusRecord(reader))
                        break;
                    last = reader.tokenIndex();
                    ++closed;
                }
                reader.seek(last);
                depth -= closed;
                const int end = reader.endTagEnd();
                const int index = segments->size();
                Segment segment{*start, end - *start, -1, depth == 1};
                const bool same =
                    reuse && index < segmentList.size() &&
                    QStringRef(&document, *start, end - *start) ==
                        QStringRef(&listText, segmentList.at(index).offset, segmentList.at(index).length);
                if (same) {
                    if (segmentList.at(index).record >= 0) {
                        segment.record = records->size();
                        records->append(recordList.at(segmentList.at(index).record));
                    }
                } else if (filled) {
                    segment.record = records->size();
                    records->append(std::move(record));
                }
                record = Utils::currentDeviceStatus();
                filled = false;
                segments->append(segment);
                *start = end;
            }
        }
        reader.readNext();
    }
    return false;
}

StatusListReader::Reading StatusListReader::readReply(const QByteArray& plain,
                                                      QVector<Utils::currentDeviceStatus>* records,
                                                      StatusListChanges* changes)
{
    Reading reading = ChangedBytes;
    if (!readChanged(plain, records)) {
        // A list with none before it to compare is read whole, from its bytes
        // when it can be, before any text of it is made.
        const bool triedWhole = !known;
        reading = Whole;
        if (!triedWhole || !readWhole(plain, records)) {
            reading = ChangedText;
            const QString text = QString::fromUtf8(plain.constData(), plain.size());
            if (!readChanged(text, records, plain)) {
                reading = Whole;
                if (triedWhole || !readWhole(plain, records)) {
                    PlainXmlReader reader;
                    if (!reader.load(text))
                        return Refused;
                    reader.readNext(); // start of document
                    reader.readNext(); // the root
                    if (!isRoot(reader))
                        return Refused;
                    *records = read(reader, plain);
                }
            }
        }
    }
    *changes = changesMade;
    return reading;
}

bool StatusListReader::readWhole(const QByteArray& plain, QVector<Utils::currentDeviceStatus>* records)
{
    if (!isAscii(plain.constData(), plain.size()))
        return false;
    // All of it a change from nothing, read a slice at a time.
    const int size = plain.size();
    const Change everything{0, 0, 0, 0, size, size};
    QVector<Segment> segments;
    QVector<Utils::currentDeviceStatus> list;
    int end = 0;
    if (!readPart(plain, everything, size, &segments, &list, &end))
        return false; // the text's reader reads it, a list's end tag within and all
    listText = QString();
    asciiBytes = plain;
    segmentList = segments;
    recordList = list;
    spareList = {};
    spareFrom = -1;
    tail = end;
    known = true;
    changesMade = StatusListChanges();
    *records = recordList;
    return true;
}

QVector<Utils::currentDeviceStatus> StatusListReader::read(PlainXmlReader& reader, const QByteArray& plain)
{
    changesMade = StatusListChanges();
    makeText();
    QVector<Segment> segments;
    segments.reserve(segmentList.size());
    QVector<Utils::currentDeviceStatus> records;
    records.reserve(recordList.size());
    Walk walked;
    const bool atRoot = reader.isStartElement() && reader.name() == kRoot;
    const bool closed = walk(reader, true, &walked, &segments, &records);
    listText = reader.document();
    keepPlain(plain);
    segmentList = segments;
    recordList = records;
    spareList = {};
    spareFrom = -1;
    tail = walked.start;
    known = atRoot && closed;
    return records;
}

bool StatusListReader::readChanged(const QString& document, QVector<Utils::currentDeviceStatus>* records,
                                   const QByteArray& plain)
{
    if (!known)
        return false;
    makeText();
    const int newSize = document.size();
    Change change;
    if (!changeOf(listText.utf16(), listText.size(), document.utf16(), newSize, &change)) {
        if (!plain.isNull())
            keepPlain(plain);
        *records = recordList;
        changesMade = StatusListChanges::none();
        return true;
    }
    QVector<Segment> changed;
    QVector<Utils::currentDeviceStatus> read;
    int end = 0;
    if (!readPart(document, change, newSize, &changed, &read, &end))
        return false;
    listText = document;
    keepPlain(plain);
    apply(change, changed, read, end, records);
    return true;
}

bool StatusListReader::readChanged(const QByteArray& plain, QVector<Utils::currentDeviceStatus>* records)
{
    if (!known || asciiBytes.isNull())
        return false;
    const int newSize = plain.size();
    const char* d = plain.constData();
    Change change;
    if (!changeOf(asciiBytes.constData(), asciiBytes.size(), d, newSize, &change)) {
        asciiBytes = plain;
        *records = recordList;
        changesMade = StatusListChanges::none();
        return true;
    }
    // The rest is the list before's, ASCII already.
    if (!isAscii(d + change.from, change.to - change.from))
        return false;
    // Read in place: the root's name stands at 1 in the list before, and so in
    // this one when the part starts after it.
    QVector<Segment> changed;
    QVector<Utils::currentDeviceStatus> read;
    int end = 0;
    if (!readPart(plain, change, newSize, &changed, &read, &end))
        return false;
    asciiBytes = plain;
    listText = QString();
    apply(change, changed, read, end, records);
    return true;
}

template <typename Unit>
bool StatusListReader::changeOf(const Unit* o, int oldSize, const Unit* d, int newSize, Change* out) const
{
    const int shorter = std::min(oldSize, newSize);
    const int prefix = samePrefix(o, d, shorter);
    if (prefix == oldSize && prefix == newSize)
        return false;
    const int suffix = sameSuffix(o + oldSize, d + newSize, shorter - prefix);

    // The records the changed text touches, widened to where only the root is
    // open, so the part between is read as it would be within the whole.
    const int count = segmentList.size();
    const auto containing = [this, count](int offset) {
        if (offset >= tail)
            return count;
        return int(std::upper_bound(segmentList.begin(), segmentList.end(), offset,
                                    [](int at, const Segment& s) { return at < s.offset + s.length; }) -
                   segmentList.begin());
    };
    Change change;
    change.first = containing(prefix);
    while (change.first > 0 && !segmentList.at(change.first - 1).top)
        --change.first;
    change.last = containing(std::max(prefix, oldSize - suffix - 1));
    while (change.last < count && !segmentList.at(change.last).top)
        ++change.last;
    change.from = change.first < count ? segmentList.at(change.first).offset : tail;
    change.oldTo = change.last < count
                       ? segmentList.at(change.last).offset + segmentList.at(change.last).length
                       : oldSize;
    change.shift = newSize - oldSize;
    change.to = change.oldTo + change.shift;
    *out = change;
    return true;
}

template <typename Document>
bool StatusListReader::readPart(const Document& document, const Change& change, int newSize,
                                QVector<Segment>* segments, QVector<Utils::currentDeviceStatus>* read,
                                int* end) const
{
    const int expected = std::max(0, std::min(change.last, segmentList.size() - 1) - change.first + 1);
    segments->reserve(expected);
    read->reserve(expected);
    PlainXmlReader part;
    Walk walked;
    walked.start = change.from;
    bool closed = false;
    for (int from = change.from;; from = part.partEnd()) {
        if (!part.loadPart(document, from, change.to, 1, kRoot.size(), slice))
            return false;
        part.readNext();
        part.readNext();
        if (from == change.from) {
            if (change.from == 0 && !isRoot(part))
                return false;
        } else {
            part.readNext(); // the root, walked into with the first slice
        }
        closed = walk(part, false, &walked, segments, read);
        if (!closed && !part.atEnd())
            return false; // a list's end tag within: the list reader stops there
        if (closed || part.partEnd() == change.to)
            break;
    }
    const int start = walked.start;
    if (change.to == newSize ? !closed
                             : (closed || start != change.to || segments->isEmpty() || !segments->last().top))
        return false;
    *end = start;
    return true;
}

void StatusListReader::apply(const Change& change, const QVector<Segment>& changed,
                             QVector<Utils::currentDeviceStatus>& read, int end,
                             QVector<Utils::currentDeviceStatus>* records)
{
    const int count = segmentList.size();
    const int first = change.first;
    const int last = change.last;
    const int shift = change.shift;
    const int stop = std::min(last + 1, count);
    tail = last < count ? tail + shift : end;
    // The records of the segments replaced, which follow one another.
    int held = 0;
    int firstRecord = -1;
    for (int i = first; i < stop; ++i) {
        const int record = segmentList.at(i).record;
        if (record >= 0 && held++ == 0)
            firstRecord = record;
    }
    if (changed.size() == stop - first && read.size() == held) {
        // The usual change, a record's text, leaves every record in its place: the
        // lists are written over rather than built again. The caller's copy goes
        // first (not by clear(), which copies a shared list to empty it); a list
        // someone else keeps is copied once, and from then on the list before,
        // let go of by then, is brought up to date instead.
        *records = {};
        Utils::currentDeviceStatus* list = nullptr;
        if (held > 0) {
            if (spareFrom >= 0 && spareList.isDetached()) {
                // Only the records the last change wrote are behind.
                Utils::currentDeviceStatus* spare = spareList.data();
                for (int i = spareFrom; i < spareTo; ++i)
                    spare[i] = recordList.at(i);
                spareList.swap(recordList);
            } else if (!recordList.isDetached()) {
                spareList = recordList; // data() copies it below
            } else {
                spareList = {};
            }
            spareFrom = spareList.isEmpty() ? -1 : firstRecord;
            spareTo = firstRecord + held;
            list = recordList.data();
        }
        Segment* segments = segmentList.data();
        int next = firstRecord;
        for (int i = first; i < stop; ++i) {
            Segment segment = changed.at(i - first);
            if (segment.record >= 0) {
                list[next] = std::move(read[segment.record]);
                segment.record = next++;
            }
            segments[i] = segment;
        }
        if (shift != 0) {
            for (int i = stop; i < count; ++i)
                segments[i].offset += shift;
        }
        *records = recordList;
        changesMade =
            held > 0 ? StatusListChanges::range(firstRecord, firstRecord + held) : StatusListChanges::none();
        return;
    }

    QVector<Segment> segments;
    segments.reserve(count - (last - first) + changed.size());
    QVector<Utils::currentDeviceStatus> list;
    list.reserve(recordList.size() + read.size());
    const auto keep = [&](Segment segment, const Utils::currentDeviceStatus* record) {
        if (segment.record >= 0) {
            segment.record = list.size();
            list.append(*record);
        }
        segments.append(segment);
    };
    for (int i = 0; i < first; ++i)
        keep(segmentList.at(i),
             segmentList.at(i).record >= 0 ? &recordList.at(segmentList.at(i).record) : nullptr);
    for (const Segment& segment : changed)
        keep(segment, segment.record >= 0 ? &read.at(segment.record) : nullptr);
    for (int i = stop; i < count; ++i) {
        Segment segment = segmentList.at(i);
        segment.offset += shift;
        keep(segment, segment.record >= 0 ? &recordList.at(segment.record) : nullptr);
    }
    segmentList = segments;
    recordList = list;
    spareList = {};
    spareFrom = -1;
    changesMade = StatusListChanges();
    *records = list;
}

void StatusListReader::makeText()
{
    if (!listText.isNull() || asciiBytes.isNull())
        return;
    listText = QString::fromLatin1(asciiBytes.constData(), asciiBytes.size());
}

void StatusListReader::keepPlain(const QByteArray& plain)
{
    // Only ASCII has its text's offsets; the caller vouches that it is listText's.
    const bool same =
        !plain.isNull() && plain.size() == listText.size() && isAscii(plain.constData(), plain.size());
    asciiBytes = same ? plain : QByteArray();
}

} // namespace Luminorix
