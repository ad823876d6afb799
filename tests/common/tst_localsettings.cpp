/*
 * Exercises LocalSettings against the real settings file under the generic configuration location.
 * It covers what a first start writes, how an existing file is read, and how setters and save
 * reach the disk. init wipes the program's settings folder before every case, so each case starts
 * as an account that never ran the program. Cases that need an obstacle build it on top of that.
 * Most cases create the LocalSettings object in its own block, so it is destroyed before the file
 * is inspected. Setter and check lambdas travel through the data table as std::function values
 * registered as metatypes.
 */
#include "common/localsettings.h"
#include "tests/support/lxtestcore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <unistd.h>

namespace {

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString settingsFolder()
{
    // The folder holding the settings file; filePath is expected to be this folder plus the file
    // name.
    return configHome() + QStringLiteral("/Luminorix");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so callers can compare contents
    // without a separate existence check.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Creates the parent folders first, so the helper can place a file in a folder that init has
    // just removed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

#ifdef Q_OS_WIN
// The platform value a first start is expected to record on this build target.
const char expectedPlatform[] = "Windows";
#else
const char expectedPlatform[] = "x86-64-deb";
#endif

} // namespace

using SettingsSetter = std::function<void(LocalSettings&)>;
using SettingsCheck = std::function<bool(const LocalSettings&)>;
// Registering the two std::function aliases lets them serve as QTest data columns and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(SettingsSetter)
Q_DECLARE_METATYPE(SettingsCheck)

class TestLocalSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each case starts from an account that has never run the program.
        QFile::remove(settingsFolder());
        // QFile::remove above clears a plain file left where the folder belongs by the
        // file-as-folder case. removeRecursively only deletes directories, so both calls are
        // needed.
        QDir(settingsFolder()).removeRecursively();
        QVERIFY(!QFileInfo::exists(settingsFolder()));
    }

    void pathIsInTheGenericConfigFolder()
    {
        QCOMPARE(LocalSettings::filePath(), configHome() + QStringLiteral("/Luminorix/orvendesk.ini"));
        // Ties the location to XDG_CONFIG_HOME, so the folder that init deletes lies under
        // whatever that variable names for this run.
        QVERIFY(configHome().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    }

    // The defaults are checked twice: through the getters while the object lives, and in the file
    // after the object is gone.
    void firstStartWritesDefaults()
    {
        {
            LocalSettings settings;
            QCOMPARE(settings.serverAddress(), QStringLiteral("localhost"));
            QCOMPARE(settings.language(), QStringLiteral("english"));
            QCOMPARE(settings.platform(), QString::fromLatin1(expectedPlatform));
            QVERIFY(settings.checkUpdates());
            QVERIFY(!settings.dontShowAddUpsPrompt());
            QVERIFY(!settings.sortingUpsList());
            QVERIFY(!settings.sortingUpsListReversed());
        }
        QVERIFY(QFileInfo(settingsFolder()).isDir());
        // A byte-for-byte comparison. The file holds only the [General] group with four keys in
        // this order, and the three flags that default to false are not written.
        QCOMPARE(readFile(LocalSettings::filePath()),
                 QByteArray("[General]\nserver_address=localhost\nlanguage=english\nplatform=") +
                     expectedPlatform + "\ncheck_updates=true\n");
    }

    // Without a configuration folder at all the defaults must still reach the disk.
    void missingConfigHomeIsCreated()
    {
        // Removes the whole configuration home, not just the program's folder, so every level of
        // the path has to be created again.
        QDir(configHome()).removeRecursively();
        {
            LocalSettings settings;
            QCOMPARE(settings.serverAddress(), QStringLiteral("localhost"));
        }
        QVERIFY(QFileInfo(LocalSettings::filePath()).isFile());
    }

    // Missing keys fall back to the getters' defaults: empty text, check_updates true and the
    // other three flags false. Booleans are read from 0 and 1 as well as from false and true. Only
    // the [General] group counts, so check_updates=false under [Other] leaves the value true.
    void existingFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("serverAddress");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("checkUpdates");
        QTest::addColumn<bool>("dontShowPrompt");
        QTest::addColumn<bool>("sorting");
        QTest::addColumn<bool>("reversed");

        QTest::newRow("without check_updates")
            << QByteArray("[General]\nserver_address=10.1.2.3\nlanguage=polish\n") << "10.1.2.3"
            << "polish" << true << false << false << false;
        QTest::newRow("without server_address")
            << QByteArray("[General]\nlanguage=english\ncheck_updates=true\n") << QString() << "english"
            << true << false << false << false;
        QTest::newRow("check_updates false") << QByteArray("[General]\ncheck_updates=false\n") << QString()
                                             << QString() << false << false << false << false;
        QTest::newRow("flags as numbers")
            << QByteArray("[General]\ncheck_updates=0\ndont_show_addups_prompt=1\nsorting_ups_list=1\n"
                          "sorting_ups_list_reversed=0\n")
            << QString() << QString() << false << true << true << false;
        QTest::newRow("flags as words")
            << QByteArray("[General]\ndont_show_addups_prompt=true\nsorting_ups_list=false\n"
                          "sorting_ups_list_reversed=true\n")
            << QString() << QString() << true << true << false << true;
        QTest::newRow("empty file") << QByteArray() << QString() << QString() << true << false << false
                                    << false;
        QTest::newRow("keys in another group")
            << QByteArray("[Other]\nserver_address=far\ncheck_updates=false\n") << QString() << QString()
            << true << false << false << false;
    }

    // An existing file is read as it stands; first-start values are not added.
    void existingFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, serverAddress);
        QFETCH(QString, language);
        QFETCH(bool, checkUpdates);
        QFETCH(bool, dontShowPrompt);
        QFETCH(bool, sorting);
        QFETCH(bool, reversed);
        writeFile(LocalSettings::filePath(), content);
        {
            LocalSettings settings;
            QCOMPARE(settings.serverAddress(), serverAddress);
            QCOMPARE(settings.language(), language);
            // No row has a platform key and the object fills none in, so first-start values are
            // written only when there was no file.
            QVERIFY(settings.platform().isEmpty());
            QCOMPARE(settings.checkUpdates(), checkUpdates);
            QCOMPARE(settings.dontShowAddUpsPrompt(), dontShowPrompt);
            QCOMPARE(settings.sortingUpsList(), sorting);
            QCOMPARE(settings.sortingUpsListReversed(), reversed);
        }
        // The file must come back unchanged, so opening and destroying the object rewrites
        // nothing, not even an empty file.
        QCOMPARE(readFile(LocalSettings::filePath()), content);
    }

    void directoryAtThePath()
    {
        // mkpath turns the file's own path into a directory, so the settings can be neither read
        // nor written there.
        QVERIFY(QDir().mkpath(LocalSettings::filePath()));
        {
            LocalSettings settings;
            QVERIFY(settings.serverAddress().isEmpty());
            QVERIFY(settings.language().isEmpty());
            QVERIFY(settings.platform().isEmpty());
            QVERIFY(settings.checkUpdates());
            QVERIFY(!settings.dontShowAddUpsPrompt());
            QVERIFY(!settings.sortingUpsList());
            QVERIFY(!settings.sortingUpsListReversed());
            // Handed over all the same; nothing to see and nothing may break.
            settings.setServerAddress(QStringLiteral("elsewhere"));
        }
        QVERIFY(QFileInfo(LocalSettings::filePath()).isDir());
        // The setter's value must not have produced any file inside that directory.
        QVERIFY(QDir(LocalSettings::filePath()).isEmpty());
    }

    // A write that fails is told, not lost without a word.
    void saveTellsAFailedWrite_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a writable file") << QString() << true;
        QTest::newRow("a directory at the path") << "directory" << false;
        QTest::newRow("a file where its folder belongs") << "file as folder" << false;
        QTest::newRow("a read-only file") << "read-only" << false;
    }

    // Each obstacle is built after init has emptied the folder. The first row has no obstacle and
    // shows that save returns true when the write succeeds.
    void saveTellsAFailedWrite()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, saved);
        if (obstacle == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(LocalSettings::filePath()));
        } else if (obstacle == QLatin1String("file as folder")) {
            writeFile(settingsFolder(), "not a folder\n");
        } else if (obstacle == QLatin1String("read-only")) {
            // Permission bits do not stop the superuser, so the read-only row could not fail when
            // run as root.
            if (::geteuid() == 0)
                QSKIP("the superuser writes a read-only file all the same");
            writeFile(LocalSettings::filePath(), "[General]\nserver_address=localhost\n");
            QVERIFY(QFile::setPermissions(LocalSettings::filePath(), QFileDevice::ReadOwner));
            // The folder also loses its write bit, so the file can be neither changed in place nor
            // replaced by a new file in that folder.
            QVERIFY(QFile::setPermissions(settingsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        {
            LocalSettings settings;
            settings.setServerAddress(QStringLiteral("10.9.8.7"));
            QCOMPARE(settings.save(), saved);
        }
        // Gives the folder its write bit back before reading, and before the next init, which
        // cannot delete entries from a folder that lacks it.
        QFile::setPermissions(settingsFolder(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The new address is on disk exactly when save returned true.
        QCOMPARE(readFile(LocalSettings::filePath()).contains("server_address=10.9.8.7"), saved);
        // The unsaved-changes message names the file in the platform's native form, and it does so
        // in every row, whether or not the write failed.
        QVERIFY(LocalSettings::unsavedText().contains(QDir::toNativeSeparators(LocalSettings::filePath())));
    }

    // Each row pairs a setter, a check run on a fresh object and the line the setter must leave in
    // the file. Booleans are written as true and false, not as numbers.
    void settersPersist_data()
    {
        QTest::addColumn<SettingsSetter>("set");
        QTest::addColumn<SettingsCheck>("check");
        QTest::addColumn<QByteArray>("line");

        QTest::newRow("server address") << SettingsSetter([](LocalSettings& s) {
            s.setServerAddress(QStringLiteral("192.168.0.7"));
        }) << SettingsCheck([](const LocalSettings& s) {
            return s.serverAddress() == QLatin1String("192.168.0.7");
        }) << QByteArray("server_address=192.168.0.7");
        QTest::newRow("check updates off")
            << SettingsSetter([](LocalSettings& s) { s.setCheckUpdates(false); })
            << SettingsCheck([](const LocalSettings& s) { return !s.checkUpdates(); })
            << QByteArray("check_updates=false");
        QTest::newRow("add-UPS prompt")
            << SettingsSetter([](LocalSettings& s) { s.setDontShowAddUpsPrompt(true); })
            << SettingsCheck([](const LocalSettings& s) { return s.dontShowAddUpsPrompt(); })
            << QByteArray("dont_show_addups_prompt=true");
        QTest::newRow("sorting") << SettingsSetter([](LocalSettings& s) { s.setSortingUpsList(true); })
                                 << SettingsCheck([](const LocalSettings& s) { return s.sortingUpsList(); })
                                 << QByteArray("sorting_ups_list=true");
        QTest::newRow("sorting reversed")
            << SettingsSetter([](LocalSettings& s) { s.setSortingUpsListReversed(true); })
            << SettingsCheck([](const LocalSettings& s) { return s.sortingUpsListReversed(); })
            << QByteArray("sorting_ups_list_reversed=true");
    }

    void settersPersist()
    {
        QFETCH(SettingsSetter, set);
        QFETCH(SettingsCheck, check);
        QFETCH(QByteArray, line);
        {
            // The writer is destroyed at the end of this block without any save call, and the line
            // must already be in the file by then.
            LocalSettings writer;
            set(writer);
        }
        const QByteArray file = readFile(LocalSettings::filePath());
        QVERIFY2(file.contains(line), file.constData());
        // A second object reads the value back from disk, not from the first object's memory.
        LocalSettings reader;
        QVERIFY(check(reader));
        // The other first-start values survive the write.
        QCOMPARE(reader.language(), QStringLiteral("english"));
        QCOMPARE(reader.platform(), QString::fromLatin1(expectedPlatform));
    }
};

LX_TEST_GUILESS_MAIN(TestLocalSettings)
#include "tst_localsettings.moc"
