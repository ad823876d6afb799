#include "advancedoptionswindow.h"

#include "common/localsettings.h"
#include "common/widgets/messagebox.h"
#include "common/widgets/receivedtext.h"
#include "panel/base/screenfit.h"
#include "panel/events/core/conditiontext.h"
#include "panel/events/core/devicedescription.h"
#include "ui_advancedoptionswindow.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QRegExp>
#include <QScrollBar>

namespace {

// The families whose description files hold numeric parameters.
bool offersOrderComparisons(const QString& modelName)
{
    static const char* const families[] = {"ospreyrt",
                                           "kitepro_avr",
                                           "harrier33",
                                           "wren_avr",
                                           "harrier_rt_plus",
                                           "harrierrtplus6_10",
                                           "harrier_multi_10k_20k",
                                           "harrier_dark",
                                           "harrier_rt_pro_1k_3k"};
    const QString lower = modelName.toLower();
    for (const char* family : families) {
        if (lower.contains(QLatin1String(family)))
            return true;
    }
    return false;
}

} // namespace

AdvancedOptionsWindow::AdvancedOptionsWindow(const Luminorix::Utils::Ups& device,
                                             const QStringList& definition, const QVector<Event>* events,
                                             QWidget* parent)
    : QDialog(parent), ui(new Ui_AdvancedOptionsWindow), eventParts(definition), ups(device), events(events),
      check(QStringList())
{
    ui->setupUi(this);
    setWindowTitle(tr("Definiowanie zdarzenia"));
    setFixedSize(drawnSize);
    drawnConditions = ui->groupBox_3->geometry();
    drawnLogo = ui->logoLabel->pos();
    drawnButtons = ui->buttonsWidget->pos();
    // The pickers under a condition show no caption, and a screen reader would
    // read all three, and the condition above them, by the group's title.
    nameLists(ui->groupBox, ui->eventStatesListIn, ui->operatorListIn, ui->statesListIn);
    nameLists(ui->groupBox_2, ui->eventStatesListOut, ui->operatorListOut, ui->statesListOut);

    values = QStringList{QStringLiteral("ON"), QStringLiteral("OFF")};
    operators = QStringList{QStringLiteral("==")};
    if (offersOrderComparisons(ups.model_name)) {
        operators << QStringLiteral("!=") << QStringLiteral("<") << QStringLiteral("<=")
                  << QStringLiteral(">") << QStringLiteral(">=");
    }
    operators << QStringLiteral("||") << QStringLiteral("&&") << QStringLiteral("( )");

    if (!readDescription())
        return;
    check = ConditionCheck(offeredKeys);

    // Setting the texts runs the live check of each edit.
    if (eventParts.size() == 3) {
        openingName = eventParts.at(0);
        ReceivedText::show(ui->eventNameTextEdit, openingName);
        ReceivedText::show(ui->expressionTextIn, postfixToInfix(eventParts.at(1), operators));
        ReceivedText::show(ui->expressionTextOut, postfixToInfix(eventParts.at(2), operators));
    } else if (eventParts.size() == 1) {
        openingName = eventParts.at(0);
        ReceivedText::show(ui->eventNameTextEdit, openingName);
    }

    fillItems(ui->eventStatesListIn, QString());
    fillItems(ui->eventStatesListOut, QString());
    ui->statesListIn->addItems(values);
    ui->statesListOut->addItems(values);
    ui->operatorListIn->addItems(operators);
    ui->operatorListOut->addItems(operators);
}

void AdvancedOptionsWindow::nameLists(const QGroupBox* condition, QListWidget* items,
                                      QListWidget* operatorList, QListWidget* valueList)
{
    const QString title = condition->title();
    items->setAccessibleName(tr("Elementy urządzenia (%1)").arg(title));
    operatorList->setAccessibleName(tr("Operatory (%1)").arg(title));
    valueList->setAccessibleName(tr("Wartości (%1)").arg(title));
}

void AdvancedOptionsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitStateLists();
}

