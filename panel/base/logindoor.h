#pragma once

#include <QObject>

// Where a dialog whose session ended asks for the log-in. The main window
// listens and opens its log-in box; no dialog calls the window, nor knows it.
// One for the program: the dialogs reach it without being handed it.
class LogInDoor : public QObject
{
    Q_OBJECT

public:
    static LogInDoor* instance();

    // Someone listens: only then is the log-in offered.
    bool isOpen() const;
    // Asks for the log-in once the event being handled (the box's click) is over,
    // so that the box has closed before the log-in box opens.
    void knock();

signals:
    void logInRequested();

private:
    LogInDoor() = default;
};
