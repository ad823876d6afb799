/*
 * Classifies model identifiers by fixed name patterns. Each function works alone, with no shared
 * state, and the only reuse is usesKiloUnits calling the three-phase test. The way a name is
 * matched differs from one function to the next: exact equality, a prefix of the lower-cased name,
 * or a substring search with or without letter case.
 */
#include "upsmodelrules.h"

#include <initializer_list>

bool isVirtualDeviceModel(const QString& modelName)
{
    return modelName == QLatin1String("Virtual_Device");
}

// "In any case" means on the lower-cased name, not a case-folding compare: the
// two differ for a few letters outside ASCII.
bool isThreePhaseModel(const QString& modelName)
{
    const QString lower = modelName.toLower();
    // Example: "HARRIER33_USB" lowers to "harrier33_usb" and matches; "Harrier3" does not.
    return lower.startsWith(QLatin1String("harrier33")) || lower.startsWith(QLatin1String("virtual_device"));
}

bool usesKiloUnits(const QString& modelName)
{
    // Example: "Falcon_USB" is not three-phase, but its lowered name starts with "falcon", so it
    // uses kilo units.
    return isThreePhaseModel(modelName) || modelName.toLower().startsWith(QLatin1String("falcon"));
}

bool isGeneratorSetModel(const QString& modelName)
{
    return modelName.contains(QLatin1String("Ibis"));
}

bool isHarrier33Model(const QString& modelName)
{
    return modelName.toLower().startsWith(QLatin1String("harrier33"));
}

bool allowsUpsConfiguration(const QString& modelName)
{
    // The whole lowered name is compared, so only that exact text is refused; a name that merely
    // contains it passes.
    return modelName.toLower() != QLatin1String("harrier (rs232)");
}

namespace {
// Returns at the first part found, and an empty list gives false. Each part is read as Latin-1
// text.
bool containsAnyIgnoringCase(const QString& modelName, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (modelName.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
} // namespace

bool titlesConfigurationAsGeneratorSet(const QString& modelName)
{
    return modelName.contains(QLatin1String("Ibis"), Qt::CaseInsensitive);
}

bool warnsBeforeShortBatteryTest(const QString& modelName)
{
    return containsAnyIgnoringCase(modelName, {"plover", "kitelcd", "wreniipro"});
}

bool asksBeforeEmergencyPowerOff(const QString& modelName)
{
    return containsAnyIgnoringCase(
        modelName, {"harrier33", "harrierrt", "falcon", "condor", "Harrier_Dual31", "HarrierRTPlus6_10"});
}

bool asksBeforeBatteryWearReset(const QString& modelName)
{
    return containsAnyIgnoringCase(modelName, {"ospreyrt", "kitelcd"});
}

bool checksNetworkCardSettings(const QString& modelName)
{
    return containsAnyIgnoringCase(modelName, {"ospreyrt"});
}

bool missingTemperatureIsModelLimit(const QString& modelName)
{
    // Example: "Harrier_USB" gives true and "ospreyrt_snmp" gives false.
    return !modelName.contains(QLatin1String("OspreyRt"), Qt::CaseInsensitive);
}

bool missingNameplateIsModelLimit(const QString& modelName)
{
    return !modelName.contains(QLatin1String("Harrier_Dual31_SNMP"), Qt::CaseInsensitive);
}

QString devicePictureName(const QString& modelName)
{
    QString name = modelName;
    // remove() deletes every occurrence and keeps letter case. "Harrier33_SNMP" becomes
    // "harrier33", while "Harrier33_snmp" keeps its "_snmp" and becomes "harrier33_snmp".
    name.remove(QStringLiteral("_RS232"));
    name.remove(QStringLiteral("_SNMP"));
    name.remove(QStringLiteral("_USB"));
    return name.toLower();
}
