#pragma once

#include "caselesssettings.h"
#include "olddeviceconfig.h"
#include "oldevent.h"
#include "oldgroup.h"
#include "oldsmtpconfig.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QTextCodec;

// The service's configuration file as found. Reads only: the file is never
// moved, changed or written back.
class OldConfiguration
{
public:
    explicit OldConfiguration(const QString& filePath);
    OldConfiguration(const OldConfiguration&) = delete;
    OldConfiguration& operator=(const OldConfiguration&) = delete;
    ~OldConfiguration();

    // Empty when the file was read as a settings file; otherwise one line on why not.
    QString damage() const { return damageLine; }
    QString filePath() const { return path; }
    // The bytes as found, for the backup and for the layouts converted in place.
    QByteArray contents() const { return bytes; }
    QTextCodec* codec() const { return textCodec; }

    QString version() const;
    bool runAtBoot() const;
    QString workMode() const;
    OldDeviceConfig readDevice() const;
    OldSmtpConfig readSmtp();
    OldComputer readComputer(int number);

    // Each read refills the same object and returns it; the reader owns it.
    QList<OldGroup>* readGroups();
    OldGroup* readUngroupedComputers();
    // Events by their eventNumber.
    QMap<int, OldEvent>* readEvents();

    // Passwords carried over as cipher text because they did not decipher.
    QStringList warnings() const { return warningLines; }
    // Counts whose text is not a number; converting would silently drop what they count.
    QStringList errors() const { return errorLines; }

private:
    qlonglong readCount(const QString& key);
    QList<int> listedComputers(const QString& key) const;
    static void note(QStringList* list, const QString& line);

    Converter::CaselessSettings ini;
    QMap<int, OldEvent>* events = nullptr;
    QList<OldGroup>* groups = nullptr;
    OldGroup* ungrouped = nullptr;
    QString path;
    QByteArray bytes;
    QTextCodec* textCodec = nullptr;
    QString damageLine;
    QStringList warningLines;
    QStringList errorLines;
};
