#include "devicemessagesview.h"

#include <QScrollBar>
#include <QTextCursor>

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
        clear();
        appendHtml(DeviceStateTexts::noMessagesHtml());
        showsNone = true;
        showFirstLine();
        return;
    }
    if (texts.messageCodes == shownCodes)
        return;

    const DeviceStateTexts::Messages messages = DeviceStateTexts::messageTexts(texts.messageCodes);
    setPlainText(messages.plain);
    appendHtml(messages.alarmHtml);
    appendHtml(messages.noticeHtml);
    shownCodes = texts.messageCodes;
    showsNone = false;
    showFirstLine();
}

// Appending follows the end, and the alarms come first: the pane opens at its top.
void DeviceMessagesView::showFirstLine()
{
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
