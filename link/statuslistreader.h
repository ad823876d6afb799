#pragma once

#include "common/currentdevicestatus.h"
#include "statuslistchanges.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Luminorix {

class PlainXmlReader;

// Reads plain status lists one after another, reading again only the records
// whose text changed since the list before: with a thousand devices and one of
// them changing, the rest costs a comparison of bytes. The result is the list
// parseUpsCurrentStatusList would read from the same document.
//
// A list whose UTF-8 bytes are all ASCII may also come as those bytes, so that
// a changed list costs what changed and not the making of its whole text.
class StatusListReader
{
public:
    // A changed part is read `sliceBytes` at a time (the least, 1, a tag at a
    // time): the tokens of one slice stay in the cache, where those of a whole
    // long list were spread over memory that had to be made for them first.
    explicit StatusListReader(int sliceBytes = 64 * 1024) : slice(sliceBytes) {}

    // How a reply was read: not at all, whole, or as a change of the list
    // before, from its text or from its bytes alone (a list of ASCII).
    enum Reading
    {
        Refused,
        Whole,
        ChangedText,
        ChangedBytes
    };

    // The one way in for a plain reply: the list in `plain`, from its bytes or
    // its text, read in part where it can be; Refused when it is no status list
    // the plain reader can take, which the stream reader then reads. `*changes`
    // says which records may differ from the list read before.
    Reading readReply(const QByteArray& plain, QVector<Utils::currentDeviceStatus>* records,
                      StatusListChanges* changes);
    // A list read elsewhere came between: the next is read whole.
    void forget() { known = false; }

private:
    // From the reader standing on the list's root element, as the list reader.
    // `plain`, when not null, is the UTF-8 the reader's document was made from.
    QVector<Utils::currentDeviceStatus> read(PlainXmlReader& reader, const QByteArray& plain = QByteArray());
    // The list in `document` when it differs from the list read before only in
    // records that can be read, and checked to be plain, by themselves; false
    // when the document has to be loaded and read whole. `*records` may hold the
    // list handed out before: it is let go of first, so that the records are
    // written over in place unless someone else keeps that list.
    bool readChanged(const QString& document, QVector<Utils::currentDeviceStatus>* records,
                     const QByteArray& plain = QByteArray());
    // The same for the document whose UTF-8 is `plain`, when both it and the
    // list read before are ASCII (the text of ASCII is its bytes, offset for
    // offset); false, touching nothing, when it has to go by the text.
    bool readChanged(const QByteArray& plain, QVector<Utils::currentDeviceStatus>* records);
    // The list in `plain` read whole from its bytes, when it is ASCII and its
    // root closes at its end; false, touching nothing, when the text's reader
    // must read it.
    bool readWhole(const QByteArray& plain, QVector<Utils::currentDeviceStatus>* records);

    // The text from the end of the record before (or the document's start) to
    // the end tag that ends this one, and the record read from it, if any.
    struct Segment
    {
        int offset;
        int length;
        int record; // into recordList, or -1
        bool top;   // only the root is open at its end
    };

    // The segments a change of [prefix, oldSize - suffix) in the list read
    // before touches, and the part of the text they span.
    struct Change
    {
        int first; // into segmentList
        int last;  // the last, or segmentList.size() for the text after them
        int from;  // where the part starts, in both lists
        int oldTo; // where it ends in the list before
        int to;    // and in the new one
        int shift; // the new size less the old
    };

    // Where a walk stands, kept from one slice of a part to the next.
    struct Walk
    {
        int start = 0; // where the next segment starts
        int depth = 0;
        Utils::currentDeviceStatus record; // the fields of the record so far
        bool filled = false;
    };

    // Walks from the reader's root, or on from where `*walked` stands, up to the
    // root's end tag or the last token loaded, appending the segments; true when
    // it stopped at the root's own end.
    bool walk(PlainXmlReader& reader, bool reuse, Walk* walked, QVector<Segment>* segments,
              QVector<Utils::currentDeviceStatus>* records) const;
    // The change from the list before, `o`, to `d`; false when they are the same.
    template <typename Unit>
    bool changeOf(const Unit* o, int oldSize, const Unit* d, int newSize, Change* change) const;
    // Reads the part of a change from `document`, the whole new list, a slice
    // at a time; the segments come out at the document's offsets.
    template <typename Document>
    bool readPart(const Document& document, const Change& change, int newSize, QVector<Segment>* segments,
                  QVector<Utils::currentDeviceStatus>* read, int* end) const;
    // Puts the part read in the place of the records it replaces.
    void apply(const Change& change, const QVector<Segment>& changed,
               QVector<Utils::currentDeviceStatus>& read, int end,
               QVector<Utils::currentDeviceStatus>* records);
    // listText made again from asciiBytes after a list read from its bytes.
    void makeText();
    // Keeps `plain`, the UTF-8 of listText, when it is ASCII.
    void keepPlain(const QByteArray& plain);

    // The list's text; null after a list read from its bytes, which asciiBytes then holds.
    QString listText;
    // The list's UTF-8 when it is all ASCII, else null.
    QByteArray asciiBytes;
    QVector<Segment> segmentList;
    QVector<Utils::currentDeviceStatus> recordList;
    // The list before recordList, written over for the next list once whoever
    // kept it (the panel's tree keeps the list before) lets go: it differs
    // from recordList in [spareFrom, spareTo) alone; spareFrom is -1 when
    // it is no such list.
    QVector<Utils::currentDeviceStatus> spareList;
    int spareFrom = -1;
    int spareTo = -1;
    int tail = 0;       // where the text after the last record starts
    bool known = false; // the list read before is whole, its root closing at its end
    StatusListChanges changesMade;
    int slice;
};

} // namespace Luminorix
