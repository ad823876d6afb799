/*
 * Test handle on the virtualization centre window, built on the rig's controller: open() wires it
 * through its own relay, sends its start-up requests and shows it, and ready() waits up to 20 s
 * for the host and settings fields to be usable.
 */
#include "centrewindow.h"

#include "panel/virtualization/virtcentwindowtabhosts.h"
#include "vcrig.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

CentreWindow::CentreWindow(VcRig& vc) : vc(vc), window(&vc.controller, nullptr) {}

void CentreWindow::open()
{
    connectToService(&window, &vc.controller, relay);
    window.requestStartup();
    window.show();
}

bool CentreWindow::ready()
{
    // Stopped first, so no timed poll adds requests of its own while the test waits and later
    // counts what went out.
    poll()->stop();
    return QTest::qWaitFor(
        [this] {
            return window.hostsTab()->mode() == VirtCentWindowTabHosts::HostShown &&
                   edit("le_master_shutdown_delay")->isEnabled() &&
                   widget<QCheckBox>("chk_virt_enabled")->isEnabled();
        },
        20000);
}

QTimer* CentreWindow::poll() const
{
    return widget<QTimer>("update_timer");
}

QPushButton* CentreWindow::button(const char* name) const
{
    return widget<QPushButton>(name);
}

QLineEdit* CentreWindow::edit(const char* name) const
{
    return widget<QLineEdit>(name);
}
