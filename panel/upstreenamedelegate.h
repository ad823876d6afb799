#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QTreeView;

// Row heights of a tree whose names wrap: the view measures a row at its column's
// whole width, while the text of a deeper row has the indentation less. Measured at
// the width the row is drawn with, a name gets all the lines it needs.
//
// A row's height depends on its name and the width it is drawn in, never on its
// status: the view asks again on every status change (a site-wide power cut changes
// them all in one poll), so a measured name is kept for its width and not laid out
// again until the column, the font or the icon size changes.
class UpsTreeNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UpsTreeNameDelegate(QTreeView* tree);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Measured names kept now: for tests.
    int measuredCount() const { return measured.size(); }

private:
    struct Key
    {
        QString name;
        int width;
        QSize icon;

        bool operator==(const Key& other) const
        {
            return width == other.width && icon == other.icon && name == other.name;
        }
    };
    friend uint qHash(const Key& key, uint seed) { return qHash(key.name, seed) ^ uint(key.width); }

    QSize measure(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const;

    QTreeView* tree;
    // What the kept sizes were measured with; any change forgets them all.
    mutable int measuredColumnWidth = -1;
    mutable bool measuredWrapped = false;
    mutable QFont measuredFont;
    mutable QSize measuredDecoration;
    mutable QHash<Key, QSize> measured;
};
