/*
 * Entry point of the converter. It requires exactly one argument, checks that config.ini sits next
 * to the program and installs a translation for the chosen language. It then hands the work to a
 * Runner once the event loop runs. A wrong argument count, a missing config.ini or an unknown
 * language word ends the program with exit code 1.
 */
#include "programversion.h"
#include "runner.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QLatin1String(programVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(QObject::tr(
        "Program do konwersji pliku konfiguracyjnego config.ini. Konwersja pliku konfiguracyjnego jest "
        "konieczna po zakończonym procesie aktualizacji Luminorix. W systemach Windows program cfgshifter "
        "jest uruchamiany automatycznie przez instalator. W przypadku systemów Linux po zaktualizowaniu "
        "Luminorix program cfgshifter musi być uruchomiony przez użytkownika."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("language"),
        QObject::tr(
            "Wersja językowa oprogramowania Luminorix Professional. Dopuszczalne wartości: polish, english"),
        QString());
    parser.process(app);

    const QStringList arguments = QCoreApplication::arguments();
    // The program name plus one word; anything else prints the help and exits with 1.
    if (arguments.size() != 2)
        parser.showHelp(1);

    // Taken before any translator: the installer reads this line in Polish.
    const QString missing = QObject::tr("Nie wykryto pliku config.ini");

    const QString word = arguments.at(1);
    QString locale;
    if (word == QLatin1String("polish"))
        locale = QStringLiteral("pl");
    else if (word == QLatin1String("english"))
        locale = QStringLiteral("en_US");

    // There is no Polish file: the source texts are Polish.
    QTranslator translator;
    if (!locale.isEmpty() &&
        translator.load(QStringLiteral("luminorix_") + locale, QStringLiteral(":/translation/")))
        QCoreApplication::installTranslator(&translator);

    const QString configPath = QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
    // This check comes before the language word is judged, so an unknown word with no config.ini
    // still prints the missing-file line.
    if (!QFileInfo::exists(configPath)) {
        QString line = missing;
        const QFileInfo link(configPath);
        // For a link whose target cannot be reached, the line names the target and the error
        // stat() gave; where there is no stat() the reason is always ENOENT.
        if (link.isSymLink()) {
#ifdef Q_OS_UNIX
            struct stat info;
            const int reason = ::stat(QFile::encodeName(configPath).constData(), &info) == 0 ? 0 : errno;
#else
            const int reason = ENOENT;
#endif
            line = QObject::tr("Nie wykryto pliku config.ini: dowiązanie wskazuje na %1: %2")
                       .arg(QDir::toNativeSeparators(link.symLinkTarget()), qt_error_string(reason));
        }
        // Written to stdout with no line end, then the program exits with 1.
        std::fputs(line.toUtf8().constData(), stdout);
        return 1;
    }

    if (locale.isEmpty())
        parser.showHelp(1);

    Luminorix::Runner runner;
    runner.setLanguage(word);

    // run() is queued until exec() starts the loop; translator and runner stay in this frame until
    // exec() returns.
    QTimer::singleShot(0, &runner, &Luminorix::Runner::run);
    return QCoreApplication::exec();
}
