/*
 * Shows service texts in editors, possibly shortened by ShownText::bounded, and gives the full
 * text back later. show stores two dynamic properties on the editor: the full text, and the text
 * the editor read back. of returns the full text while the editor still holds exactly that shown
 * text, and otherwise returns the user's edit. An editor whose text was cut is made read-only.
 */
#include "receivedtext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

namespace ReceivedText {

namespace {
// What the editor was given and what it showed of it, kept with the editor.
const char* const kReceived = "lxReceivedText";
const char* const kShown = "lxShownText";

void keep(QWidget* edit, const QString& received, const QString& shown)
{
    edit->setProperty(kReceived, received);
    edit->setProperty(kShown, shown);
}

QString given(const QWidget* edit, const QString& now)
{
    const QVariant shown = edit->property(kShown);
    // Example: a long text stored in shortened form comes back in full while it is untouched. Once
    // the user types, or for an editor that show never filled, the current text is returned.
    return shown.isValid() && shown.toString() == now ? edit->property(kReceived).toString() : now;
}
} // namespace

template <typename Edit, typename Set, typename Get>
void showIn(Edit* edit, const QString& text, const ShownText::Limits& limits, Set set, Get get)
{
    bool cut = false;
    const QString shown = ShownText::bounded(text, limits, &cut);
    keep(edit, text, shown);
    // Set before the text, because setting a line edit's text emits textChanged, and tipWhole's
    // handler reads the read-only state at that moment.
    edit->setReadOnly(cut);
    set(edit, shown);
    // As the editor reads it back.
    edit->setProperty(kShown, get(edit));
}

void show(QPlainTextEdit* edit, const QString& text, const ShownText::Limits& limits)
{
    showIn(
        edit, text, limits, [](QPlainTextEdit* e, const QString& t) { e->setPlainText(t); },
        [](const QPlainTextEdit* e) { return e->toPlainText(); });
}

void show(QTextEdit* edit, const QString& text)
{
    showIn(
        edit, text, ShownText::editor, [](QTextEdit* e, const QString& t) { e->setPlainText(t); },
        [](const QTextEdit* e) { return e->toPlainText(); });
}

void show(QLineEdit* edit, const QString& text)
{
    showIn(
        edit, text, ShownText::line, [](QLineEdit* e, const QString& t) { e->setText(t); },
        [](const QLineEdit* e) { return e->text(); });
}

QString of(const QPlainTextEdit* edit)
{
    return given(edit, edit->toPlainText());
}

QString of(const QTextEdit* edit)
{
    return given(edit, edit->toPlainText());
}

QString of(const QLineEdit* edit)
{
    return given(edit, edit->text());
}

void tipWhole(QLineEdit* edit)
{
    // Only a read-only line edit gets its text as a tooltip; an editable one has its tooltip
    // cleared.
    const auto tip = [edit] { edit->setToolTip(edit->isReadOnly() ? edit->text() : QString()); };
    QObject::connect(edit, &QLineEdit::textChanged, edit, tip);
    tip();
}

void append(QTextEdit* view, const QString& text)
{
    // As plain text: the service's texts are never markup.
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is started only after existing content, so the first appended text has no empty
    // line above it.
    if (!view->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(ShownText::bounded(text, ShownText::editor));
}

} // namespace ReceivedText
