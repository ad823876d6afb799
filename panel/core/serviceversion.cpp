/*
 * An empty report never counts as a difference; any other report is compared case-insensitively.
 */
#include "serviceversion.h"

#include "programversion.h"

bool serviceVersionDiffers(const QString& reported)
{
    return !reported.isEmpty() && reported.compare(QLatin1String(programVersion), Qt::CaseInsensitive) != 0;
}
