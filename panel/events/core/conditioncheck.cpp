/*
 * Checks one infix condition, as it is typed, against the keys a device offers. isValid runs its
 * gates in order: ConditionText's nesting and operator limits, a script syntax check, then a scan
 * for arithmetic characters, and only then three word-level passes. Each pass splits the text its
 * own way: into spaced words, at every operator, or at logical and then comparison operators. Each
 * pass strips brackets and outer white space from a piece before judging it. The key set is fixed
 * at construction and is never changed afterwards.
 */
#include "conditioncheck.h"

#include "conditiontext.h"

#include <QRegularExpression>
#include <QScriptEngine>
#include <QScriptSyntaxCheckResult>
#include <QtNumeric>

namespace {

// The longest operator at each place: with "<" or ">" tried first, ">= 80.5"
// left the operand "= 80.5", and a sound comparison showed red.
const QRegularExpression& anyOperator()
{
    static const QRegularExpression re(QStringLiteral("==|<=|>=|!=|&&|\\|\\||<|>"));
    return re;
}

// Splits a condition into its comparisons.
const QRegularExpression& logicalOperator()
{
    static const QRegularExpression re(QStringLiteral("&&|\\|\\|"));
    return re;
}

// Splits one comparison into its two sides, with the two-character operators again tried first.
const QRegularExpression& comparison()
{
    static const QRegularExpression re(QStringLiteral("==|<=|>=|!=|<|>"));
    return re;
}

// Brackets anywhere and white space around go.
QString cleaned(QString word)
{
    // Every run of brackets goes, not only outer ones, so "(state1" and "state1))" both give
    // "state1".
    static const QRegularExpression brackets(QStringLiteral("\\(+|\\)+"));
    static const QRegularExpression outerSpace(QStringLiteral("^\\s+|\\s+$"));
    return word.remove(brackets).remove(outerSpace);
}

bool isValue(const QString& text)
{
    // Case is respected: "on" is not a value and fails as an operand.
    return text == QLatin1String("ON") || text == QLatin1String("OFF");
}

} // namespace

ConditionCheck::ConditionCheck(const QStringList& offeredKeys)
    : keys(offeredKeys.cbegin(), offeredKeys.cend())
{
}

bool ConditionCheck::isStateName(const QString& text) const
{
    return keys.contains(text) && !text.startsWith(QLatin1String("param"));
}

bool ConditionCheck::isParamName(const QString& text) const
{
    return keys.contains(text) && text.startsWith(QLatin1String("param"));
}

bool ConditionCheck::isNumber(const QString& text)
{
    bool ok = false;
    // "inf" and "nan" convert too, but the service reads no such value.
    const double value = text.toDouble(&ok);
    // "1e3" passes as 1000; "inf" converts but is refused by qIsFinite.
    return ok && qIsFinite(value);
}

bool ConditionCheck::isValid(const QString& text) const
{
    // What the parser refuses at save must not show as sound while typed.
    if (!ConditionText::withinLimits(text))
        return false;
    // The text must be one sound script expression, so "state1 == ON)" stops here.
    if (QScriptEngine::checkSyntax(text).state() != QScriptSyntaxCheckResult::Valid)
        return false;
    // Any of these anywhere in the text refuses it, even inside a word; "\n" refuses a text of
    // more than one line.
    static const char* const arithmetic[] = {"+",  "-",  "^", "*", ">>",  "<<",
                                             "++", "--", "/", "%", "===", "\n"};
    for (const char* forbidden : arithmetic) {
        if (text.contains(QLatin1String(forbidden)))
            return false;
    }
    return twoStateItemsOnlyCompareEqual(text) && operandsKnown(text) && comparisonsWellFormed(text);
}

bool ConditionCheck::twoStateItemsOnlyCompareEqual(const QString& text) const
{
    static const QStringList orderOrInequality = {"<", "<=", ">", ">=", "!="};
    // Spacing first makes every operator a word of its own: "state1!=ON" becomes the words
    // "state1", "!=", "ON".
    QStringList words = ConditionText::spaceOperators(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word = cleaned(word);
    for (int i = 0; i < words.size(); ++i) {
        if (!isStateName(words.at(i)))
            continue;
        // A state name with "<", "<=", ">", ">=" or "!=" on either side refuses the text, so
        // "state1 != ON" fails and only "==" is left for it.
        if ((i > 0 && orderOrInequality.contains(words.at(i - 1))) ||
            (i + 1 < words.size() && orderOrInequality.contains(words.at(i + 1))))
            return false;
    }
    return true;
}

bool ConditionCheck::operandsKnown(const QString& text) const
{
    // "state1 == ON && param2 > 5" splits into "state1 ", " ON ", " param2 " and " 5"; an empty
    // piece, as in "== ON", is none of the four kinds and fails.
    for (const QString& word : text.split(anyOperator())) {
        const QString operand = cleaned(word);
        if (!isStateName(operand) && !isValue(operand) && !isNumber(operand) && !isParamName(operand))
            return false;
    }
    return true;
}

bool ConditionCheck::comparisonsWellFormed(const QString& text) const
{
    for (const QString& clause : text.split(logicalOperator())) {
        const QStringList parts = clause.split(comparison());
        // A clause with no comparison ("state1") gives one part, and a chained one ("a == b == c")
        // gives three; both are refused.
        if (parts.size() != 2)
            return false;
        const QString left = cleaned(parts.at(0));
        const QString right = cleaned(parts.at(1));
        // So "param1 == ON" and "state1 == 5" are refused even though each operand is known.
        const bool fits = (isStateName(left) && isValue(right)) || (isStateName(right) && isValue(left)) ||
                          (isParamName(left) && isNumber(right)) || (isParamName(right) && isNumber(left));
        if (!fits)
            return false;
    }
    return true;
}
