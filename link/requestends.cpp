/*
 * Decides, from a status or from a whole report, whether a repeatedly answered mail test has
 * ended.
 */
#include "requestends.h"

#include "replyparsers.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace Luminorix {

namespace RequestEnds {

bool smtpTestEnds(int status)
{
    return status != kSmtpTesting;
}

bool smtpReportEnds(const QByteArray& plain)
{
    QXmlStreamReader reader(plain);
    // A reply with no start element counts as ended, so nothing stays open on it.
    if (!reader.readNextStartElement())
        return true;
    int status = 0;
    QStringList messages;
    parseSmtpTestStatus(reader, status, messages);
    return smtpTestEnds(status);
}

} // namespace RequestEnds

} // namespace Luminorix
