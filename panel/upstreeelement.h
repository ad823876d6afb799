#pragma once

#include "common/ups.h"
#include "common/upstexts.h"

#include <QIcon>
#include <QString>
#include <QTreeWidgetItem>
#include <string>

// One row of the device tree: the device's record and its catalogue label.
class UpsTreeElement : public QTreeWidgetItem
{
public:
    UpsTreeElement() : QTreeWidgetItem(0) {}
    ~UpsTreeElement() override = default;

    // The units of a virtual UPS are mostly of one model: each is told by its address
    // on the parallel bus. The tooltip repeats the whole text.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole ||
            (role == Qt::ToolTipRole && QTreeWidgetItem::data(column, role).toString().isEmpty())) {
            const QString text = QTreeWidgetItem::data(column, Qt::DisplayRole).toString();
            if (column == 0 && parent() && knownModel && !ups.unit_address.isEmpty())
                return QStringLiteral("%1: %2").arg(ups.unit_address, text);
            return text;
        }
        // The indicator's colour in the words the window's state field uses.
        if (role == Qt::AccessibleTextRole && column == 0 && knownModel && !state.empty())
            return QStringLiteral("%1, %2").arg(data(column, Qt::DisplayRole).toString(),
                                                upsStateText(QString::fromStdString(state)));
        if (role == Qt::DecorationRole && column == 0 && indicator)
            return *indicator;
        return QTreeWidgetItem::data(column, role);
    }

    void setRecord(const Luminorix::Utils::Ups& record)
    {
        ups = record;
        deviceId = record.id.toInt();
    }

    Luminorix::Utils::Ups ups;
    // The record's id as a number, read once: every status list looks each
    // element up by it, and reading the text was most of a whole list's pass.
    int deviceId = 0;
    QString modelLabel;
    // The catalogue lists the record's model. An element of another model still
    // names its device, but the panel can show or configure nothing of it.
    bool knownModel = false;
    // The state indicator, one of the icons the tree keeps for all its elements:
    // held here, not set as the item's data, whose every set costs the model a
    // search for the item and a poll that changes every device as much again.
    const QIcon* indicator = nullptr;
    // The state the indicator shows, as the service names it ("on_battery").
    std::string state;
};
