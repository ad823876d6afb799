#pragma once

#include "link/vmtablewidgettypes.h"

#include <QGroupBox>
#include <QList>

class QComboBox;
class QPushButton;

// The test panel of the host and VM table (tab "Testowanie akcji"): runs one
// of the service's actions at once, one run at a time.
class VmTestPanel : public QGroupBox, public VmTableWidgetTypes
{
    Q_OBJECT

public:
    explicit VmTestPanel(QWidget* parent);

    // Shown with the actions listed on its tab, emptied and hidden elsewhere.
    void follow(bool shown, const QList<ActionParameters>& actions);
    // A new list of the service while shown: the choice is kept where it still exists.
    void setActions(const QList<ActionParameters>& actions);
    // A run is out: "Wykonaj akcję" stays disabled until its result (or the
    // end of the wait for it) clears this.
    void setRunPending(bool pending);
    bool isRunPending() const { return runPending; }

signals:
    void runRequested(int action_id);

private slots:
    void slot_btn_action_test();

private:
    // On its tab: a run may be asked for.
    bool active = false;
    bool runPending = false;
    QComboBox* testActionCombo = nullptr;
    QPushButton* testRunButton = nullptr;
};
