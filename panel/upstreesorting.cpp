/*
 * Keeps the tree's order in step with the sorting choice stored in the local settings. The
 * constructor applies the stored choice, and each later menu choice is saved before it is applied.
 * A failed save only warns the user, and the order still changes for this run.
 */
#include "upstreesorting.h"

#include "common/localsettings.h"
#include "common/widgets/messagebox.h"
#include "upstreewidget.h"

UpsTreeSorting::UpsTreeSorting(UpsTreeWidget* tree) : QObject(tree), tree(tree)
{
    {
        LocalSettings settings;
        tree->applySorting(settings.sortingUpsList(), settings.sortingUpsListReversed());
    }
    connect(tree, &UpsTreeWidget::signal_disableSortingUps, this, &UpsTreeSorting::unsorted);
    connect(tree, &UpsTreeWidget::signal_enableSortingUpsAscending, this, [this] { sorted(false); });
    connect(tree, &UpsTreeWidget::signal_enableSortingUpsDescending, this, [this] { sorted(true); });
}

void UpsTreeSorting::unsorted()
{
    LocalSettings settings;
    settings.setSortingUpsList(false);
    if (!settings.save())
        showMessageBox(LocalSettings::unsavedTitle(), LocalSettings::unsavedText());
    tree->applySorting(false, false);
    // Turning sorting off leaves the rows in their sorted order, so a listener has to bring the
    // service's order back.
    emit serviceOrderWanted();
}

void UpsTreeSorting::sorted(bool descending)
{
    {
        LocalSettings settings;
        settings.setSortingUpsList(true);
        settings.setSortingUpsListReversed(descending);
        if (!settings.save())
            showMessageBox(LocalSettings::unsavedTitle(), LocalSettings::unsavedText());
    }
    tree->applySorting(true, descending);
}
