#pragma once

#include "panel/base/dialogrelay.h"
#include "panel/virtualization/virtualizationcenterwindow.h"

class QLineEdit;
class QPushButton;
class QTimer;
class VcRig;

// The centre as the main window opens it, on `vc`'s controller: built at once,
// then wired through a relay of its own, asked for its first requests and shown
// by open().
class CentreWindow
{
public:
    explicit CentreWindow(VcRig& vc);

    void open();
    // The tabs with fields hold what the service holds, and the machines tab's
    // poll is held still: the test itself sends what it would.
    bool ready();

    QTimer* poll() const;
    template <typename T> T* widget(const char* name) const
    {
        return window.findChild<T*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const;
    QLineEdit* edit(const char* name) const;

    VcRig& vc;
    DialogRelay relay;
    VirtualizationCenterWindow window;
};
