#pragma once

class QWidget;

// An editor opened or closed in place by a button that turns itself off: Qt
// passes the focus on to the next control in line, another button ("Zapisz"
// when opening), where the next Enter would press it. The focus goes where the
// user works next instead, and only when it was within the editor's part of
// the window: a change made from elsewhere leaves it alone.
class FocusHandOver
{
public:
    // Taken before the change.
    explicit FocusHandOver(const QWidget* scope);
    // After it: `next`, or the first control Tab reaches from it that can take
    // the focus, takes it if `scope` held it before.
    void to(QWidget* next) const;

private:
    bool held = false;
};
