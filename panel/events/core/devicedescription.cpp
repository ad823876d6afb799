/*
 * Maps a UPS model name to one compiled-in XML description file and reads the item keys that file
 * offers. fileNameForModel applies lower-cased prefix and substring rules first, then the
 * case-sensitive table in order, and otherwise uses the model name itself; resourcePath wraps the
 * result in the resource directory. read opens that path and streams the XML element by element.
 * isAdvancedEventModel is a separate lower-cased test of the name that read does not consult. The
 * status of a read tells how far reading got.
 */
#include "devicedescription.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

struct FileRow
{
    // Matched with startsWith, case respected; a longer prefix must come before a shorter one it
    // begins with, as "HarrierRT_6_10" before "HarrierRT_" and "OspreyRT_XL_SNMP" before
    // "OspreyRT_XL" before "OspreyRT".
    const char* prefix;
    const char* fileName;
};

// Tested in order, case respected; the first three rows come before, ignoring case.
const FileRow exactRows[] = {
    {"HarrierRT_SNMP", "HarrierRT_SNMP"},
    {"HarrierRT_6_10_SNMP", "HarrierRT_SNMP"},
    {"HarrierRT_6_10", "HarrierRT_6_10"},
    {"HarrierRT_", "HarrierRT"},
    {"OspreyRT_XL_SNMP", "OspreyRT_SNMP"},
    {"OspreyRT_SNMP", "OspreyRT_SNMP"},
    {"OspreyRT_XL", "OspreyRT_XL"},
    {"OspreyRT", "OspreyRT"},
    {"KitePro_Avr", "KitePro_Avr"},
    {"Wren_Avr", "Wren_Avr"},
    {"Harrier_Dual31_SNMP", "Harrier_Dual31_SNMP"},
    {"HARRIER_RT_PLUS_SNMP", "Harrier_RT_Plus_SNMP"},
    {"HARRIER_RT_PLUS", "Harrier_RT_Plus"},
    {"Osprey_HID", "Osprey_HID"},
    {"HarrierRTPlus6_10_RS232", "HarrierRTPlus6_10_RS232"},
    {"HarrierRTPlus6_10_USB", "HarrierRTPlus6_10_USB"},
    {"HarrierRTPlus6_10_SNMP", "HarrierRTPlus6_10_SNMP"},
    {"Harrier_MULTI_10k_20k_RS232", "Harrier_MULTI_10k_20k_RS232"},
    {"Harrier_MULTI_10k_20k_SNMP", "Harrier_MULTI_10k_20k_SNMP"},
    {"Harrier_DARK_RS232", "Harrier_DARK_RS232"},
    {"Harrier_DARK_SNMP", "Harrier_DARK_SNMP"},
    {"Harrier_RT_PRO_1k_3k_USB", "Harrier_RT_PRO_1k_3k_USB"},
    {"Harrier_RT_PRO_1k_3k_SNMP", "Harrier_RT_PRO_1k_3k_SNMP"},
    {"Harrier_RT_PRO_1k_3k_RS232", "Harrier_RT_PRO_1k_3k_RS232"},
};

// Elements with other names are passed over, but the reader still walks into their children, so
// items may sit at any depth.
bool isItem(const QStringRef& name)
{
    return name.startsWith(QLatin1String("state")) || name.startsWith(QLatin1String("message")) ||
           name.startsWith(QLatin1String("alarm")) || name.startsWith(QLatin1String("param"));
}

} // namespace

QString DeviceDescription::fileNameForModel(const QString& modelName)
{
    // "Ignoring case" is taken on the lower-cased name, as the catalogue's rules do.
    const QString lower = modelName.toLower();
    if (lower.startsWith(QLatin1String("harrier33")))
        return QStringLiteral("Harrier33");
    // "falcon" must open the name, while "condor" may stand anywhere in it: "MyCondor" also gives
    // "Falcon".
    if (lower.startsWith(QLatin1String("falcon")) || lower.contains(QLatin1String("condor")))
        return QStringLiteral("Falcon");
    for (const FileRow& row : exactRows) {
        // "HarrierRT_6_10_USB" misses the first two rows and meets "HarrierRT_6_10"; the
        // lower-case "harrierrt_6_10_usb" meets no row.
        if (modelName.startsWith(QLatin1String(row.prefix)))
            return QLatin1String(row.fileName);
    }
    // An unmatched name is the file name as it stands, e.g. "Ibis" gives ":/data/data/Ibis.xml";
    // when no such file exists, read reports MissingFile.
    return modelName;
}

QString DeviceDescription::resourcePath(const QString& modelName)
{
    return QStringLiteral(":/data/data/") + fileNameForModel(modelName) + QStringLiteral(".xml");
}

bool DeviceDescription::isAdvancedEventModel(const QString& modelName)
{
    // Prefixes are tested only at the start of the lower-cased name, parts anywhere in it.
    static const char* const prefixes[] = {"harrier33", "harrierrt", "falcon", "virtual", "ospreyrt"};
    static const char* const parts[] = {"condor",
                                        "ibis",
                                        "kitepro_avr",
                                        "wren_avr",
                                        "harrier_dual31",
                                        "harrier_rt_plus",
                                        "osprey_hid",
                                        "harrierrtplus6_10",
                                        "harrier_multi_10k_20k",
                                        "harrier_dark",
                                        "harrier_rt_pro_1k_3k"};
    const QString lower = modelName.toLower();
    for (const char* prefix : prefixes) {
        if (lower.startsWith(QLatin1String(prefix)))
            return true;
    }
    for (const char* part : parts) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

DeviceDescription DeviceDescription::read(const Luminorix::Utils::Ups& device, const QString& language)
{
    DeviceDescription description;
    description.path = resourcePath(device.model_name);
    const QFileInfo info(description.path);
    // Existence is tested before opening, so a missing resource is told apart from one that cannot
    // be opened.
    if (!info.exists() || !info.isFile()) {
        description.status = MissingFile;
        return description;
    }
    QFile file(description.path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        description.status = UnreadableFile;
        return description;
    }

    // Only exactly "polish" selects "pl"; "Polish" or an empty string gives "en".
    const QLatin1String textAttribute(language == QLatin1String("polish") ? "pl" : "en");
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !isItem(xml.name()))
            continue;
        const QString key = xml.name().toString();
        bool parallelOnly = false;
        bool compensationOnly = false;
        // The text is stored before the capability filter, so excluded items keep theirs; a key
        // met twice has its later text replace the earlier one in the map, and is appended to
        // offeredKeys twice.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == textAttribute)
                description.texts.insert(key, attribute.value().toString());
            else if (attribute.name() == QLatin1String("parallel_ready"))
                parallelOnly = true;
            else if (attribute.name() == QLatin1String("compensation_ready"))
                compensationOnly = true;
        }
        // Only the presence of these attributes counts, not their value: parallel_ready="false"
        // still marks the item as parallel-only.
        if ((parallelOnly && !device.parallel_unit) || (compensationOnly && !device.power_compensation))
            continue;
        description.offeredKeys.append(key);
    }
    // A malformed or truncated file ends the loop with an error, and the keys read before that
    // point are kept.
    description.status = xml.hasError() ? XmlError : Read;
    return description;
}
