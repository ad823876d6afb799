#pragma once

#include <QString>

// Numbers the service sends as text ("50.0", "230 / 230 / 230", "45/50/47"), as a
// window shows them: with the decimal separator of the language of its texts (a
// comma in Polish, the source) and one way for the phases of a value, " / "
// between them. For showing only: what goes back to the service or into a file
// keeps the text as it came. No widgets.
namespace ShownNumber {

// `value` shown; a text that is no number, or a few of them, is left as it came.
QString shown(const QString& value);
// The value shown and its unit, one space between them ("50,0 Hz"); no unit, no space.
QString withUnit(const QString& value, const QString& unit);

} // namespace ShownNumber
