/*
 * Reads an old config.ini and hands its parts to the converter. The constructor loads the bytes
 * and records in damageLine why a file cannot be read, is damaged or holds a key that cannot be
 * read back. It fills a CaselessSettings either in one pass or through QSettings. The read
 * functions look values up, mostly by entering a section and leaving it before any nested read.
 * Passwords are deciphered with fixed keys: a failure keeps the stored text and notes a warning,
 * while a bad count notes an error. Groups, ungrouped computers and events sit in heap containers
 * that this object owns and refills on each call.
 */
#include "oldconfiguration.h"

#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "initext.h"
#include "keyrecord.h"
#include "writtenini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <algorithm>

namespace {

const QString defaultComputerPassword = QStringLiteral("Quillmarberon");

// An empty text is not decimal, and neither are "+3", "-1" or " 3".
bool isDecimal(const QString& text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Plain text of a stored password, or false when it does not decipher under the key.
bool decipher(quint64 key, const QString& stored, QString* plain)
{
    SimpleCrypt crypt(key);
    *plain = crypt.decryptToText(stored);
    // Success is judged by the cipher's error state, not by whether the text came out empty.
    return crypt.lastError() == SimpleCrypt::ErrorNoError;
}

} // namespace

OldConfiguration::OldConfiguration(const QString& filePath) : path(filePath)
{
    const QString shownPath = QDir::toNativeSeparators(filePath);
    QFile file(filePath);
    // On a read failure ini stays empty and damageLine says why.
    if (!file.open(QIODevice::ReadOnly)) {
        damageLine = QCoreApplication::translate("OldConfiguration", "Nie można odczytać pliku %1: %2")
                         .arg(shownPath, file.errorString());
        return;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        damageLine = QCoreApplication::translate("OldConfiguration", "Nie można odczytać pliku %1: %2")
                         .arg(shownPath, file.errorString());
        return;
    }
    file.close();
    // The body runs only when firstDamagedLine() gives a nonzero line number.
    if (const int line = Converter::IniText::firstDamagedLine(bytes)) {
        damageLine =
            QCoreApplication::translate(
                "OldConfiguration", "Plik %1 jest uszkodzony (wiersz %2) i nie zostanie przekonwertowany.")
                .arg(shownPath, QString::number(line));
        return;
    }
    // A null codec leaves the library's default in place.
    textCodec = Converter::IniText::codecFor(bytes);
    // One pass over the bytes settles a plain file; the library reads any other.
    if (Converter::CaselessSettings::fromBytes(bytes, textCodec, &ini))
        return;
    QSettings settings(filePath, QSettings::IniFormat);
    if (textCodec)
        settings.setIniCodec(textCodec);
    // The library lists a key with an empty part ("%2F" or "\\" for a slash at
    // either end) but cannot read it back: neither could the service.
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        if (!Converter::KeyRecord::isPlainKey(key)) {
            damageLine = QCoreApplication::translate(
                             "OldConfiguration", "Plik %1 zawiera klucz „%2”, którego nie można odczytać, i "
                                                 "nie zostanie przekonwertowany.")
                             .arg(shownPath, key);
            return;
        }
    }
    // The copy is made even when the library reports an error; damageLine then marks the file as
    // damaged.
    ini = Converter::CaselessSettings(settings);
    if (settings.status() != QSettings::NoError)
        damageLine = QCoreApplication::translate("OldConfiguration",
                                                 "Plik %1 jest uszkodzony i nie zostanie przekonwertowany.")
                         .arg(shownPath);
}

OldConfiguration::~OldConfiguration()
{
    // Pointers returned by readEvents(), readGroups() and readUngroupedComputers() point into
    // these containers and are invalid after this.
    delete events;
    delete groups;
    delete ungrouped;
}

