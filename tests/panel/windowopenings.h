#pragma once
// How the tests that walk every window of the panel open each one: the main
// window's own dialogs from their actions, the dialogs another dialog opens
// built and wired as their opener does it. A row hands its window to an
// `Inspect` at its opening size, once what it shows has come.
#include <QDialog>
#include <QString>
#include <functional>

class AddUpsWindow;
class AddVirtualUpsWindow;
class PanelRig;
class PowerOffVCenterActionsWindow;
class QWidget;

namespace Openings {

using Inspect = std::function<void(QWidget*)>;
using Open = std::function<void(PanelRig&, const Inspect&)>;
// Whether a window shows what its row waits for.
using Ready = std::function<bool(QWidget*)>;

struct Opening
{
    const char* name;
    Open open;
};

template <class W> W* child(QWidget* w, const char* name)
{
    return w->findChild<W*>(QLatin1String(name));
}

bool always(QWidget*);

// A dialog the main window opens from an action or button with `device`
// selected: inspected while its own loop runs, then closed.
Open fromWindow(const char* trigger, const QString& device, Ready ready);
// A dialog built alone (one that another dialog opens) by `make`, wired as its opener wires it.
Open alone(std::function<QDialog*(PanelRig&)> make, Ready ready = always);

// The device dialogs as the application settings open them; a new UPS's ports
// are free and busy ones.
AddUpsWindow* addUpsWindow(PanelRig& rig);
AddVirtualUpsWindow* virtualUpsWindow(PanelRig& rig);
// The power-off editor as an event's action opens it.
PowerOffVCenterActionsWindow* powerOffEditor(PanelRig& rig);

// The main window with the device "1" selected, its state shown, not only its record.
Open mainWindow();
Open about();
Open login();
Open serviceHost();
Open password();
Open applicationSettings();
Open smtpTest();
Open updateDownload();
// The UPS configuration of `device`, once its parameters are built.
Open upsConfiguration(const QString& device);
Open extendedInformation(const QString& device);
// A new UPS beside the device "1".
Open newUps();
Open snmpOptions();
Open advancedDefinition();
Open discovery();
Open systemCommandEditor();
Open emailEditor();
Open outputSocketEditor();
Open loggingSettings();
// As "Przegląd danych" opens it: the device "1" selected, its parameters' first page come.
Open logViewer();
Open eventHistory(const QString& device, Ready ready = always);

} // namespace Openings
