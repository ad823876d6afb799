#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Row heights of a tree whose names wrap: the view measures a row at its column's
// whole width, while the text of a deeper row has the indentation less. Measured at
// the width the row is drawn with, a name gets all the lines it needs.
class UpsTreeNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UpsTreeNameDelegate(QTreeView* tree);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* tree;
};
