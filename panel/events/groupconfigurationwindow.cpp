/*
 * A dialog that edits one group: its name, and which of the known computers belong to it, shown as
 * two trees that rows move between. setAvailableComputers must come before setEditedGroup, which
 * looks members up in the computers it stored. Each move writes at once into the caller's Group
 * through editedGroup, so membership changes stand even when the dialog is cancelled. accept
 * checks only the name, against bad characters and against namesInUse.
 */
#include "groupconfigurationwindow.h"

#include "common/widgets/receivedtext.h"
#include "networkitemcolumns.h"
#include "panel/base/formfit.h"
#include "ui_groupconfigurationwindow.h"

#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>

namespace {
using Column = NetworkItemColumns;

// Modal, so the user answers it before anything else, and over the dialog it is about.
void refuse(QWidget* over, const QString& title, const QString& text)
{
    QMessageBox box(over);
    box.setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
    box.setWindowTitle(title);
    box.setText(text);
    box.exec();
}
} // namespace

GroupConfigurationWindow::GroupConfigurationWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::GroupConfigurationWindow)
{
    ui->setupUi(this);
    // The data columns stay hidden; the address shows whole and the name takes the
    // rest, so that neither list scrolls sideways.
    for (QTreeWidget* tree : {ui->computersInGroupTree, ui->availableComputersTree}) {
        tree->setColumnCount(Column::ComputerIdColumn + 1);
        // Kind and ids stay in the hidden columns as data; moveSelected reads the computer id back
        // from them.
        for (int column = Column::AddressColumn + 1; column < tree->columnCount(); ++column)
            tree->hideColumn(column);
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(Column::NameColumn, QHeaderView::Stretch);
        tree->header()->setSectionResizeMode(Column::AddressColumn, QHeaderView::ResizeToContents);
    }
    fixSizeToFont(this);
}

GroupConfigurationWindow::~GroupConfigurationWindow()
{
    delete ui;
}

QTreeWidgetItem* GroupConfigurationWindow::computerRow(const Computer& computer) const
{
    auto* row = new QTreeWidgetItem;
    row->setText(Column::NameColumn, computer.computer_name);
    row->setText(Column::AddressColumn, computer.computer_address);
    row->setText(Column::KindColumn, QStringLiteral("computer"));
    // Stored as display data, so toInt in moveSelected returns the configuration id; GroupIdColumn
    // is set only for member rows.
    row->setData(Column::ComputerIdColumn, Qt::DisplayRole, computer.computer_configId);
    return row;
}

void GroupConfigurationWindow::setAvailableComputers(QVector<Computer> computers)
{
    // Kept for setEditedGroup and addComputerToGroup, which match ids against this list.
    knownComputers = computers;
    QList<QTreeWidgetItem*> rows;
    for (const Computer& computer : computers)
        rows.append(computerRow(computer));
    ui->availableComputersTree->insertTopLevelItems(0, rows);
}

void GroupConfigurationWindow::setEditedGroup(Group* group)
{
    editedGroup = group;
    ReceivedText::show(ui->groupNameEdit, group->group_name);
    QList<QTreeWidgetItem*> members;
    // Rows follow the group's own order; an id listed twice in the group gets two rows.
    for (int id : group->computers) {
        // An id with no known computer gets no row; it stays in the record.
        for (const Computer& computer : knownComputers) {
            if (computer.computer_configId == id) {
                QTreeWidgetItem* row = computerRow(computer);
                row->setData(Column::GroupIdColumn, Qt::DisplayRole, group->group_configId);
                members.append(row);
                break;
            }
        }
    }
    ui->computersInGroupTree->insertTopLevelItems(0, members);
    // The group may keep its own name. This works in either call order, since setExistingGroups
    // also drops the edited group's name: existing {"A","B"} while editing "A" leaves {"B"}.
    namesInUse.removeAll(group->group_name);
    // Replaces the full list from setAvailableComputers with only the computers outside the group.
    ui->availableComputersTree->clear();
    QList<QTreeWidgetItem*> others;
    for (const Computer& computer : knownComputers) {
        if (!group->computers.contains(computer.computer_configId))
            others.append(computerRow(computer));
    }
    ui->availableComputersTree->insertTopLevelItems(0, others);
}

void GroupConfigurationWindow::setExistingGroups(QVector<Group> groups)
{
    for (const Group& group : groups)
        namesInUse.append(group.group_name);
    // Only when setEditedGroup ran first; otherwise setEditedGroup removes the name itself.
    if (editedGroup)
        namesInUse.removeAll(editedGroup->group_name);
}

QString GroupConfigurationWindow::groupName() const
{
    return ReceivedText::of(ui->groupNameEdit);
}

void GroupConfigurationWindow::addComputerToGroup(int id)
{
    // With no edited group, rows still move between the trees but nothing is recorded.
    if (!editedGroup)
        return;
    // An id that matches no known computer is not added; an id already present is not checked and
    // would be appended again.
    for (const Computer& computer : knownComputers) {
        if (computer.computer_configId == id) {
            editedGroup->computers.append(id);
            return;
        }
    }
}

void GroupConfigurationWindow::removeComputerFromGroup(int id)
{
    if (editedGroup)
        editedGroup->computers.removeOne(id);
}

void GroupConfigurationWindow::moveSelected(QTreeWidget* from, QTreeWidget* to, bool intoGroup)
{
    QList<QTreeWidgetItem*> copies;
    const QList<QTreeWidgetItem*> selected = from->selectedItems();
    for (QTreeWidgetItem* row : selected) {
        // Cloned before the original is deleted; deleting a QTreeWidgetItem also takes it out of
        // its tree.
        copies.append(row->clone());
        const int id = row->data(Column::ComputerIdColumn, Qt::DisplayRole).toInt();
        if (intoGroup)
            addComputerToGroup(id);
        else
            removeComputerFromGroup(id);
        delete row;
    }
    to->insertTopLevelItems(0, copies);
}

void GroupConfigurationWindow::addToGroupButtonHandler()
{
    moveSelected(ui->availableComputersTree, ui->computersInGroupTree, true);
}

void GroupConfigurationWindow::removeFromGroupButtonHandler()
{
    moveSelected(ui->computersInGroupTree, ui->availableComputersTree, false);
}

void GroupConfigurationWindow::accept()
{
    const QString name = ReceivedText::of(ui->groupNameEdit);
    // The characters that are special in XML markup; a name containing any one of them is refused.
    static const QString markup = QStringLiteral("&\"'<>");
    for (const QChar c : markup) {
        if (name.contains(c)) {
            refuse(this, tr("Błędna nazwa grupy"), tr("Nazwa grupy zawiera niedozwolone znaki"));
            return;
        }
    }
    // An exact, case-sensitive match, so "Biuro" and "biuro" may coexist; an empty name passes
    // both checks.
    if (namesInUse.contains(name)) {
        refuse(this, tr("Błędna nazwa grupy"), tr("Istnieje już grupa o podanej nazwie"));
        return;
    }
    QDialog::accept();
}