void AdvancedOptionsWindow::fitStateLists()
{
    // The operators and the two values are a few letters long: their lists keep to
    // that, and the room goes to the state names.
    QListWidget* const narrow[] = {ui->operatorListIn, ui->operatorListOut, ui->statesListIn,
                                   ui->statesListOut};
    for (QListWidget* other : narrow) {
        other->setMaximumWidth(qMax(other->sizeHintForColumn(0) + 2 * other->frameWidth() +
                                        other->verticalScrollBar()->sizeHint().width(),
                                    64));
    }
    // Side by side the two conditions may need more than the screen's width: then one
    // goes above the other, and the window is read down, never across.
    const QRect area = screenFitArea(this);
    const QMargins frame = assumedFrame();
    if (ui->conditionsLayout->direction() == QBoxLayout::LeftToRight && !area.isEmpty() &&
        width() + 2 * qMax(0, stateListMissing()) + frame.left() + frame.right() > area.width()) {
        ui->conditionsLayout->setDirection(QBoxLayout::TopToBottom);
        placeForm(drawnSize);
        ui->groupBox_3->layout()->activate();
        const int high = ui->groupBox_3->layout()->totalSizeHint().height();
        placeForm(QSize(width(), height() + qMax(0, high - ui->groupBox_3->height())));
    }
    widenForStates(ui->conditionsLayout->direction() == QBoxLayout::LeftToRight ? 2 : 1);
}

// How much narrower than its longest state name, a bar beside it, a state list is.
int AdvancedOptionsWindow::stateListMissing()
{
    QListWidget* list = ui->eventStatesListIn;
    ui->groupBox_3->layout()->activate();
    list->parentWidget()->layout()->activate();
    return list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
           2 * list->frameWidth() - list->width();
}

// The state names come from the device's description in the language shown: the
// dialog widens until the state lists hold the longest whole, a bar beside it, each
// of `sides` lists in a row taking its share. The lists beside them may take a share
// of a step, so a few steps may be needed.
void AdvancedOptionsWindow::widenForStates(int sides)
{
    for (int step = 0; step < 8; ++step) {
        const int missing = stateListMissing();
        if (missing <= 0)
            return;
        placeForm(size() + QSize(sides * missing, 0));
    }
}

// The form at `size`: the conditions fill it above the logo and the buttons, which
// keep their drawn distances from its bottom and, for the buttons, its right edge.
void AdvancedOptionsWindow::placeForm(const QSize& size)
{
    const QSize grown = size - drawnSize;
    ui->groupBox_3->resize(drawnConditions.size() + grown);
    ui->logoLabel->move(drawnLogo + QPoint(0, grown.height()));
    ui->buttonsWidget->move(drawnButtons + QPoint(grown.width(), grown.height()));
    setFixedSize(size);
}

AdvancedOptionsWindow::~AdvancedOptionsWindow()
{
    delete ui;
}

bool AdvancedOptionsWindow::readDescription()
{
    const DeviceDescription description = DeviceDescription::read(ups, LocalSettings().language());
    switch (description.status) {
    case DeviceDescription::MissingFile:
        QMessageBox::critical(this, tr("Błąd ładowania pliku"),
                              tr("Nie można odnaleźć pliku z parametrami ") + description.path,
                              QMessageBox::Ok);
        return false;
    case DeviceDescription::UnreadableFile:
        QMessageBox::critical(this, tr("Błąd ładowania pliku"),
                              tr("Nie można otworzyć pliku z parametrami ") + description.path,
                              QMessageBox::Ok);
        return false;
    case DeviceDescription::XmlError:
        QMessageBox::critical(this, tr("Błąd odczytu pliku"),
                              tr("Plik ") + description.path + tr(" zawiera błędy"), QMessageBox::Ok);
        break;
    case DeviceDescription::Read:
        break;
    }
    offeredKeys = description.offeredKeys;
    texts = description.texts;
    return true;
}

// The items whose display text holds a match of the wildcard pattern, in file
// order; each keeps its own key, so two items with one text stay apart.
void AdvancedOptionsWindow::fillItems(QListWidget* list, const QString& pattern)
{
    list->clear();
    const QRegExp match(pattern, Qt::CaseInsensitive, QRegExp::Wildcard);
    for (const QString& key : qAsConst(offeredKeys)) {
        const QString text = texts[key];
        if (!pattern.isEmpty() && !text.contains(match))
            continue;
        auto* item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, key);
    }
}

void AdvancedOptionsWindow::disableSaveButton(bool saveAsNew)
{
    if (saveAsNew)
        ui->saveAsNewEventButton->setEnabled(false);
    else
        ui->saveEventButton->setEnabled(false);
}

QStringList AdvancedOptionsWindow::eventDefinition() const
{
    return eventParts;
}

