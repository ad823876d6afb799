/*
 * Answers a desktop exit message: QueryExit and Exit are both answered with result 1, only
 * QueryExit also ends the program, and Other is left unanswered.
 */
#include "desktopexit.h"

DesktopExitAnswer answerDesktopExit(DesktopExitMessage message)
{
    DesktopExitAnswer answer;
    switch (message) {
    case DesktopExitMessage::QueryExit:
        answer.answered = true;
        answer.result = 1;
        answer.endsProgram = true;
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
