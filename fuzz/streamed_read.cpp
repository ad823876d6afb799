// A reply read as it inflates against the same reply read whole: the router
// must come to the same verdict and read the same. The first byte picks how
// the reader is fed (its low bits the piece size, its high bit whether the
// payload is compressed at all); the rest is the reply's plain bytes.
#include "link/plainxmlreader.h"
#include "link/repeatedreplies.h"
#include "tests/link/replyreadings.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QString tokenOf(Luminorix::PlainXmlReader& reader)
{
    QString text;
    reader.takeText(text);
    return QString::number(int(reader.tokenType())) + reader.nameString() + QLatin1Char('|') + text;
}

QStringList tokensOf(Luminorix::PlainXmlReader& reader)
{
    QStringList tokens;
    while (!reader.atEnd()) {
        reader.readNext();
        tokens << tokenOf(reader);
    }
    return tokens;
}

// The plain reader fed in pieces of `size`, its tokens read as they come,
// decides as it does on the whole and gives the same tokens.
void compareFeeding(const QByteArray& plain, int size)
{
    Luminorix::PlainXmlReader whole;
    whole.readAsReply();
    const bool accepted = whole.load(plain);
    Luminorix::PlainXmlReader fed;
    fed.readAsReply();
    fed.begin(plain.size());
    QStringList tokens;
    const auto readFed = [&] {
        while (fed.readNextFed())
            tokens << tokenOf(fed);
    };
    bool feeding = true;
    for (int at = 0; at < plain.size() && feeding; at += size) {
        feeding = fed.feed(plain.constData() + at, qMin(size, plain.size() - at));
        readFed();
    }
    // Refusing in pieces what the whole takes only costs the whole read.
    if (!feeding || !fed.finish())
        return;
    readFed();
    if (!accepted || tokens != tokensOf(whole))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    const QByteArray plain(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    compareFeeding(plain, 1 + (data[0] & 0x3f));
    const ReplyReadings::Reading whole = ReplyReadings::readWhole(plain);
    const ReplyReadings::Reading inPieces =
        ReplyReadings::readCipherText(ReplyReadings::cipherTextOf(plain, !(data[0] & 0x80)), 0);
    if (!(inPieces == whole) || !plain.startsWith(inPieces.head))
        std::abort();
    // A plain reply is read as QXmlStreamReader reads it.
    using Luminorix::Protocol;
    if ((whole.kind == Protocol::DeviceState || whole.kind == Protocol::Configuration) &&
        !(ReplyReadings::readByStream(plain) == whole))
        std::abort();
    return 0;
}
