#include "desktopexit.h"

#include "luminorixwindow.h"

DesktopExitAnswer answerDesktopExit(DesktopExitMessage message, LuminorixWindow* window)
{
    DesktopExitAnswer answer;
    switch (message) {
    case DesktopExitMessage::QueryExit:
        if (window) {
            window->showMinimized();
            window->show();
            window->activateWindow();
            window->raise();
            window->reallyClose();
        }
        answer.answered = true;
        answer.result = 1;
        break;
    case DesktopExitMessage::Exit:
        answer.answered = true;
        answer.result = 1;
        break;
    case DesktopExitMessage::Other:
        break;
    }
    return answer;
}
