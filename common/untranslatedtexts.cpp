#include "untranslatedtexts.h"

namespace UntranslatedTexts {

QString computersHeading()
{
    return QStringLiteral("Komputery dostępne w systemie Luminorix");
}

QStringList all()
{
    return {computersHeading()};
}

} // namespace UntranslatedTexts