QStringList AdvancedOptionsWindow::buildEventDefinition() const
{
    // A condition shown cut is read-only: it goes back as it came.
    const auto postfix = [this](const QTextEdit* edit, int index, QString& out) {
        if (edit->isReadOnly() && eventParts.size() == 3) {
            out = eventParts.at(index);
            return true;
        }
        return ConditionText::infixToPostfix(ReceivedText::of(edit), out);
    };
    QString start;
    QString end;
    if (!postfix(ui->expressionTextIn, 1, start) || !postfix(ui->expressionTextOut, 2, end))
        return {};
    return {ReceivedText::of(ui->eventNameTextEdit), start, end};
}

bool AdvancedOptionsWindow::isStateName(const QString& text) const
{
    return check.isStateName(text);
}

bool AdvancedOptionsWindow::isParamName(const QString& text) const
{
    return check.isParamName(text);
}

QString AdvancedOptionsWindow::spaceOperators(const QString& infix)
{
    return ConditionText::spaceOperators(infix);
}

QString AdvancedOptionsWindow::postfixToInfix(const QString& postfix, const QStringList& operators)
{
    return ConditionText::postfixToInfix(postfix, operators);
}

void AdvancedOptionsWindow::listItemDoubleClicked(QListWidgetItem* item)
{
    QListWidget* list = item ? item->listWidget() : nullptr;
    if (!list)
        return;
    const QString text = list->objectName().startsWith(QLatin1String("eventStatesList"))
                             ? item->data(Qt::UserRole).toString()
                             : item->text();
    QTextEdit* edit =
        list->objectName().contains(QLatin1String("In")) ? ui->expressionTextIn : ui->expressionTextOut;
    // A condition shown cut takes nothing: the part never shown would be lost.
    if (!edit->isReadOnly())
        edit->insertPlainText(text);
}

void AdvancedOptionsWindow::expressionChanged()
{
    auto* edit = qobject_cast<QTextEdit*>(sender());
    if (!edit)
        return;
    // One shown cut is the service's own and goes back untouched: not checked.
    const bool valid = edit->isReadOnly() || check.isValid(ReceivedText::of(edit));
    edit->setStyleSheet(valid ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    edit->setProperty("valid", valid);
}

void AdvancedOptionsWindow::accept()
{
    const bool plainSave = sender() == ui->saveEventButton;
    const QString name = ReceivedText::of(ui->eventNameTextEdit);
    const QString refusal = nameRefusal(name);
    if (!refusal.isEmpty()) {
        showMessageBox(tr("Uwaga"), refusal);
        return;
    }
    if (ReceivedText::of(ui->expressionTextIn).isEmpty() ||
        ReceivedText::of(ui->expressionTextOut).isEmpty()) {
        showMessageBox(tr("Uwaga"), tr("Należy wprowadzić wyrażenie."));
        return;
    }
    if (!ui->expressionTextIn->property("valid").toBool() ||
        !ui->expressionTextOut->property("valid").toBool()) {
        showMessageBox(tr("Uwaga"), tr("Wprowadzone wyrażenie jest nieprawidłowe."));
        return;
    }
    eventParts = buildEventDefinition();
    if (eventParts.isEmpty()) {
        showMessageBox(tr("Uwaga"), tr("Wystąpił błąd podczas przetwarzania wyrażenia."));
        return;
    }
    if (!(plainSave && name == openingName) && events) {
        for (const Event& event : *events) {
            if (event.event_state == name) {
                showMessageBox(tr("Uwaga"), tr("Konfiguracja zawiera już zdarzenie ") + name);
                return;
            }
        }
    }
    QDialog::accept();
}

QString AdvancedOptionsWindow::nameRefusal(const QString& name) const
{
    if (name.isEmpty())
        return tr("Pole „Nazwa zdarzenia” nie może być puste");
    static const QString forbidden = QStringLiteral("&\"'<>");
    for (const QChar c : forbidden) {
        if (name.contains(c))
            return tr("Nazwa zdarzenia zawiera niedozwolone znaki");
    }
    return QString();
}

void AdvancedOptionsWindow::filterInTextChanged(const QString& arg)
{
    fillItems(ui->eventStatesListIn, arg);
}

void AdvancedOptionsWindow::filterOutTextChanged(const QString& arg)
{
    fillItems(ui->eventStatesListOut, arg);
}
