#include "centrewindow.h"

#include "panel/virtualization/virtcentwindowtabhosts.h"
#include "vcrig.h"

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
    poll()->stop();
    return QTest::qWaitFor(
        [this] {
            return window.hostsTab()->mode() == VirtCentWindowTabHosts::HostShown &&
                   button("btn_master_shutdown_delay_save")->isEnabled() &&
                   button("btn_virt_enabled_save")->isEnabled();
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
