/*
 * A group box that lets the user run one stored action on demand, one run at a time. follow()
 * shows it with the actions listed, or hides and empties it; setActions() refills the combo and
 * keeps the current choice. The run button asks for confirmation before it emits runRequested. The
 * run-pending flag is set here on each request and cleared by the caller through
 * setRunPending(false). While it is set, the button stays disabled and further presses are
 * ignored.
 */
#include "vmtestpanel.h"

#include "common/named.h"
#include "vmactioncombo.h"
#include "vmtabletexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

VmTestPanel::VmTestPanel(QWidget* parent) : QGroupBox(VmTableTexts::tr("Testowanie akcji"), parent)
{
    setObjectName(QStringLiteral("vmTestGroup"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(VmTableTexts::tr("Dostępne akcje"), this));
    testActionCombo = named(new QComboBox(this), "vmTestActionCombo");
    testActionCombo->setSizePolicy(QSizePolicy::Expanding, testActionCombo->sizePolicy().verticalPolicy());
    row->addWidget(testActionCombo);
    row->addSpacing(10);
    testRunButton = named(new QPushButton(VmTableTexts::tr("Wykonaj akcję"), this), "vmTestRunButton");
    row->addWidget(testRunButton);
    // Starts hidden; only follow(true) shows it.
    hide();

    connect(testRunButton, &QPushButton::released, this, &VmTestPanel::slot_btn_action_test);
}

void VmTestPanel::follow(bool shown, const QList<ActionParameters>& actions)
{
    active = shown;
    if (shown) {
        // The combo is refilled only when its count differs from the list's size. A list of the
        // same size leaves the combo, and its current choice, as it stands.
        if (testActionCombo->count() != actions.size())
            VmActionCombo::fill(testActionCombo, actions, nullptr);
    } else {
        // The list is dropped on leaving, so the next show, unless the list is empty, finds a
        // count mismatch and refills.
        testActionCombo->clear();
    }
    setVisible(shown);
}

void VmTestPanel::setActions(const QList<ActionParameters>& actions)
{
    int id = -1;
    // The selected id is read before the refill and handed to fill, which can select it again.
    // Null is passed when nothing was selected.
    const bool selected = VmActionCombo::selectedId(testActionCombo, &id);
    // The blocker keeps the combo from emitting change signals while it is cleared and refilled.
    const QSignalBlocker block(testActionCombo);
    VmActionCombo::fill(testActionCombo, actions, selected ? &id : nullptr);
}

void VmTestPanel::slot_btn_action_test()
{
    int id = -1;
    if (runPending || !active || !VmActionCombo::selectedId(testActionCombo, &id))
        return;
    // A run powers hosts and machines off at once: asked first, as every removal is.
    QMessageBox box(
        QMessageBox::Question, VmTableTexts::tr("Testowanie akcji"),
        VmTableTexts::tr("Czy na pewno chcesz wykonać akcję:\n„%1”?").arg(testActionCombo->currentText()),
        QMessageBox::Yes | QMessageBox::No, this);
    // Enter must not run an action.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    // The panel may have left its tab, or the list changed, while the question was open:
    // only the action the user said Yes to runs.
    int stillChosen = -1;
    if (runPending || !active || !VmActionCombo::selectedId(testActionCombo, &stillChosen) ||
        stillChosen != id)
        return;
    // The flag is set before the signal, so a handler that runs at once already sees the run
    // pending and the button disabled.
    setRunPending(true);
    emit runRequested(id);
}

void VmTestPanel::setRunPending(bool pending)
{
    runPending = pending;
    testRunButton->setEnabled(!pending);
}
