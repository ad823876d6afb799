#include "devicemessagesview.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// Each at 4.5:1 or more on the window's grey: the alarms' dark orange at 4.9:1,
// the notices' and "none"'s grey at 6.1:1.
const QColor alarmColour(0x8F, 0x5C, 0x00);
const QColor noticeColour(0x59, 0x59, 0x5B);
} // namespace

DeviceMessagesView::DeviceMessagesView(QWidget* parent) : QPlainTextEdit(parent)
{
    viewport()->setAutoFillBackground(false);
    viewport()->setStyleSheet(QStringLiteral("color: rgb(220,20,20)"));
}

void DeviceMessagesView::showMessages(const DeviceStateTexts& texts)
{
    setVisible(true);
    if (!texts.hasMessages) {
        shownCodes.clear();
        // The pane is left alone while it already says so.
        if (showsNone)
            return;
        draw({{DeviceStateTexts::noMessagesText(), noticeColour}});
        showsNone = true;
        return;
    }
    if (texts.messageCodes == shownCodes)
        return;

    const DeviceStateTexts::Messages messages = DeviceStateTexts::messageTexts(texts.messageCodes);
    QVector<Line> lines;
    for (const QString& text : messages.plain)
        lines.append({text, QColor()});
    for (const QString& text : messages.alarms)
        lines.append({text, alarmColour});
    for (const QString& text : messages.notices)
        lines.append({text, noticeColour});
    draw(lines);
    shownCodes = texts.messageCodes;
    showsNone = false;
}

// Every line gets its whole format here: clearing keeps the format at the cursor,
// so a line drawn without one would take the colour of what the pane held before.
void DeviceMessagesView::draw(const QVector<Line>& lines)
{
    clear();
    QTextCursor cursor(document());
    for (int i = 0; i < lines.size(); ++i) {
        QTextCharFormat format;
        if (lines.at(i).colour.isValid())
            format.setForeground(lines.at(i).colour);
        if (i == 0) {
            cursor.setBlockFormat(QTextBlockFormat());
            cursor.setBlockCharFormat(format);
        } else {
            cursor.insertBlock(QTextBlockFormat(), format);
        }
        cursor.insertText(lines.at(i).text, format);
    }
    setCurrentCharFormat(QTextCharFormat());
    showFirstLine();
}

// The pane opens at its top, wherever the user left the last list.
void DeviceMessagesView::showFirstLine()
{
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
