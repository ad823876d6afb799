/*
 * Keeps a dialog's work against what the service last sent, per named part. read() sets each
 * part's base, changes() compares the form from Work::current with it, and refresh() enables Save,
 * the part saves and the waiting indicator from that. When an administrator session begins or is
 * confirmed, readAllAgain() asks the read parts to fetch again, and read() merges the fresh values
 * with what was typed. Conflicts go to the user, and a refused Save is rerun by accepting the
 * dialog. An application-wide event filter follows each editor of the dialog and keeps Enter from
 * closing it over unsent work.
 */
#include "dialogsession.h"

#include "common/named.h"
#include "link/upssocketcontroller.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

// dialog is checked with isNull() before use; dialogObject is what eventFilter compares with a
// widget's window.
DialogSession::DialogSession(QDialog* dialog, Luminorix::UpsSocketController* controller)
    : QObject(dialog), dialog(dialog), dialogObject(dialog), controller(controller), sessionStamp(controller)
{
    setObjectName(QStringLiteral("dialogSession"));
    if (controller) {
        connect(controller->session(), &Luminorix::AdminSession::begun, this, &DialogSession::sessionBegun);
        connect(controller->session(), &Luminorix::AdminSession::confirmed, this,
                &DialogSession::sessionConfirmed);
        connect(controller->session(), &Luminorix::AdminSession::ended, this, &DialogSession::ended);
    }
    // The filter sees every object of the application; eventFilter keeps only the widgets whose
    // window is this dialog.
    qApp->installEventFilter(this);
}

const SessionStamp& DialogSession::stamp() const
{
    return sessionStamp;
}

void DialogSession::setWork(const Work& work, const QString& part)
{
    // parts[part] creates a new part unread, so Save stays disabled until read() or reset() gives
    // it a base; followAll() hooks the editors already built.
    parts[part].work = work;
    followAll();
    refresh();
}

void DialogSession::read(const Values& values, const QString& part)
{
    const auto it = parts.find(part);
    if (it == parts.end())
        return;
    Part& p = it.value();
    // The first read of a part only sets its base, with nothing to merge.
    if (!p.read) {
        p.read = true;
        p.base = values;
        refresh();
        return;
    }
    // Later reads are dropped unless readAllAgain() marked the part; the mark is cleared as it is
    // taken.
    if (!std::exchange(p.askedAgain, false))
        return;
    merge(p, values);
    // The conflict question waits until the last marked part has answered, so one box covers every
    // part.
    for (const Part& other : qAsConst(parts)) {
        if (other.askedAgain)
            return;
    }
    settleConflicts();
    refresh();
    // With a conflict the user decides, then presses Save again.
    if (std::exchange(saveAgain, false) && conflicts.isEmpty())
        runAgain();
    conflicts.clear();
    conflictTexts.clear();
    emit readAgainDone();
}

void DialogSession::reset(const Values& values, const QString& part)
{
    // Makes the part read with these values as its base and cancels any re-read it still owed.
    Part& p = parts[part];
    p.read = true;
    p.askedAgain = false;
    p.base = values;
    refresh();
}

// Answers a pending re-read with the part's own base; as fresh equals base, merge() finds no
// conflict and keeps what was typed.
void DialogSession::readUnchanged(const QString& part)
{
    const auto it = parts.constFind(part);
    if (it != parts.constEnd())
        read(Values(it->base), part);
}

void DialogSession::markSent(const Values& values, const QString& part)
{
    const auto it = parts.find(part);
    if (it == parts.end())
        return;
    // Sent values become the base and stop counting as changes; keys not sent keep their old base.
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        it->base.insert(value.key(), value.value());
    refresh();
}

bool DialogSession::awaitsRead(const QString& part) const
{
    const auto it = parts.constFind(part);
    return it != parts.constEnd() && it->askedAgain;
}

bool DialogSession::isRead(const QString& part) const
{
    const auto it = parts.constFind(part);
    return it != parts.constEnd() && it->read;
}

