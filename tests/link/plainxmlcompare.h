#pragma once

#include "common/currentdevicestatus.h"
#include "link/plainxmlreader.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

// The plain reader held against QXmlStreamReader, for the tests of the readers
// built on it: tokens, records and maps as comparable text, and the documents
// and mutations they are tried on.
namespace PlainXmlCompare {
// The tokens up to the end, and whether the end came without an error.
QStringList streamTokens(const QString& xml, bool* clean);
// The plain reader's tokens, attributes looked up by the names `reference` saw.
QStringList plainTokens(Luminorix::PlainXmlReader& r, const QStringList& reference);
// The tokens through the accessors that read a document loaded either way.
QStringList stringTokens(Luminorix::PlainXmlReader& r);
QString statusText(const QVector<Luminorix::Utils::currentDeviceStatus>& list);
QString mapText(const QMap<QString, QString>& map);
// What the device state, configuration and status list readers make of the
// document: through QXmlStreamReader, and through the plain reader
// ("<refused>" when it is not plain).
QString streamResults(const QString& xml);
QString plainResults(const QString& xml);
// The parameter maps a reader loaded either way reads; "<refused>" when not plain.
QString parameterResults(const QString& document);
QString parameterResults(const QByteArray& document);
// The bytes reader against the text reader on the text the link makes of the
// same bytes: the same verdict and tokens and, with `maps`, the same maps.
void compareBytesWithText(const QByteArray& utf8, bool maps = true);
// Plain documents of every shape the readers meet.
QStringList corpus();
// Single changes that keep or break the plain form in many ways.
QString mutate(const QString& xml, quint32& seed);
} // namespace PlainXmlCompare
