// Status lists one after another, as the service's polls bring them, into one
// StatusListReader as the link hands it each reply's UTF-8: each list it reads
// from its changes alone (or again whole, when it refuses the change) must be
// the list read afresh from the same document, and a tree that applies only
// the records the reader reports changed must end up with that list too. The
// bytes pick a first list and then the edits between the lists: records
// changed, added, removed, copied, swapped, and single characters that may or
// may not keep the document plain. A second reader reads each change in the
// smallest slices. Short runs of short lists keep each input quick, so that the
// sanitizers' builds still try many of them.
#include "link/plainxmlreader.h"
#include "link/replyparsers.h"
#include "link/statuslistreader.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {
using Luminorix::PlainXmlReader;
using Luminorix::Utils::currentDeviceStatus;

class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : input(data), length(size) {}
    bool done() const { return position >= length; }
    int next() { return position < length ? input[position++] : 0; }
    int below(int n) { return n > 0 ? next() % n : 0; }

private:
    const uint8_t* input;
    size_t length;
    size_t position = 0;
};

// Mostly what statuses are made of, with a few characters that end the plain form;
// `plain` says whether it kept to the rest.
QString textOf(Bytes& bytes, bool* plain = nullptr)
{
    static const QString alphabet =
        QStringLiteral("abcdefghinoprstuwy_ 0123456789-.") + QChar(0xe9) + QStringLiteral("&<>]\"\n");
    QString text;
    const int length = bytes.below(20);
    bool kept = true;
    for (int i = 0; i < length; ++i) {
        const int c = bytes.next();
        const int at = c % (c < 240 ? alphabet.size() - 6 : alphabet.size());
        kept = kept && at < alphabet.size() - 6;
        text += alphabet.at(at);
    }
    if (plain)
        *plain = kept;
    return text;
}

QString recordOf(Bytes& bytes)
{
    const int flags = bytes.next();
    // A wrapper without "ups" in its name: the record then ends at its last field.
    const QString wrapper = flags & 1 ? QStringLiteral("device") : QStringLiteral("ups");
    const QString id = QString::number(bytes.below(100) - 1);
    QString record = QStringLiteral("<%1><id>%2</id><status>%3</status>").arg(wrapper, id, textOf(bytes));
    if (flags & 2)
        record += QStringLiteral("<connected>%1</connected>").arg(flags >> 7);
    if (flags & 4)
        record += QStringLiteral("<unit_address>%1</unit_address>").arg(id);
    if (flags & 8)
        record += QStringLiteral("<master>1</master><parallel_unit>1</parallel_unit>");
    if (flags & 16)
        record +=
            QStringLiteral("<output_socket1>1</output_socket1><power_compensation>0</power_compensation>");
    if (flags & 32)
        record += QStringLiteral("<ups_x>1</ups_x>"); // ends a record within the wrapper
    if (!(flags & 64))
        record += QStringLiteral("<ups_shutdown_supported>0</ups_shutdown_supported>");
    return record + QStringLiteral("</%1>").arg(wrapper);
}

// One character put in, taken out or written over: most keep the form, some break it.
void touch(QString& text, Bytes& bytes)
{
    static const QString alphabet = QStringLiteral("<>/=\" \t\n&;#]!?-._aZ09") + QChar(0xe9) + QChar(0xfffe);
    const int at = bytes.below(text.size() + 1);
    const QChar c = alphabet.at(bytes.below(alphabet.size()));
    switch (bytes.below(3)) {
    case 0:
        text.insert(at, c);
        break;
    case 1:
        text.remove(at, 1);
        break;
    default:
        if (at < text.size())
            text[at] = c;
    }
}

[[noreturn]] void fail(const char* what, const QString& document)
{
    std::fprintf(stderr, "%s\n%s\n", what, document.toUtf8().constData());
    std::abort();
}

// A list handed out earlier, and what it said then, in storage of its own; and
// what a tree applying only the reported changes shows.
struct Given
{
    QVector<currentDeviceStatus> list;
    QVector<currentDeviceStatus> copy;
    QVector<currentDeviceStatus> applied;
};