DialogSession::Values DialogSession::changes(const QString& part) const
{
    Values changed;
    const auto it = parts.constFind(part);
    // Empty until the part has been read and has a current() to ask.
    if (it == parts.constEnd() || !it->read || !it->work.current)
        return changed;
    const Values now = it->work.current();
    for (auto value = now.constBegin(); value != now.constEnd(); ++value) {
        const auto was = it->base.constFind(value.key());
        // Example: base {port: 25, user: a}, form {port: 587} gives {port: 587, user: ""}.
        if (was == it->base.constEnd() || was.value() != value.value())
            changed.insert(value.key(), value.value());
    }
    // An entry removed is a change too: it goes as an empty text nobody reads as a value.
    for (auto was = it->base.constBegin(); was != it->base.constEnd(); ++was) {
        if (!now.contains(was.key()))
            changed.insert(was.key(), QString());
    }
    return changed;
}

bool DialogSession::hasChanges() const
{
    // After markChanged() the dialog counts as changed even when every part equals its base.
    if (changed)
        return true;
    for (auto it = parts.constBegin(); it != parts.constEnd(); ++it) {
        if (!changes(it.key()).isEmpty())
            return true;
    }
    return false;
}

void DialogSession::merge(Part& part, const Values& fresh)
{
    // Without current() the form is taken to equal the base, so nothing counts as touched.
    const Values mine = part.work.current ? part.work.current() : part.base;
    Values merged = fresh;
    for (auto it = mine.constBegin(); it != mine.constEnd(); ++it) {
        const QString& key = it.key();
        // A key is touched when it is new in the form or differs from the base.
        const bool touched = !part.base.contains(key) || part.base.value(key) != it.value();
        if (!touched)
            continue;
        // Example: base 25, typed 587, service 465 is a conflict; service 587 or 25 is none.
        const bool theirs = part.base.value(key) != fresh.value(key);
        if (theirs && fresh.value(key) != it.value()) {
            const QString name = part.work.label ? part.work.label(key) : key;
            conflicts.append({&part, key});
            const auto shown = [&part, &key](const QString& value) {
                return part.work.valueText ? part.work.valueText(key, value) : value;
            };
            conflictTexts << tr("- %1: w usłudze „%2”, w tym oknie „%3”")
                                 .arg(name, shown(fresh.value(key)), shown(it.value()));
        }
        // Each touched key shows the typed value, conflict or not; settleConflicts() may put the
        // service's value back.
        merged.insert(key, it.value());
    }
    // An entry the user removed stays removed unless the service changed it meanwhile.
    for (auto it = part.base.constBegin(); it != part.base.constEnd(); ++it) {
        // A removed key reappears when the service changed it: fresh then differs from the old
        // base.
        if (!mine.contains(it.key()) && fresh.value(it.key()) == it.value())
            merged.remove(it.key());
    }
    // The base becomes the service's values, so typed values still count as changes against them.
    part.base = fresh;
    if (part.work.show)
        part.work.show(merged);
}

void DialogSession::settleConflicts()
{
    if (conflicts.isEmpty())
        return;
    QMessageBox box(QMessageBox::Question, dialog ? dialog->windowTitle() : QString(),
                    tr("Usługa zmieniła w międzyczasie wartości, które zmieniono też w tym oknie:\n%1\n"
                       "Które wartości zachować?")
                        .arg(conflictTexts.join(QLatin1Char('\n'))),
                    QMessageBox::NoButton, dialog);
    box.setObjectName(QStringLiteral("conflictBox"));
    // Keeping what was typed loses nothing, so it is the default.
    QPushButton* mine =
        named(box.addButton(tr("Zachowaj wpisane"), QMessageBox::AcceptRole), "keepTypedButton");
    QPushButton* theirs =
        named(box.addButton(tr("Przyjmij wartości usługi"), QMessageBox::RejectRole), "takeServiceButton");
    box.setDefaultButton(mine);
    box.setEscapeButton(mine);
    box.exec();
    // Any answer but the service's button, Escape included, keeps the typed values.
    if (box.clickedButton() != theirs)
        return;
    for (Part& part : parts) {
        if (!part.work.current || !part.work.show)
            continue;
        Values now = part.work.current();
        bool any = false;
        for (const auto& conflict : qAsConst(conflicts)) {
            if (conflict.first != &part)
                continue;
            // The base already holds the fresh values here, so this restores the service's value
            // for each conflicting key.
            now.insert(conflict.second, part.base.value(conflict.second));
            any = true;
        }
        if (any)
            part.work.show(now);
    }
}

