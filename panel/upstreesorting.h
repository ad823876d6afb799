#pragma once

#include <QObject>

class UpsTreeWidget;

// The order of the device tree that the user chose from its menu, kept in the
// local settings and applied again at the next start. Unsorted, the tree shows
// the service's order, which only a new model list brings back.
class UpsTreeSorting : public QObject
{
    Q_OBJECT

public:
    // Applies the stored choice to `tree` and follows its menu; a child of it.
    explicit UpsTreeSorting(UpsTreeWidget* tree);

signals:
    // Sorting was switched off: the model list must come again.
    void serviceOrderWanted();

private:
    void unsorted();
    void sorted(bool descending);

    UpsTreeWidget* const tree;
};
