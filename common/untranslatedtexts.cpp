/*
 * Builds texts that stay untranslated by filling fixed shapes that have %1 and %2 slots, and
 * recognises such texts again. isOne first compares a text with the fixed heading. It then strips
 * an optional managing mark and matches what is left against a regular expression built from each
 * shape, with numeric ids in place of the slots.
 */
#include "untranslatedtexts.h"

#include <QRegularExpression>
#include <QVector>

namespace UntranslatedTexts {

namespace {

// Each shape is written once: the builders fill it, isOne() reads it back.
const char unnamedHostShape[] = "<HOST ID: %1>";
const char unnamedHostOfTypeShape[] = "<HOST TYPE: %1 ID: %2>";
const char unnamedVmShape[] = "<VM ID: %1>";
const char unnamedVmOfHostShape[] = "<HOST ID: %1 - VM ID: %2>";
const char unnamedActionShape[] = "<Action ID %1>";
const char invalidVmShape[] = "<INVALID VM ID: HOST ID: %1 - VM ID: %2>";
const char unknownVmShape[] = "<UNKNOWN VM: HOST ID: %1 - VM ID: %2>";
const char managingMark[] = "[MANAGER] ";

// arg fills the lowest-numbered slot; the one-slot shapes have only %1.
QString filled(const char* shape, const QString& id)
{
    return QString::fromLatin1(shape).arg(id);
}

// One .arg for both: an id never meets a chain.
QString filled(const char* shape, const QString& first, const QString& second)
{
    return QString::fromLatin1(shape).arg(first, second);
}

// A shape with its ids as the service numbers them.
QRegularExpression read(const char* shape)
{
    // Splits the shape at each %n slot, escapes the fixed pieces and joins them with an optional
    // minus and digits; anchoredPattern demands a whole-text match. Example: the action shape
    // becomes "<Action ID " then -?\d+ then ">", so "<Action ID 12>" matches and "<Action ID x>"
    // does not.
    const QStringList fixed = QString::fromLatin1(shape).split(QRegularExpression(QStringLiteral("%\\d")));
    QStringList parts;
    for (const QString& part : fixed)
        parts << QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral("-?\\d+"))));
}

bool isPlaceholder(const QString& shown)
{
    // Function-local static: the seven expressions are built once, on the first call, and C++
    // makes that initialisation thread-safe.
    static const QVector<QRegularExpression> shapes = {read(unnamedHostShape),   read(unnamedHostOfTypeShape),
                                                       read(unnamedVmShape),     read(unnamedVmOfHostShape),
                                                       read(unnamedActionShape), read(invalidVmShape),
                                                       read(unknownVmShape)};
    for (const QRegularExpression& shape : shapes) {
        if (shape.match(shown).hasMatch())
            return true;
    }
    return false;
}

} // namespace

QString computersHeading()
{
    return QStringLiteral("Komputery dostępne w systemie Luminorix");
}

QString unnamedHost(const QString& hostId)
{
    return filled(unnamedHostShape, hostId);
}

QString unnamedHostOfType(const QString& hostType, const QString& hostId)
{
    return filled(unnamedHostOfTypeShape, hostType, hostId);
}

QString unnamedVm(const QString& vmId)
{
    return filled(unnamedVmShape, vmId);
}

QString unnamedVmOfHost(const QString& hostId, const QString& vmId)
{
    return filled(unnamedVmOfHostShape, hostId, vmId);
}

QString unnamedAction(const QString& actionId)
{
    return filled(unnamedActionShape, actionId);
}

QString invalidVm(const QString& hostId, const QString& vmId)
{
    return filled(invalidVmShape, hostId, vmId);
}

QString unknownVm(const QString& hostId, const QString& vmId)
{
    return filled(unknownVmShape, hostId, vmId);
}

QString managingVm(const QString& vmName)
{
    return QLatin1String(managingMark) + vmName;
}

bool isOne(const QString& shown)
{
    if (shown == computersHeading())
        return true;
    const QLatin1String mark(managingMark);
    // mark.size() is the mark's Latin-1 length, which for this ASCII mark equals its length in
    // QString characters, so mid cuts exactly after the mark.
    return isPlaceholder(shown.startsWith(mark) ? shown.mid(mark.size()) : shown);
}

} // namespace UntranslatedTexts
