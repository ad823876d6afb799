/*
 * Turns the Windows messages sent at logoff or shutdown into a desktop-exit answer and, when that
 * answer ends the program, has the main window reappear and quit.
 */
#include "nativeeventfilter.h"

#ifdef Q_OS_WIN
#include "desktopexit.h"
#include "luminorixwindow.h"

#include <windows.h>

bool NativeEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    // Other event types carry other structures; only this one is a MSG.
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    DesktopExitMessage kind = DesktopExitMessage::Other;
    if (msg->message == WM_QUERYENDSESSION)
        kind = DesktopExitMessage::QueryExit;
    else if (msg->message == WM_ENDSESSION)
        kind = DesktopExitMessage::Exit;
    const DesktopExitAnswer answer = answerDesktopExit(kind);
    if (answer.endsProgram && window)
        window->exitWithDesktop();
    if (answer.answered && result)
        *result = answer.result;
    // False in every case, so Qt still handles the message; the answer reaches Windows only
    // through *result.
    return false;
}
#endif
