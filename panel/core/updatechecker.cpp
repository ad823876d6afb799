/*
 * Checks a host for a newer panel, then downloads and starts its installer. checkForUpdate fetches
 * an XML descriptor over HTTPS and emits one updateAvailable for each versionNumber found; a timer
 * started by the caller turns silence or failure into networkUnavailable.
 * startDownloadingNewVersion streams the platform's installer into a QSaveFile, checking status,
 * announced length, running size and write errors as data arrives. installerDownloadFinished then
 * writes the rest, checks the total, commits the file, marks it executable where needed and runs
 * the launcher. Only one download runs at a time, and a failure or cancel drops the uncommitted
 * file.
 */
#include "updatechecker.h"

#include "common/localsettings.h"
#include "link/replybounds.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

namespace {
const int httpOk = 200;
const QString installerFileName = QStringLiteral("update.exe");

int httpStatus(const QNetworkReply* reply)
{
    // Gives 0 when the reply has no HTTP status yet, for example before its headers or after a
    // connection failure.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The announced body length, or -1 when the server did not announce one.
qint64 announcedLength(const QNetworkReply* reply)
{
    const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 length = header.toLongLong(&ok);
    return ok ? length : -1;
}

void prepare(QNetworkRequest& request, const QSslConfiguration& configuration)
{
    request.setSslConfiguration(configuration);
    // A redirect would hand us some other page as the file.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}
} // namespace

UpdateChecker::UpdateChecker(const QString& host, QObject* parent)
    : QObject(parent), host(host), answerTimer(new QTimer(this)),
      sslConfiguration(QSslConfiguration::defaultConfiguration()), launcher(&UpdateChecker::startInstaller)
{
    // The host is put in as given, parsed in tolerant mode; the descriptor lies at a fixed path
    // under it.
    descriptorRequest.setUrl(
        QUrl(QStringLiteral("https://") + host + QStringLiteral("/LX/update.xml"), QUrl::TolerantMode));
    prepare(descriptorRequest, sslConfiguration);
    prepare(installerRequest, sslConfiguration);
    connect(answerTimer, &QTimer::timeout, this, &UpdateChecker::noResponseTimeout);
}

UpdateChecker::~UpdateChecker()
{
    // Cancelling the pending write means the temporary file can never be committed over an
    // existing update.exe.
    if (installerFile)
        installerFile->cancelWriting();
}

void UpdateChecker::setSslConfiguration(const QSslConfiguration& configuration)
{
    sslConfiguration = configuration;
    // Each request holds its own copy of the configuration, so both are prepared again.
    prepare(descriptorRequest, sslConfiguration);
    prepare(installerRequest, sslConfiguration);
}

void UpdateChecker::setInstallerLauncher(Launcher launcher)
{
    this->launcher = std::move(launcher);
}

void UpdateChecker::setDownloadDirectory(const QString& directory)
{
    downloadDirectory = directory;
}

void UpdateChecker::setInstallerSizeLimit(qint64 bytes)
{
    installerSizeLimit = bytes;
}

void UpdateChecker::setAnswerTimeout(int ms)
{
    answerTimeoutMs = ms;
}

QString UpdateChecker::installerName(const QString& platform)
{
    // Any platform naming Windows gets the single .exe; each of the four packaged kinds gets a
    // .bin named after it, for example "x86-64-deb" gives "luminorix_Professional-x86-64-deb.bin".
    if (platform.contains(QLatin1String("Windows"), Qt::CaseInsensitive))
        return QStringLiteral("Luminorix_Professional.exe");
    static const QStringList packaged = {QStringLiteral("i386-rpm"), QStringLiteral("x86-64-rpm"),
                                         QStringLiteral("i386-deb"), QStringLiteral("x86-64-deb")};
    if (packaged.contains(platform, Qt::CaseSensitive))
        return QStringLiteral("luminorix_Professional-") + platform + QStringLiteral(".bin");
    // An empty name makes startDownloadingNewVersion report the platform as having no installer.
    return QString();
}

bool UpdateChecker::startInstaller(const QString& path)
{
    // This is the default launcher; the process is started detached from the panel.
    return QProcess::startDetached(path, QStringList());
}

QNetworkAccessManager* UpdateChecker::network()
{
    // Made on first use, so it belongs to the worker thread from the start.
    if (!manager)
        manager = new QNetworkAccessManager(this);
    return manager;
}

void UpdateChecker::checkForUpdate(bool startResponseTimer)
{
    // A timer that is already running keeps its first deadline. Calls passing false set no
    // deadline, so a failed answer then goes unreported.
    if (!answerTimer->isActive() && startResponseTimer) {
        answerTimer->setSingleShot(true);
        answerTimer->setInterval(answerTimeoutMs);
        answerTimer->start();
    }
    QNetworkReply* reply = network()->get(descriptorRequest);
    // Bound to its own reply: the manager's finished() would also deliver installers.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { descriptorVersionIsReady(reply); });
    // Aborts once the announced or buffered size passes descriptorSizeLimit; the reply then
    // finishes with an error and is treated as unusable.
    const auto guardSize = [reply] {
        if (announcedLength(reply) > descriptorSizeLimit || reply->bytesAvailable() > descriptorSizeLimit)
            reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, guardSize);
    connect(reply, &QNetworkReply::readyRead, this, guardSize);
}

void UpdateChecker::descriptorVersionIsReady(QNetworkReply* reply)
{
    // deleteLater is used because the reply is still in the middle of emitting finished.
    reply->deleteLater();
    QByteArray body;
    bool usable = reply->error() == QNetworkReply::NoError && httpStatus(reply) == httpOk;
    if (usable) {
        // One byte past the limit is read, so an oversized body can be told apart from one exactly
        // at the limit.
        body = reply->read(descriptorSizeLimit + 1);
        usable = body.size() <= descriptorSizeLimit;
    }
    if (!usable) {
        // Asked by the user: say so now instead of when the answer time runs out.
        if (answerTimer->isActive()) {
            answerTimer->stop();
            emit networkUnavailable();
        }
        return;
    }

    const QStringList versions = descriptorVersions(body);
    for (const QString& offered : versions) {
        version = offered;
        // The flag is true while a deadline started by the caller still runs. Versions are emitted
        // in document order, and the last one is kept in version.
        emit updateAvailable(answerTimer->isActive(), version);
    }
    // The timer is stopped after the emits so that each emit carries the flag; a descriptor with
    // no version stops it too and reports nothing.
    answerTimer->stop();
}

QStringList UpdateChecker::descriptorVersions(QByteArray body)
{
    // Anything after a NUL byte is dropped before decoding.
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    QStringList versions;
    const QString text = QString::fromUtf8(body);
    // The same shape as a service reply: some of QXmlStreamReader's steps grow with
    // the square of what lies outside it, even within the size limit.
    if (!Luminorix::withinReplyBounds(text))
        return versions;
    QXmlStreamReader reader(text);
    // Walks every start element; the text right after a versionNumber tag is one version, so
    // <versionNumber>2.1</versionNumber> gives "2.1", and an empty element adds an empty string.
    reader.readNextStartElement();
    while (!reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String("versionNumber")) {
            reader.readNext();
            versions.append(reader.text().toString());
        }
        reader.readNextStartElement();
    }
    return versions;
}

void UpdateChecker::noResponseTimeout()
{
    // Runs only when the single-shot deadline passes before an answer stopped the timer.
    emit networkUnavailable();
}

void UpdateChecker::startDownloadingNewVersion()
{
    // One download at a time; the running one goes on.
    if (currentDownload)
        return;

    const QString platform = LocalSettings().platform();
    const QString name = installerName(platform);
    if (name.isEmpty()) {
        emit updateDownloadError(tr("Brak instalatora dla platformy „%1”").arg(platform));
        return;
    }

    // When no folder was chosen, the process's current directory is used.
    const QString folder = downloadDirectory.isEmpty() ? QDir::currentPath() : downloadDirectory;
    // A chosen folder such as the user's downloads may not exist yet; a failure
    // shows when the file is opened.
    QDir().mkpath(folder);
    // The file name is always the same, whatever name the installer has on the server.
    const QString path = QDir(folder).absoluteFilePath(installerFileName);
    // QSaveFile writes to a temporary file and replaces update.exe only on commit.
    auto* file = new QSaveFile(path, this);
    if (!file->open(QIODevice::WriteOnly)) {
        emit updateDownloadError(tr("Nie można zapisać pliku %1: %2").arg(path, file->errorString()));
        delete file;
        return;
    }
    // The state for a new download is reset only after the file has opened.
    installerFile = file;
    installerWritten = 0;
    downloadFailure.clear();
    downloadCancelled = false;

    installerRequest.setUrl(
        QUrl(QStringLiteral("https://") + host + QStringLiteral("/LX/") + name, QUrl::TolerantMode));
    currentDownload = network()->get(installerRequest);
    connect(currentDownload, &QNetworkReply::metaDataChanged, this, &UpdateChecker::installerHeadersArrived);
    connect(currentDownload, &QNetworkReply::readyRead, this, &UpdateChecker::installerDataArrived);
    connect(currentDownload, &QNetworkReply::downloadProgress, this, &UpdateChecker::downloadProgress);
    connect(currentDownload, &QNetworkReply::finished, this, &UpdateChecker::installerDownloadFinished);
}

void UpdateChecker::cancelDownloadingNewVersion()
{
    if (!currentDownload)
        return;
    // The flag makes that handler skip both the finishing steps and any error signal.
    downloadCancelled = true;
    // The finish handler runs inside abort() and drops the unfinished file.
    currentDownload->abort();
}

void UpdateChecker::downloadProgress(qlonglong received, qlonglong total)
{
    if (total <= 0)
        return;
    // Gives a clamped percentage, so 3 MB of 12 MB gives 25; an unknown total (0 or -1) sends
    // nothing.
    emit updateDownloadProgress(int(qBound<qlonglong>(0, received * 100 / total, 100)));
}

void UpdateChecker::failDownload(const QString& text)
{
    // The first failure is kept, so later ones set off by the abort do not replace its text.
    if (downloadFailure.isEmpty())
        downloadFailure = text;
    // A reply that already failed finishes by itself; aborting it again confuses it.
    if (currentDownload->error() == QNetworkReply::NoError)
        currentDownload->abort();
}

void UpdateChecker::installerHeadersArrived()
{
    // Signals from any reply other than the current download are ignored.
    if (sender() != currentDownload || !currentDownload)
        return;
    const int status = httpStatus(currentDownload);
    // A status of 0 means none is known yet, and that case is left to the checks made as data
    // arrives.
    if (status != 0 && status != httpOk) {
        // Not aborted here: the reply reports its own error right after this
        // signal. The body that follows is dropped unread.
        downloadFailure = tr("Serwer zwrócił kod HTTP %1 zamiast instalatora").arg(status);
        return;
    }
    // A body announced as over the limit is refused before any of it is read; an unannounced
    // length (-1) passes this check.
    if (announcedLength(currentDownload) > installerSizeLimit)
        failDownload(tr("Instalator jest większy niż dopuszczalne %1 bajtów").arg(installerSizeLimit));
}

void UpdateChecker::installerDataArrived()
{
    if (sender() != currentDownload || !currentDownload || !installerFile)
        return;
    // After a failure the rest is read and thrown away, so the reply does not keep buffering it.
    if (!downloadFailure.isEmpty()) {
        currentDownload->readAll();
        return;
    }
    const int status = httpStatus(currentDownload);
    // The status is checked again here, since the header check lets a status of 0 through.
    if (status != httpOk) {
        failDownload(tr("Serwer zwrócił kod HTTP %1 zamiast instalatora").arg(status));
        return;
    }
    const QByteArray data = currentDownload->readAll();
    // The limit is checked before writing, so the file never grows past it.
    if (installerWritten + data.size() > installerSizeLimit) {
        failDownload(tr("Instalator jest większy niż dopuszczalne %1 bajtów").arg(installerSizeLimit));
        return;
    }
    if (installerFile->write(data) != data.size()) {
        failDownload(tr("Nie można zapisać pliku %1: %2")
                         .arg(installerFile->fileName(), installerFile->errorString()));
        return;
    }
    installerWritten += data.size();
}

QString UpdateChecker::finishInstaller(QNetworkReply* reply)
{
    // Each check below returns its failure text and leaves the file uncommitted.
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = httpStatus(reply);
    if (status != httpOk)
        return tr("Serwer zwrócił kod HTTP %1 zamiast instalatora").arg(status);

    // This is the data still buffered after the last readyRead.
    const QByteArray rest = reply->readAll();
    if (installerWritten + rest.size() > installerSizeLimit)
        return tr("Instalator jest większy niż dopuszczalne %1 bajtów").arg(installerSizeLimit);
    if (installerFile->write(rest) != rest.size())
        return tr("Nie można zapisać pliku %1: %2")
            .arg(installerFile->fileName(), installerFile->errorString());
    installerWritten += rest.size();

    const qint64 announced = announcedLength(reply);
    // A total that differs from the announced length is refused, for example 900 of 1000 bytes.
    if (announced >= 0 && announced != installerWritten)
        return tr("Pobrano %1 z %2 bajtów instalatora")
            .arg(QString::number(installerWritten), QString::number(announced));

    const QString path = installerFile->fileName();
    if (!installerFile->commit())
        return tr("Nie można zapisać pliku %1: %2").arg(path, installerFile->errorString());
#ifndef Q_OS_WIN
    // Outside Windows the owner's execute bit is added, so the .bin can be started.
    if (!QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner))
        return tr("Nie można nadać plikowi %1 prawa wykonywania").arg(path);
#endif
    // A missing launcher counts as a failure to start the installer.
    if (!launcher || !launcher(path))
        return tr("Nie można uruchomić instalatora %1").arg(path);
    // An empty string means success.
    return QString();
}

void UpdateChecker::installerDownloadFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    // A reply that finishes after it stopped being the current download leaves all state alone.
    if (reply != currentDownload)
        return;
    currentDownload = nullptr;

    QString failure;
    // After a cancel nothing is finished or reported; an earlier failure is reported as it stands,
    // and the finishing steps are skipped.
    if (!downloadCancelled)
        failure = downloadFailure.isEmpty() ? finishInstaller(reply) : downloadFailure;
    // Uncommitted: the temporary file goes, an older update.exe stays as it was.
    delete installerFile;
    installerFile = nullptr;

    if (downloadCancelled)
        return;
    if (failure.isEmpty())
        emit updateDownloadFinished();
    else
        emit updateDownloadError(failure);
}
