/*
 * Puts the panel's icon in the system tray with a two-entry menu and turns its menu entries and
 * clicks into toggleRequested and quitRequested signals. A single-shot timer holds each first
 * click for the double-click interval, so only a click with no second one following asks for a
 * toggle.
 */
#include "paneltray.h"

#include "common/named.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QTimer>

namespace {
// Replaceable through setAvailability; a null check restores the desktop's own query.
PanelTray::Availability availability = &QSystemTrayIcon::isSystemTrayAvailable;
} // namespace

bool PanelTray::isAvailable()
{
    return availability();
}

void PanelTray::setAvailability(Availability check)
{
    // Passing nullptr resets the check rather than leaving no check at all.
    availability = check ? check : &QSystemTrayIcon::isSystemTrayAvailable;
}

PanelTray::PanelTray(const QString& toolTip, QWidget* window) : QObject(window)
{
    icon = named(new QSystemTrayIcon(this), "trayIcon");
    icon->setIcon(QIcon(QPixmap(QStringLiteral(":/images/images/appicon_32.png"))));
    icon->setToolTip(toolTip);
    icon->setVisible(true);

    menu = named(new QMenu(window), "trayMenu");
    toggleAction = named(new QAction(tr("&Ukryj"), this), "toggleAction");
    menu->addAction(toggleAction);
    QAction* quitAction = named(new QAction(tr("&Zakończ"), this), "quitAction");
    menu->addAction(quitAction);
    icon->setContextMenu(menu);

    clickTimer = named(new QTimer(this), "trayClickTimer");
    clickTimer->setSingleShot(true);
    connect(toggleAction, &QAction::triggered, this, &PanelTray::toggleRequested);
    connect(quitAction, &QAction::triggered, this, &PanelTray::quitRequested);
    connect(icon, &QSystemTrayIcon::activated, this, &PanelTray::activate);
    connect(clickTimer, &QTimer::timeout, this, &PanelTray::toggleRequested);
}

PanelTray::~PanelTray()
{
    // The menu belongs to the window, not to this object; the QPointer is null if the window
    // already deleted it, and deleting null does nothing.
    delete icon;
    delete menu;
}

void PanelTray::setWindowShown(bool shown)
{
    toggleAction->setText(shown ? tr("&Ukryj") : tr("&Pokaż"));
}

void PanelTray::activate(QSystemTrayIcon::ActivationReason reason)
{
    // A first Trigger starts the timer, whose timeout asks for a toggle; a second Trigger or a
    // DoubleClick within the interval stops it, so no toggle follows.
    if (reason == QSystemTrayIcon::Trigger && !clickTimer->isActive())
        clickTimer->start(QApplication::doubleClickInterval());
    else if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        clickTimer->stop();
}