QString OldConfiguration::version() const
{
    const QVariant value = ini.value(QStringLiteral("version"));
    // A text with a comma reads as a list; join it so that it cannot pass for a missing key.
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool OldConfiguration::runAtBoot() const
{
    // A missing key means the program does not run at boot.
    return ini.value(QStringLiteral("run_at_boot"), false).toBool();
}

QString OldConfiguration::workMode() const
{
    return ini.value(QStringLiteral("work_mode"), QStringLiteral("luminorix")).toString();
}

OldDeviceConfig OldConfiguration::readDevice() const
{
    OldDeviceConfig device;
    device.ups_model = ini.value(QStringLiteral("device/ups_model"), QStringLiteral("Unknown")).toString();
    device.com_port = ini.value(QStringLiteral("communication/com_port")).toString();
    device.agent_ip = ini.value(QStringLiteral("communication/agent_ip")).toString();
    device.read_community = ini.value(QStringLiteral("communication/read_community")).toString();
    device.write_community = ini.value(QStringLiteral("communication/write_community")).toString();
    return device;
}

OldSmtpConfig OldConfiguration::readSmtp()
{
    OldSmtpConfig smtp;
    // While inside this one group, keys are looked up in the smtp section directly, without
    // building full keys.
    ini.beginGroup(QStringLiteral("smtp"));
    smtp.server = ini.value(QStringLiteral("server")).toString();
    smtp.user = ini.value(QStringLiteral("user")).toString();
    smtp.pass = ini.value(QStringLiteral("pass")).toString();
    smtp.sender_address = ini.value(QStringLiteral("sender_address")).toString();
    ini.endGroup();
    // An empty password is kept empty and not deciphered.
    if (!smtp.pass.isEmpty()) {
        QString plain;
        if (decipher(smtpPasswordCipherKey(), smtp.pass, &plain)) {
            smtp.pass = plain;
        } else {
            // The stored cipher text stays as the password, marked by the flag, and the warning is
            // noted once.
            smtp.passIsCipherText = true;
            const QString warning = QCoreApplication::translate(
                "OldConfiguration",
                "Ostrzeżenie: nie można odszyfrować hasła SMTP; hasło przeniesiono bez zmian.");
            note(&warningLines, warning);
        }
    }
    return smtp;
}

OldComputer OldConfiguration::readComputer(int number)
{
    OldComputer computer;
    computer.number = number;
    // CaselessSettings lowers the group name, so "Computer.3" finds a section spelled
    // "computer.3".
    ini.beginGroup(QStringLiteral("Computer.%1").arg(number));
    computer.name = ini.value(QStringLiteral("name")).toString();
    computer.address = ini.value(QStringLiteral("address")).toString();
    // A missing password reads as the default, which is kept as it is without deciphering.
    const QString stored = ini.value(QStringLiteral("password"), defaultComputerPassword).toString();
    computer.ip = ini.value(QStringLiteral("ip")).toString();
    computer.id = ini.value(QStringLiteral("id")).toString();
    computer.status = ini.value(QStringLiteral("status")).toString();
    ini.endGroup();

    // An empty stored value stays an empty password, as for the SMTP account.
    if (stored == defaultComputerPassword || stored.isEmpty()) {
        computer.password = stored;
    } else if (!decipher(computerPasswordCipherKey(), stored, &computer.password)) {
        computer.password = stored;
        computer.passwordIsCipherText = true;
        const QString warning =
            QCoreApplication::translate(
                "OldConfiguration", "Ostrzeżenie: nie można odszyfrować hasła komputera %1 (Computer.%2); "
                                    "hasło przeniesiono bez zmian.")
                .arg(computer.name, QString::number(number));
        note(&warningLines, warning);
    }
    return computer;
}

void OldConfiguration::note(QStringList* list, const QString& line)
{
    // A computer that several groups list is read once per listing; say it once.
    if (!list->contains(line))
        list->append(line);
}

qlonglong OldConfiguration::readCount(const QString& key)
{
    if (!ini.contains(key))
        return 0;
    // Spaces around the number are allowed, so " 12 " counts 12. A missing key counts 0 with no
    // error, and a negative count is clamped to 0.
    const QString text = ini.value(key).toString();
    bool ok = false;
    const qlonglong count = text.trimmed().toLongLong(&ok);
    // The error is noted once per key and text, and the count reads 0, so a loop bounded by it
    // runs no times.
    if (!ok) {
        const QString error =
            QCoreApplication::translate("OldConfiguration",
                                        "Plik %1 zawiera uszkodzoną wartość %2: „%3”; plik nie zostanie "
                                        "przekonwertowany.")
                .arg(QDir::toNativeSeparators(path), key.toLower(), text);
        note(&errorLines, error);
        return 0;
    }
    return qMax<qlonglong>(count, 0);
}

QList<int> OldConfiguration::listedComputers(const QString& key) const
{
    QList<int> numbers;
    // A list such as "1, 2, x" gives 1 and 2. Duplicates stay, so a computer listed twice is read
    // twice.
    const QStringList items = ini.value(key).toStringList();
    for (const QString& item : items) {
        const QString text = item.trimmed();
        bool ok = false;
        const int number = text.toInt(&ok);
        // An empty or signed item would otherwise make computer 0 a member.
        if (ok && isDecimal(text))
            numbers.append(number);
    }
    return numbers;
}

QList<OldGroup>* OldConfiguration::readGroups()
{
    if (!groups)
        groups = new QList<OldGroup>;
    groups->clear();
    // Every group of a real file has a section, so the file's size bounds the loop.
    const int count =
        int(qMin<qlonglong>(readCount(QStringLiteral("Groups/groups_count")), ini.sectionCount()));
    for (int i = 0; i < count; ++i) {
        OldGroup group;
        group.number = i;
        ini.beginGroup(QStringLiteral("group.%1").arg(i));
        group.name = ini.value(QStringLiteral("name")).toString();
        const QList<int> listed = listedComputers(QStringLiteral("computers.0"));
        // The group is left before readComputer() enters its own; if the groups were nested,
        // look-ups would go to "group.0/computer.3/...", which no key has.
        ini.endGroup();
        // Each listed computer is read afresh, so a computer in two groups appears in both.
        for (const int number : listed)
            group.computers.append(readComputer(number));
        groups->append(group);
    }
    return groups;
}

OldGroup* OldConfiguration::readUngroupedComputers()
{
    if (!ungrouped)
        ungrouped = new OldGroup;
    ungrouped->computers.clear();
    const int sections = ini.sectionCount();
    // "groups" and "Groups" name the same key here, as do "Computers.0" and "computers.0" below.
    const int groupCount = int(qMin<qlonglong>(readCount(QStringLiteral("groups/groups_count")), sections));
    QSet<int> listed;
    for (int i = 0; i < groupCount; ++i) {
        ini.beginGroup(QStringLiteral("group.%1").arg(i));
        const QList<int> numbers = listedComputers(QStringLiteral("Computers.0"));
        ini.endGroup();
        for (const int number : numbers)
            listed.insert(number);
    }
    const int total = int(qMin<qlonglong>(readCount(QStringLiteral("Computers/computers_count")), sections));
    // Computers numbered 0 to total - 1 that no group lists; a listed number is left out here even
    // if it is total or above.
    for (int number = 0; number < total; ++number) {
        if (!listed.contains(number))
            ungrouped->computers.append(readComputer(number));
    }
    return ungrouped;
}

QMap<int, OldEvent>* OldConfiguration::readEvents()
{
    if (!events)
        events = new QMap<int, OldEvent>;
    events->clear();
    // The count only bounds which event sections are taken.
    const qlonglong count = readCount(QStringLiteral("events/events_count"));

    // Only sections that exist: a missing one would read as eventNumber 0 and
    // overwrite event 0 with "Unknown" and no owner.
    QList<int> indices;
    const QString prefix = QStringLiteral("event.");
    // Section names come back in lower case, so the lower-case prefix matches any spelling in the
    // file.
    const QList<QString> sections = ini.sectionNames();
    for (const QString& section : sections) {
        if (!section.startsWith(prefix))
            continue;
        const QString digits = section.mid(prefix.size());
        bool ok = false;
        const int index = digits.toInt(&ok);
        // The number must read back as the same digits: "event.01" and "event.+1" are skipped, as
        // is any index at or above count.
        if (ok && index >= 0 && index < count && QString::number(index) == digits)
            indices.append(index);
    }
    // Sorted so that, among sections with the same eventNumber, the one with the highest index
    // sets the event's texts last.
    std::sort(indices.begin(), indices.end());

    for (const int index : qAsConst(indices)) {
        ini.beginGroup(QStringLiteral("event.%1").arg(index));
        // A missing or non-numeric eventNumber reads as 0; only a negative one skips the section.
        const int number = ini.intValue(QStringLiteral("eventNumber"));
        if (number >= 0) {
            // Sections with the same eventNumber merge into one event: each adds its own action,
            // and an action that repeats reuses its slot.
            OldEvent& event = (*events)[number];
            event.event = ini.value(QStringLiteral("event"), QStringLiteral("Unknown")).toString();
            const QString action = ini.value(QStringLiteral("action"), QStringLiteral("Unknown")).toString();
            Converter::Action* slot = nullptr;
            if (action == QLatin1String("message")) {
                if (!event.message)
                    event.message.reset(new Converter::MessageAction);
                slot = event.message.data();
            } else if (action == QLatin1String("sysCommand")) {
                if (!event.sysCommand)
                    event.sysCommand.reset(new Converter::SysCommandAction);
                slot = event.sysCommand.data();
            } else if (action == QLatin1String("sendMail")) {
                if (!event.sendMail)
                    event.sendMail.reset(new Converter::SendMailAction);
                slot = event.sendMail.data();
            } else if (action == QLatin1String("powerOff")) {
                if (!event.powerOff)
                    event.powerOff.reset(new Converter::PowerOffAction);
                slot = event.powerOff.data();
            }
            // An unknown action loads nothing; load() reads its keys from the group that is still
            // entered.
            if (slot)
                slot->load(ini);
            event.parent_type = ini.value(QStringLiteral("parent_type")).toString();
            event.id = ini.intValue(QStringLiteral("id"));
            event.eventNumber = number;
        }
        // The group is left for every index, whether or not its section was used.
        ini.endGroup();
    }
    return events;
}
