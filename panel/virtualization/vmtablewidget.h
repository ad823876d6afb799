#pragma once

#include "panel/virtualization/core/vmhoststore.h"
#include "vmtableenums.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QVBoxLayout;
class VmActionEditor;
class VmHostTable;
class VmTestPanel;

// The host and VM table of the virtualization centre, with its four tabs:
// overview, the choice of the managing system, the power actions and their
// test. Data in, rows out: the virtual machines tab feeds it the service's
// replies (setHostList, setHostVms, updateHost, setVmName, setVmState, then
// refreshTable; setManagementConfig, setActionList) and turns its five signals
// into requests. It never talks to the service itself.
//
// The parts are apart: the rows (VmHostTable, over the store), the action
// panel (VmActionEditor) and the test panel (VmTestPanel). This widget owns the
// mode, with the tabs and the panel of the managing system, and tells the
// other parts each change; they ask for a new mode through their signals.
class VmTableWidget : public QWidget, public VmTableEnums, public VmTableWidgetTypes
{
    Q_OBJECT

public:
    using CheckContext = VmHostStore::CheckContext;
    static constexpr CheckContext NoMarks = VmHostStore::NoMarks;
    static constexpr CheckContext ActionTargets = VmHostStore::ActionTargets;
    static constexpr CheckContext ManagerPick = VmHostStore::ManagerPick;
    static constexpr int HostPlaceholder = VmHostStore::HostPlaceholder;
    static constexpr int VmPlaceholder = VmHostStore::VmPlaceholder;
    using HostEntry = VmHostStore::HostEntry;
    using VmEntry = VmHostStore::VmEntry;

    // The three strings are the header labels of columns 1 to 3.
    VmTableWidget(QString nameHeader, QString stateHeader, QString detailsHeader, QWidget* parent = nullptr);
    ~VmTableWidget() override;

    // Merges of the service's replies; each is ignored (reports success) while
    // the check context is ActionTargets or ManagerPick.
    void setHostList(int host_type, QList<int> host_ids);
    bool setHostVms(int host_type, int host_id, QList<int> vm_ids);
    bool updateHost(int host_type, int host_id, QString name, int status, QString details);
    bool setVmName(int host_type, int host_id, int vm_id, QString name);
    bool setVmState(int host_type, int host_id, int vm_id, int state, int pending);

    // Stores applied in every context; neither refreshes the table.
    void setManagementConfig(ManagementConfig config);
    void setActionList(QList<ActionParameters> actions);

    // Null when there is no such entry. The pointers stay valid until the host
    // list changes.
    const HostEntry* findHost(int host_type, int host_id) const;
    const VmEntry* findVm(int host_type, int host_id, int vm_id) const;

    // Marks. A vm_id below 0 means the host row.
    void setCheckContext(CheckContext context, bool readOnly);
    void setItemMark(bool checked, int host_type, int host_id, int vm_id);
    void setAllMarks(bool checked);
    void markItems(QList<VmActionTarget> targets);
    void removePlaceholders();
    QList<VmActionTarget> checkedItems() const;
    bool hasCheckedHost() const;
    bool hasCheckedVm() const;

    void refreshTable();
    // After a re-read of the management configuration: the view of the managing
    // system (when shown) follows what the service holds, marks included.
    void showCommittedManagement();
    // A run of the test panel is out: "Wykonaj akcję" stays disabled until its
    // result (or the end of the wait for it) clears this.
    void setRunPending(bool pending);
    bool isRunPending() const;
    void setMode(int mode);

    // The action or the managing system being edited, by the service's names of
    // its fields, for the centre's record: what the form holds, put back into it,
    // named and read by the user. Empty while that is not edited.
    static QMap<QString, QString> valuesOf(const ActionParameters& action);
    static QMap<QString, QString> valuesOf(const ManagementConfig& config);
    QMap<QString, QString> editedActionValues() const;
    void showActionValues(const QMap<QString, QString>& values);
    // The stored action being edited; -1 for a new one or while none is.
    int editedActionId() const;
    QString actionLabel(const QString& key) const;
    QString actionValueText(const QString& key, const QString& value) const;
    QMap<QString, QString> editedManagementValues() const;
    void showManagementValues(const QMap<QString, QString>& values);
    QString managementLabel(const QString& key) const;
    QString managementValueText(const QString& key, const QString& value) const;
    // The change just signalled did not go out: its editor stays open with what was typed.
    void keepEditing();
    // The two "Zastosuj" and what the panels' own rules say of them; after every
    // change of mode the panels tell panelsUpdated().
    QPushButton* actionApplyButton() const;
    bool actionApplyAllowed() const;
    QPushButton* managementApplyButton() const { return managementApply; }
    bool managementApplyAllowed() const;
    // Applies the action's or the managing system's edit again, as its button does;
    // one left on its tab is shown there first.
    void applyAgain(bool action, bool management);

    int mode() const;
    CheckContext checkContext() const;
    bool isReadOnly() const;
    ManagementConfig managementConfig() const;
    QList<ActionParameters> actionList() const;
    const QList<HostEntry>& hostList() const;

    void clearHosts();
    void clearActions();
    void clearAll();

signals:
    void signal_updateManagementOptions(VmTableWidget::ManagementConfig management_config);
    void signal_addNewAction(VmTableWidget::ActionParameters action);
    void signal_replaceAction(int action_id, VmTableWidget::ActionParameters action);
    void signal_deleteAction(int action_id);
    void signal_runAction(int action_id);
    // An edit of an action or of the managing system began or ended; one only
    // left for another tab goes on.
    void editingChanged();
    // The panels were shown and enabled anew for the mode.
    void panelsUpdated();

private slots:
    void slot_tab_mode_changed(int index);
    void slot_cb_config_management_changed(int index);
    void slot_chb_ups_shutdown_changed(int state);
    void slot_btn_change_management_vm();
    void slot_btn_management_apply();
    void slot_btn_management_cancel();

private:
    void buildManagementPanel(QVBoxLayout* layout);
    void updateManagementPanel();
    // A part asked for `mode`: every part follows it, then the rows.
    void moveTo(int mode);
    bool actionEditOpen() const;
    bool managementEditOpen() const;
    // An edit open when the user turns to another tab waits for its tab, as typed.
    void park();
    void resumeAction();
    void resumeManagement();

    int currentMode = Overview;
    ManagementConfig edited;
    // Set by keepEditing() while the managing system's apply is being signalled.
    bool managementRefused = false;
    // The edits parked by park(): the action's mode (-1: none), the action the
    // combo named and the form's values; the managing system's values.
    int parkedActionMode = -1;
    int parkedActionId = -1;
    QMap<QString, QString> parkedActionValues;
    bool managementParked = false;
    QMap<QString, QString> parkedManagementValues;

    QTabBar* tabBar = nullptr;
    VmHostTable* table = nullptr;

    QGroupBox* managementGroup = nullptr;
    QComboBox* managementTypeCombo = nullptr;
    QLineEdit* managerLineEdit = nullptr;
    QCheckBox* upsShutdownCheckBox = nullptr;
    QPushButton* managementEditButton = nullptr;
    QPushButton* managementApply = nullptr;
    QPushButton* managementCancelButton = nullptr;

    VmActionEditor* actionEditor = nullptr;
    VmTestPanel* testPanel = nullptr;
};