// True when the document was a plain list. `usual` when it differs from the list
// read before in the text of statuses alone: that must be read in part.
bool readNext(Luminorix::StatusListReader& reader, const QString& document, Given& given, bool usual = false)
{
    PlainXmlReader fresh;
    const bool plain = fresh.load(document);
    fresh.readNext();
    fresh.readNext();
    const bool list = plain && fresh.name() == QLatin1String("ups_current_status_list");
    const QVector<currentDeviceStatus> expected =
        list ? Luminorix::parseUpsCurrentStatusList(fresh) : QVector<currentDeviceStatus>();

    QVector<currentDeviceStatus> read = given.list; // held as the link holds its last list
    Luminorix::StatusListChanges changes;
    if (reader.readReply(document.toUtf8(), &read, &changes) == Luminorix::StatusListReader::Refused) {
        if (list)
            fail("a plain list refused", document);
        return false; // the link leaves it to the stream reader
    }
    if (!list)
        fail("read, but not a plain list", document);
    if (read != expected)
        fail("read, but not as afresh", document);
    if (usual && changes.whole)
        fail("a status changed, but the list was read again whole", document);
    // Whoever kept the list before must still have it as it was.
    if (given.list != given.copy)
        fail("a list handed out earlier changed", document);
    if (changes.whole) {
        given.applied = read;
    } else {
        if (given.applied.size() != read.size() || changes.from < 0 || changes.from > changes.to ||
            changes.to > read.size())
            fail("changes reported outside the list", document);
        for (int i = changes.from; i < changes.to; ++i)
            given.applied[i] = read.at(i);
    }
    if (given.applied != expected)
        fail("the records reported changed do not make the list", document);
    given.list = read;
    given.copy = expected;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    Bytes bytes(data, size);
    QString head = QStringLiteral("<ups_current_status_list>");
    QString tail = QStringLiteral("</ups_current_status_list>");
    QStringList records;
    const int devices = bytes.below(12);
    for (int i = 0; i < devices; ++i)
        records.append(recordOf(bytes));
    const auto document = [&] { return head + records.join(QString()) + tail; };

    Luminorix::StatusListReader reader;
    // The same lists with each change read a tag at a time: a slice stops
    // wherever it may, and the walk goes on from there.
    Luminorix::StatusListReader sliced(1);
    Given given;
    Given givenSliced;
    bool known = readNext(reader, document(), given);
    readNext(sliced, document(), givenSliced);
    std::tuple<QString, QString, QStringList> good{head, tail, records};
    bool usual = true; // only statuses changed, to plain texts
    int lists = 1;
    while (!bytes.done() && lists < 8) {
        const int op = bytes.below(16);
        const int k = bytes.below(records.size() + 1);
        const bool onRecord = k < records.size();
        switch (op) {
        case 0:
        case 1: {
            // The usual poll: a device's status moved on, the record's shape kept.
            if (!onRecord)
                break;
            QString& record = records[k];
            const int from = record.indexOf(QLatin1String("<status>")) + 8;
            const int to = record.indexOf(QLatin1String("</status>"), from);
            bool plain = false;
            if (from >= 8 && to >= 0)
                record.replace(from, to - from, textOf(bytes, &plain));
            usual = usual && plain;
            break;
        }
        case 2:
            if (onRecord)
                records[k] = recordOf(bytes);
            break;
        case 3:
            records.insert(k, recordOf(bytes));
            break;
        case 4:
            if (onRecord)
                records.removeAt(k);
            break;
        case 5:
            records.insert(k, records.value(bytes.below(records.size())));
            break;
        case 6:
            if (onRecord)
                records.swapItemsAt(k, bytes.below(records.size()));
            break;
        case 7:
        case 8:
            touch(onRecord ? records[k] : bytes.next() % 2 ? head : tail, bytes);
            break;
        default:
            // The next edits start from the last list read when this one was not one.
            readNext(sliced, document(), givenSliced, known && usual);
            if (readNext(reader, document(), given, known && usual)) {
                good = {head, tail, records};
                known = true;
            } else {
                std::tie(head, tail, records) = good;
            }
            usual = true;
            ++lists;
            continue;
        }
        usual = usual && op <= 1;
    }
    readNext(reader, document(), given);
    readNext(sliced, document(), givenSliced);
    return 0;
}
