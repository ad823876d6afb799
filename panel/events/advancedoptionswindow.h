#pragma once

#include "common/event.h"
#include "common/ups.h"
#include "panel/events/core/conditioncheck.h"

#include <QDialog>
#include <QMap>
#include <QRect>
#include <QStringList>
#include <QVector>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QTextEdit;
class Ui_AdvancedOptionsWindow;

// Names a user-defined event of an advanced model and writes its start and end
// conditions in the infix language, with the device's items, the values and
// the operators as pickers and a live check of each condition. A successful
// save leaves [name, start postfix, end postfix] in eventDefinition(). It talks
// to no service: the event editor hands it what it needs and reads the result.
class AdvancedOptionsWindow : public QDialog
{
    Q_OBJECT

public:
    // `definition` is empty, [name] or [name, start postfix, end postfix];
    // `events` are the caller's events, read for the duplicate-name check only.
    AdvancedOptionsWindow(const Luminorix::Utils::Ups& device, const QStringList& definition,
                          const QVector<Event>* events, QWidget* parent = nullptr);
    ~AdvancedOptionsWindow() override;

    // True disables "Zapisz jako nowy", false disables "Zapisz".
    void disableSaveButton(bool saveAsNew);
    QStringList eventDefinition() const;
    // [name, start postfix, end postfix] from what is in the dialog, or empty
    // when a condition does not parse.
    QStringList buildEventDefinition() const;

    bool isStateName(const QString& text) const;
    bool isParamName(const QString& text) const;

    static QString spaceOperators(const QString& infix);
    static QString postfixToInfix(const QString& postfix, const QStringList& operators);

public slots:
    // An item activated (a double click, Enter) goes into its list's condition.
    void listItemDoubleClicked(QListWidgetItem* item);
    void expressionChanged();
    void accept() override;

private slots:
    void filterInTextChanged(const QString& arg);
    void filterOutTextChanged(const QString& arg);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool readDescription();
    void fillItems(QListWidget* list, const QString& pattern);
    void fitStateLists();
    static void nameLists(const QGroupBox* condition, QListWidget* items, QListWidget* operatorList,
                          QListWidget* valueList);
    int stateListMissing();
    void widenForStates(int sides);
    void placeForm(const QSize& size);
    QString nameRefusal(const QString& name) const;

    Ui_AdvancedOptionsWindow* ui;
    QStringList eventParts;
    Luminorix::Utils::Ups ups;
    QString openingName;
    QMap<QString, QString> texts;
    QStringList values;
    QStringList operators;
    QStringList offeredKeys;
    const QVector<Event>* events;
    ConditionCheck check;
    // The form as drawn: the conditions, the logo and the buttons placed by hand.
    const QSize drawnSize{936, 532};
    QRect drawnConditions;
    QPoint drawnLogo;
    QPoint drawnButtons;
};
