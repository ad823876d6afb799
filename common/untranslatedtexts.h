#pragma once

#include <QStringList>

// Texts the windows show as they are in every language: they name the system and
// are kept out of the catalogue on purpose. One list, so that whatever tells the
// program's own texts from values the service sent knows these too; a new one is
// added here.
namespace UntranslatedTexts {

// The heading of the computers of the network configuration's tree.
QString computersHeading();

// Every one of them.
QStringList all();

} // namespace UntranslatedTexts