void DialogSession::setSaveButton(QAbstractButton* button, QWidget* waitingIndicator)
{
    saveButton = button;
    waiting = waitingIndicator;
    // Seeded with the opposite of the current state, so the refresh() below emits saveableChanged
    // once.
    lastSaveable = !saveable();
    refresh();
}

bool DialogSession::saveable() const
{
    for (const Part& part : parts) {
        // Every part must be read and, where it has complete(), complete before anything can be
        // saved.
        if (!part.read || (part.work.complete && !part.work.complete()))
            return false;
    }
    return hasChanges();
}

void DialogSession::addSaveButton(QAbstractButton* button, const QString& part, const QStringList& keys,
                                  const std::function<bool()>& allowed)
{
    partSaves.append({button, part, keys, allowed});
    refresh();
}

bool DialogSession::saveable(const PartSave& save) const
{
    if (save.allowed && !save.allowed())
        return false;
    const auto it = parts.constFind(save.part);
    if (it == parts.constEnd() || !it->read || (it->work.complete && !it->work.complete()))
        return false;
    const Values changed = changes(save.part);
    // Without keys any change in the part enables its button; with keys only a change to one of
    // them does.
    if (save.keys.isEmpty())
        return !changed.isEmpty();
    for (const QString& key : save.keys) {
        if (changed.contains(key))
            return true;
    }
    return false;
}

void DialogSession::refresh()
{
    bool anyUnread = false;
    // The waiting indicator shows while any part is still unread.
    for (const Part& part : qAsConst(parts))
        anyUnread = anyUnread || !part.read;
    if (waiting)
        waiting->setVisible(anyUnread);
    const bool now = saveable();
    if (saveButton)
        saveButton->setEnabled(now);
    for (const PartSave& save : qAsConst(partSaves)) {
        if (save.button)
            save.button->setEnabled(saveable(save));
    }
    // saveableChanged is emitted only when the state flips, not on each refresh.
    if (now != lastSaveable) {
        lastSaveable = now;
        emit saveableChanged(now);
    }
}

bool DialogSession::save(const std::function<void()>& requests, const QString& from)
{
    if (sessionStamp.send(requests, from)) {
        refusedWork = false;
        saveAgain = false;
        return true;
    }
    refusedWork = true;
    // A refusal arms saveAgain only when the stamp reports endedHere(); the re-read that follows
    // then accepts the dialog again.
    saveAgain = sessionStamp.endedHere();
    return false;
}

bool DialogSession::send(const std::function<void()>& requests)
{
    return sessionStamp.send(requests);
}

bool DialogSession::sendAwaited(const std::function<void()>& requests)
{
    return sessionStamp.sendAwaited(requests);
}

void DialogSession::sessionBegun()
{
    // Nothing is re-read unless the stamp's takeUp() succeeds.
    if (!sessionStamp.takeUp())
        return;
    emit takenUp();
    readAllAgain();
}

void DialogSession::sessionConfirmed()
{
    // The service may have changed values while the connection was away.
    if (sessionStamp.isCurrent())
        readAllAgain();
}

void DialogSession::readAllAgain()
{
    bool asked = false;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // Only parts already read that can both ask again and report their form are marked.
        if (it->read && it->work.readAgain && it->work.current) {
            it->askedAgain = true;
            asked = true;
        }
    }
    // Asked only once every part is marked, so a quick answer finds the others still owed.
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (it->askedAgain)
            it->work.readAgain();
    }
    // With no part marked no answer will come, so the pending Save and readAgainDone() run at
    // once.
    if (asked)
        return;
    if (std::exchange(saveAgain, false))
        runAgain();
    emit readAgainDone();
}

