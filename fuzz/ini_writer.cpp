// Arbitrary keys and values written by the converter's own writer and by the
// settings library: whatever the writer takes on, it must write byte for byte as
// the library does. Input: the first byte picks the codec (odd: UTF-8), then one
// "key=value" per line, as UTF-8; a value "[a|b" is a list, "#12" an int.
#include "converter/iniwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The settings library saves through a file of its own that it syncs to disk
// and renames, about 25 ms an input on a disk: in memory, written in place, the
// bytes it writes are the same.
QTemporaryDir& workDir()
{
    static const std::unique_ptr<QTemporaryDir> dir(
        QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/ini_writer-XXXXXX"))
            : std::make_unique<QTemporaryDir>());
    return *dir;
}

QVariant valueOf(const QString& text)
{
    if (text.startsWith(QLatin1Char('[')))
        return text.mid(1).split(QLatin1Char('|'));
    if (text.startsWith(QLatin1Char('#')))
        return text.mid(1).toInt();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "ini_writer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QTextCodec* codec = data[0] % 2 ? QTextCodec::codecForName("UTF-8") : nullptr;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    QHash<QString, QVariant> values;
    for (const QByteArray& line : bytes.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        values.insert(QString::fromUtf8(line.left(equals)), valueOf(QString::fromUtf8(line.mid(equals + 1))));
    }
    QByteArray ours;
    if (values.isEmpty() || !Converter::IniWriter::format(values, codec, &ours))
        return 0;
    // One name for every input: a new one each time left an entry in the settings
    // library's cache of files, and libFuzzer, seeing memory kept, ran its leak
    // check after every input, which cost most of the time. The cache knows the
    // file again by its size (the removed file has none) and reads it afresh.
    const QString path = workDir().filePath(QStringLiteral("written.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setAtomicSyncRequired(false);
        if (codec)
            settings.setIniCodec(codec);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    if (file.readAll() != ours)
        std::abort();
    file.close();
    QFile::remove(path);
    return 0;
}
