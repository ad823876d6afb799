#pragma once

#include "sessionstamp.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QDialog;
class QEvent;
class QKeyEvent;
namespace Luminorix {
class UpsSocketController;
}

// The one record of an administrator dialog's work: the values it read from the
// service, what the user made of them, and the session they are sent in.
//
// A change is a value that differs from the one read (a list entry is a value of
// its own); clicks, focus, a nested dialog cancelled or a value put back are none.
// Save is off until the values are read and while nothing differs. A refused Save
// (the session held or ended, no connection) leaves the dialog open with what was
// typed. Once the session is confirmed again or taken up by a log-in on the same
// host, the dialog reads the service's values again and the user's changes are put
// on top of them: untouched values become the service's, a value both changed is
// a conflict the user decides. A Save refused for an ended session then runs again.
// A child of its dialog; it follows the controller's session itself, so no opener
// wires the log-in or the log-out.
class DialogSession : public QObject
{
    Q_OBJECT

public:
    using Values = QMap<QString, QString>;

    // What a dialog hands the record about its form. Keys are the dialog's own,
    // ideally the service's names; values are compared as text.
    struct Work
    {
        // The form's values now.
        std::function<Values()> current;
        // Puts values into the form: the user's changes on the service's newer values.
        std::function<void(const Values&)> show;
        // Asks the service for the values again; the answer comes back through read().
        std::function<void()> readAgain;
        // How the user knows a key in a conflict; by default the key itself.
        std::function<QString(const QString&)> label;
        // How the user reads a key's value in a conflict; by default the value itself.
        std::function<QString(const QString& key, const QString& value)> valueText;
        // Whether the form holds what may go out now (required fields filled,
        // nothing half-edited, the service free); by default it does. A change
        // to it shows on Save after refresh().
        std::function<bool()> complete;
    };

    DialogSession(QDialog* dialog, Luminorix::UpsSocketController* controller);

    const SessionStamp& stamp() const;

    // The dialog's form, or one part of it (a tab, a list) under its own name;
    // each part is read, compared and read again on its own.
    void setWork(const Work& work, const QString& part = QString());
    // The service's values as the dialog filled the part from them. The first
    // are what changes are measured against; those answering readAgain() are
    // merged with the user's changes; any other is left to the dialog.
    void read(const Values& values, const QString& part = QString());
    // The values the dialog was handed anew (another record to edit): changes are
    // measured from them, nothing is merged.
    void reset(const Values& values, const QString& part = QString());
    // Answers readAgain() for a part with nothing on the service to read again
    // (a new entry): changes stay measured from what it was read or reset with.
    void readUnchanged(const QString& part = QString());
    // Values a Save of the part's own sent: they are no unsent work any more, and
    // changes are measured from them until the service's answer is read.
    void markSent(const Values& values, const QString& part = QString());
    bool isRead(const QString& part = QString()) const;
    // The part was asked again and its answer is still to come to read().
    bool awaitsRead(const QString& part = QString()) const;
    bool hasChanges() const;
    // The values the user changed, by part and key, as the form holds them.
    Values changes(const QString& part = QString()) const;

    // Turned on only while there is something to save: every part read, a value
    // changed, every part complete. `waiting` shows while the values are still
    // to be read.
    void setSaveButton(QAbstractButton* button, QWidget* waiting = nullptr);
    // A Save of its own for some keys of a part (all of them when none are
    // named), as a tab's field or editor has: on only while the form's own
    // rules allow it and those values differ from the ones read.
    void addSaveButton(QAbstractButton* button, const QString& part, const QStringList& keys = {},
                       const std::function<bool()>& allowed = {});
    // Updates Save after the form changed in a way no editor shows (a list
    // edited through buttons); every editor's change does it by itself.
    void refresh();

    // The dialog's Save: as SessionStamp::send. Refused, the dialog keeps its
    // work; refused for an ended session, its accept() runs again once a log-in
    // takes the session up and the values are merged without a conflict.
    bool save(const std::function<void()>& requests, const QString& from = QString());
    // Any other change: refused, nothing runs again by itself.
    bool send(const std::function<void()>& requests);
    // Requests whose answer the dialog awaits itself.
    bool sendAwaited(const std::function<void()>& requests);

    // A change of a dialog that has no values to compare (nested work it cannot
    // read back). Prefer setWork().
    void markChanged();
    // For the dialog's reject(): whether it may close. With changes that cannot
    // go out now (the session ended or held, a Save refused), only when the user
    // says so; No is the default.
    bool mayDiscard();

signals:
    // The session the dialog works in ended.
    void ended();
    // A later session on the same host took over the dialog's.
    void takenUp();
    // Save is possible or not any more.
    void saveableChanged(bool saveable);
    // After a log-in or a reconnect every part has been read again and merged,
    // and the user has chosen wherever both sides changed a value.
    void readAgainDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PartSave
    {
        QPointer<QAbstractButton> button;
        QString part;
        QStringList keys;
        std::function<bool()> allowed;
    };

    struct Part
    {
        Work work;
        Values base;
        bool read = false;
        bool askedAgain = false;
    };

    void sessionBegun();
    void sessionConfirmed();
    void readAllAgain();
    void merge(Part& part, const Values& fresh);
    void settleConflicts();
    void runAgain();
    bool saveable() const;
    bool saveable(const PartSave& save) const;
    void follow(QWidget* widget);
    // Enter in a field that would press a default button closing the dialog
    // with work not sent.
    bool swallowsEnter(QWidget* field, const QKeyEvent* key) const;
    void followAll();

    QPointer<QDialog> dialog;
    // The same dialog, only ever compared: the application's events still reach the
    // filter while the dialog is being destroyed, when it is no longer a QDialog.
    const QObject* const dialogObject;
    Luminorix::UpsSocketController* const controller;
    SessionStamp sessionStamp;
    QMap<QString, Part> parts;
    QPointer<QAbstractButton> saveButton;
    QPointer<QWidget> waiting;
    QList<PartSave> partSaves;
    // Values both sides changed, found by the merge; the user's are kept until decided.
    QList<QPair<Part*, QString>> conflicts;
    QStringList conflictTexts;
    bool changed = false;
    bool refusedWork = false;
    bool saveAgain = false;
    bool lastSaveable = false;
};