void DialogSession::runAgain()
{
    if (!dialog)
        return;
    // After the log-in dialog has closed: the Save runs under the new session.
    QMetaObject::invokeMethod(
        dialog,
        [d = dialog] {
            // The queued call may find the dialog gone or hidden; then nothing runs.
            if (d && d->isVisible())
                d->accept();
        },
        Qt::QueuedConnection);
}

void DialogSession::markChanged()
{
    changed = true;
    refresh();
}

bool DialogSession::mayDiscard()
{
    if (!hasChanges())
        return true;
    const bool ended = !sessionStamp.isCurrent();
    // Changes are dropped without asking only while the stamp's session is current, no Save was
    // refused and any controller's session is confirmed.
    if (!ended && !refusedWork && (!controller || controller->session()->isConfirmed()))
        return true;
    const QString text = ended ? tr("Sesja administratora zakończyła się, a zmiany wprowadzone w tym oknie "
                                    "nie zostały wysłane. Czy na pewno chcesz je porzucić?")
                               : tr("Zmiany wprowadzone w tym oknie nie zostały wysłane. "
                                    "Czy na pewno chcesz je porzucić?");
    // Yes throws the work away: Enter must not.
    return QMessageBox::question(dialog, dialog ? dialog->windowTitle() : QString(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool DialogSession::eventFilter(QObject* watched, QEvent* event)
{
    // Only Polish and KeyPress of widgets are looked at, and Polish is never consumed.
    if ((event->type() != QEvent::Polish && event->type() != QEvent::KeyPress) || dialog.isNull() ||
        !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != dialogObject)
        return false;
    if (event->type() == QEvent::KeyPress)
        return swallowsEnter(widget, static_cast<QKeyEvent*>(event));
    // Editors made after the record began (rows built from a reply) are followed
    // from their first showing.
    follow(widget);
    return false;
}

bool DialogSession::swallowsEnter(QWidget* field, const QKeyEvent* key) const
{
    // Only Return or Enter on the focused widget can be swallowed.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || field != QApplication::focusWidget())
        return false;
    // An item's editor and a button take Enter for themselves.
    const bool plainField = qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
                            qobject_cast<QComboBox*>(field);
    for (QWidget* up = field->parentWidget(); plainField && up; up = up->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(up))
            return false;
    }
    // Enter passes when the field is not a plain one or nothing has changed.
    if (!plainField || !hasChanges())
        return false;
    // The dialog's default button closes it unless it is the Save that sends the work.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // The first visible, enabled default button decides: Enter is swallowed when that button
        // is not Save, and passes when it is.
        if (button->window() == dialog && button->isDefault() && button->isVisible() && button->isEnabled())
            return button != saveButton;
    }
    return false;
}

void DialogSession::follow(QWidget* widget)
{
    // The property marks a followed widget, so repeated Polish events and followAll() never
    // connect it twice.
    if (widget->property("lxFollowed").toBool())
        return;
    widget->setProperty("lxFollowed", true);
    // Every way a value changes, by the user or by code: Save is right at once.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        connect(edit, &QLineEdit::textChanged, this, &DialogSession::refresh);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        connect(button, &QAbstractButton::toggled, this, &DialogSession::refresh);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &DialogSession::refresh);
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &DialogSession::refresh);
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        connect(text, &QTextEdit::textChanged, this, &DialogSession::refresh);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        connect(plain, &QPlainTextEdit::textChanged, this, &DialogSession::refresh);
    else if (auto* tree = qobject_cast<QTreeWidget*>(widget))
        connect(tree, &QTreeWidget::itemChanged, this, &DialogSession::refresh);
    else if (auto* list = qobject_cast<QListWidget*>(widget))
        connect(list, &QListWidget::itemChanged, this, &DialogSession::refresh);
}

void DialogSession::followAll()
{
    if (!dialog)
        return;
    // findChildren reaches every descendant, so editors inside nested layouts and group boxes are
    // followed too.
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        follow(widget);
}
