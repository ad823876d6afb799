#pragma once

#include "link/vmtablewidgettypes.h"
#include "vmtableenums.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VmHostTable;

// The action panel of the host and VM table (tab "Akcje"): lists the actions
// the service holds, shows the selected one with its targets marked in the
// rows, and creates, edits and removes actions. It marks the rows itself; the
// mode is the table widget's, which tells it every change and hears what mode
// it asks for. The service hears of its edits through its three signals,
// which the table widget passes on as its own.
class VmActionEditor : public QGroupBox, public VmTableEnums, public VmTableWidgetTypes
{
    Q_OBJECT

public:
    VmActionEditor(VmHostTable* table, QWidget* parent);

    // The service's list; the combo in view is filled again, its choice kept where it still exists.
    void setActions(const QList<ActionParameters>& list);
    const QList<ActionParameters>& actionList() const { return actions; }
    void clearActions() { actions.clear(); }
    // Shows, enables and fills the panel for the table's mode; told every mode change.
    void followMode(int tableMode);

signals:
    void signal_addNewAction(VmTableWidgetTypes::ActionParameters action);
    void signal_replaceAction(int action_id, VmTableWidgetTypes::ActionParameters action);
    void signal_deleteAction(int action_id);
    // The mode the panel moves the table to (which then tells it, and refreshes the rows).
    void modeRequested(int mode);

private slots:
    void slot_cb_action_list_changed(int index);
    void slot_cb_vm_action_type_changed(int index);
    void slot_chb_actions_toggled(bool checked);
    void slot_le_action_name_changed(QString text);
    void slot_btn_action_new();
    void slot_btn_action_edit();
    void slot_btn_action_remove();
    void slot_btn_action_apply();
    void slot_btn_action_cancel();

private:
    bool isEditingAction() const;
    const ActionParameters* findAction(int id) const;
    // Shows the action chosen in the action combo: its fields and its targets marked.
    void loadSelectedAction();

    VmHostTable* table;
    int mode = Overview;
    QList<ActionParameters> actions;

    QComboBox* actionCombo = nullptr;
    QPushButton* actionNewButton = nullptr;
    QPushButton* actionEditButton = nullptr;
    QPushButton* actionRemoveButton = nullptr;
    QPushButton* actionApplyButton = nullptr;
    QPushButton* actionCancelButton = nullptr;
    QLineEdit* actionNameLineEdit = nullptr;
    QComboBox* actionTypeCombo = nullptr;
    QCheckBox* allVmsCheckBox = nullptr;
    QCheckBox* hostPowerOffCheckBox = nullptr;
    QLabel* hostPowerOffWarning = nullptr;
};
