#include "vmtestpanel.h"

#include "common/named.h"
#include "vmactioncombo.h"
#include "vmtabletexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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
    hide();

    connect(testRunButton, &QPushButton::released, this, &VmTestPanel::slot_btn_action_test);
}

void VmTestPanel::follow(bool shown, const QList<ActionParameters>& actions)
{
    active = shown;
    if (shown) {
        if (testActionCombo->count() != actions.size())
            VmActionCombo::fill(testActionCombo, actions, nullptr);
    } else {
        testActionCombo->clear();
    }
    setVisible(shown);
}

void VmTestPanel::setActions(const QList<ActionParameters>& actions)
{
    int id = -1;
    const bool selected = VmActionCombo::selectedId(testActionCombo, &id);
    const QSignalBlocker block(testActionCombo);
    VmActionCombo::fill(testActionCombo, actions, selected ? &id : nullptr);
}

void VmTestPanel::slot_btn_action_test()
{
    int id = -1;
    if (runPending || !active || !VmActionCombo::selectedId(testActionCombo, &id))
        return;
    setRunPending(true);
    emit runRequested(id);
}

void VmTestPanel::setRunPending(bool pending)
{
    runPending = pending;
    testRunButton->setEnabled(!pending);
}
