#include "shownnumber.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace ShownNumber {

QString shown(const QString& value)
{
    // A number, or numbers with "/" between them: an address or a version does not
    // match, and keeps its points.
    static const QRegularExpression numbers(
        QStringLiteral("^\\s*-?\\d+(\\.\\d+)?(\\s*/\\s*-?\\d+(\\.\\d+)?)*\\s*$"));
    if (!numbers.match(value).hasMatch())
        return value;
    // The catalogue's, so that the numbers follow the language of the texts around them.
    const QString separator = QCoreApplication::translate("ShownNumber", ",", "decimal separator");
    QStringList parts = value.split(QLatin1Char('/'));
    for (QString& part : parts)
        part = part.trimmed().replace(QLatin1Char('.'), separator);
    return parts.join(QStringLiteral(" / "));
}

QString withUnit(const QString& value, const QString& unit)
{
    const QString number = shown(value);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

} // namespace ShownNumber
