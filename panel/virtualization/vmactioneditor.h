#pragma once

#include "link/vmtablewidgettypes.h"
#include "vmtableenums.h"

#include <QGroupBox>
#include <QList>
#include <QMap>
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

    // An action by the service's names of its fields, the targets in one text
    // that does not depend on their order.
    static QMap<QString, QString> valuesOf(const ActionParameters& action);
    // The action being edited as the form holds it; empty while none is.
    QMap<QString, QString> editedValues() const;
    // Puts values into the form of the action being edited.
    void showEditedValues(const QMap<QString, QString>& values);
    // The stored action being edited; -1 for a new one or while none is.
    int editedId() const;
    // The action the combo names, -1 for none; select() names another in view.
    int selectedId() const;
    bool select(int id);
    // How the user knows a field, and reads its value.
    QString label(const QString& key) const;
    QString valueText(const QString& key, const QString& value) const;
    // What the panel's own rules say of "Zastosuj": an edit open with a name.
    bool applyAllowed() const;
    QPushButton* applyButton() const { return actionApplyButton; }
    // The change just signalled did not go out: the form stays with what was typed.
    void keepEditing() { applyRefused = true; }
    // Applies the edit again, as its button does.
    void applyAgain();

signals:
    void signal_addNewAction(VmTableWidgetTypes::ActionParameters action);
    void signal_replaceAction(int action_id, VmTableWidgetTypes::ActionParameters action);
    void signal_deleteAction(int action_id);
    // The panel was shown and enabled anew.
    void panelUpdated();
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
    // Set by keepEditing() while an apply is being signalled.
    bool applyRefused = false;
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
