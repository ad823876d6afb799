#include "leftlock.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

bool holdsPid(const QByteArray& contents)
{
    const int end = contents.indexOf('\n');
    bool ok = false;
    const qint64 pid = contents.left(end < 0 ? contents.size() : end).toLongLong(&ok);
    return ok && pid > 0;
}

} // namespace

namespace Luminorix {

bool LeftLock::removeIfLeft(const QString& path, int momentMs)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
    // A live writer fills the lock right after creating it.
    if (qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) < momentMs)
        return false;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // The library holds this native lock from before it writes the pid until it
    // lets go; a dead holder holds nothing.
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        char bytes[256];
        const ssize_t size = ::read(fd, bytes, sizeof bytes);
        if (size >= 0 && !holdsPid(QByteArray(bytes, int(size))))
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    return removed;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || holdsPid(file.read(256)))
        return false;
    file.close();
    return QFile::remove(path);
#endif
}

} // namespace Luminorix
