#pragma once

// What the desktop asks of the program when it goes away (the system shuts down
// or the user logs off), whatever the platform says it with (a Windows message,
// the desktop's request to save data, a termination signal).
enum class DesktopExitMessage
{
    QueryExit, // may the desktop exit?
    Exit,      // it exits now
    Other
};

struct DesktopExitAnswer
{
    bool answered = false;    // false: leave the platform's result as it is
    long result = 0;          // 1: the desktop may exit
    bool endsProgram = false; // the window's owner brings it back on screen and ends the program
};

// The panel never holds the desktop up: asked whether it may exit, it says yes
// and ends. What the window does about it is the window's, which its owner asks of it.
DesktopExitAnswer answerDesktopExit(DesktopExitMessage message);
