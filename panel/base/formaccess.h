#pragma once

#include <QObject>
#include <QString>
#include <initializer_list>

class QKeyEvent;
class QLabel;
class QWidget;

// Makes every window of the application work from the keyboard alone and tells a
// screen reader what each control is; installed on the application by the
// program's start, so that each form, drawn or built in code, gets it as it is
// first shown:
// - a label is linked to the field beside it (its buddy, or the field's
//   accessible name where the field sits inside a widget of its own);
// - a button that shows a picture alone is named by its tip, and buttons of one
//   text acting each on its row by the row's label, fields of one label each in
//   its section by the section's heading; a view without a label by the title
//   it stands under;
// - tables and lists are left on Tab, text areas change focus on Tab, and a
//   label of one link (a logo) is one stop, whose Enter or Space opens it;
// - a dialog opens with the focus on its first field;
// - Enter presses only the button a dialog opened with as its default (the
//   button box's accept button or a default of its own), never one that became
//   default by having had the focus, such as Cancel or Close; and in a window of
//   fields only once the user typed or clicked in one, so that it never sends
//   back what the service sent.
class FormAccess : public QObject
{
    Q_OBJECT

public:
    explicit FormAccess(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Gives `window`'s first enabled field (in Tab order) the focus, unless a field
    // has it already. A dialog that builds its fields when the service answers
    // calls it then.
    static void focusFirstField(QWidget* window);
    // A field the user fills in or chooses in (not a push button or a label).
    static bool isField(const QWidget* widget);
    // The label's text as a screen reader reads it: no mnemonic, no markup.
    static QString spokenText(const QLabel* label);
    static QString spokenText(QString text);
    // Links `label` to the field beside it in its layout (or placed beside it by
    // hand); a label already linked, or one with no field beside it, is left.
    static void linkLabel(QLabel* label);
    // A field the user must mend says why to a screen reader (its colour says it to
    // the eye); an empty `why` takes that back.
    static void markInvalid(QWidget* field, const QString& why);
    // Tab goes through `widgets` in this order (a widget of several parts whole):
    // for a form whose parts were made in code after its designed ones.
    static void setTabOrder(std::initializer_list<QWidget*> widgets);

private:
    static void nameIconButton(QWidget* widget);
    // The link of a label that holds one, reachable from the keyboard.
    static QString onlyLink(const QLabel* label);
    static void namePictureLink(QLabel* label);
    static void nameRowButtons(QWidget* window);
    static void nameRowFields(QWidget* window);
    static void nameViews(QWidget* window);
    void windowShown(QWidget* window);
    static bool stepsAsOneLink(QWidget* widget, const QKeyEvent* press);
    static void noteWork(QWidget* widget);
    bool enterSurprises(QWidget* dialog) const;
};
