/*
 * Builds one catalogue row, keeping the identifier, the upper-cased model name and the interface;
 * the caption leaves out the interface only for the virtual device.
 */
#include "upsmodelentry.h"

#include "upsmodelcatalogue.h"

UpsModelEntry::UpsModelEntry(const QString& identifier, const QString& modelName,
                             const QString& interfaceName)
    : storedName(identifier), upperName(modelName.toUpper()), interfaceText(interfaceName)
{
    if (isVirtualDeviceModel(identifier))
        caption = modelName;
    else
        caption = modelName + QLatin1String(" (") + interfaceName + QLatin1Char(')');
}
