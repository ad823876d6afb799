/*
 * Runs the main window in tests against the rig's simulated service. start fills the rig's world,
 * either with the demo set or with the given devices. It then listens, writes the loopback address
 * into the local settings and builds the window, and attaches the window's own controller with
 * short timing. Every lookup helper searches the window's children by object name with findChild,
 * so none may be called before start has built the window. The tree helpers walk every item and
 * cast each one to UpsTreeElement, so they assume the tree holds nothing else. hasIndicator
 * compares rendered pixmaps, not icon objects.
 */
#include "panelrig.h"

#include "common/localsettings.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/upstreeelement.h"
#include "panel/upstreewidget.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QtTest>

// Runs before start writes the server address, so the window is built from a settings file that
// holds only that address.
PanelRig::PanelRig()
{
    // Each test starts from the first-start settings.
    QFile::remove(LocalSettings::filePath());
}

PanelRig::~PanelRig()
{
    // Destroys the window, and the controller found inside it, before the ServiceRig base and its
    // listener are torn down.
    window.reset();
}

// Returns false only when listening fails. In that case no window is built, window stays null, and
// none of the lookup helpers may be used.
bool PanelRig::start(const QList<LxSim::SimDevice>& devices, bool demo)
{
    // With demo set, `devices` is ignored.
    if (demo)
        world.loadDemo();
    else
        world.setDevices(devices);
    if (!listen())
        return false;
    LocalSettings().setServerAddress(QStringLiteral("127.0.0.1"));
    // The window creates its own controller, which controller() then finds by its object name.
    window = std::make_unique<LuminorixWindow>();
    // The first attempt waits for the event loop, so the port can still change here.
    attach(*controller(), shortTiming());
    return true;
}

// findChild searches recursively and returns null when no descendant has the name.
QWidget* PanelRig::widget(const char* name) const
{
    return window->findChild<QWidget*>(QLatin1String(name));
}

// Checks in this order: the named widget itself as a line edit, then an inner "lineEdit", then an
// inner "progressBar" whose text is its formatted value. A missing widget gives "<no name>" (for
// example "<no cpuField>"), so a comparison fails with a readable value instead of crashing.
QString PanelRig::fieldText(const char* name) const
{
    QWidget* w = widget(name);
    if (!w)
        return QStringLiteral("<no %1>").arg(QLatin1String(name));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("lineEdit")))
        return edit->text();
    if (auto* bar = w->findChild<QProgressBar*>(QStringLiteral("progressBar")))
        return bar->text();
    return QString();
}

// Unlike fieldText there is no null check, so the name must exist. The inner editor or bar decides
// the answer, and the container's own state is used only when it has neither.
bool PanelRig::fieldEnabled(const char* name) const
{
    QWidget* w = widget(name);
    if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("lineEdit")))
        return edit->isEnabled();
    if (auto* bar = w->findChild<QProgressBar*>(QStringLiteral("progressBar")))
        return bar->isEnabled();
    return w->isEnabled();
}

// Gives -1 when the widget has no inner bar; the widget itself must exist.
int PanelRig::barValue(const char* name) const
{
    auto* bar = widget(name)->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    return bar ? bar->value() : -1;
}

QLabel* PanelRig::label(const char* name) const
{
    return window->findChild<QLabel*>(QLatin1String(name));
}

QString PanelRig::labelText(const char* name) const
{
    QLabel* l = label(name);
    // Uses the same "<no name>" marker as fieldText when the label is absent.
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

UpsTreeWidget* PanelRig::tree() const
{
    return window->findChild<UpsTreeWidget*>(QStringLiteral("upsTree"));
}

Luminorix::UpsSocketController* PanelRig::controller() const
{
    return window->findChild<Luminorix::UpsSocketController*>(QStringLiteral("controller"));
}

QTimer* PanelRig::timer(const char* name) const
{
    return window->findChild<QTimer*>(QLatin1String(name));
}

Luminorix::Utils::Ups PanelRig::currentDevice() const
{
    const UpsTreeElement* element = tree()->currentElement();
    // With nothing selected this is a default-constructed record, whose id select then compares.
    return element ? element->ups : Luminorix::Utils::Ups();
}

Luminorix::Utils::Ups PanelRig::record(const QString& id) const
{
    // elementById gives null for an unknown id, so `id` must be in the tree.
    return elementById(id)->ups;
}

bool PanelRig::select(const QString& id)
{
    tree()->setCurrentItem(elementById(id));
    // qWaitFor spins the event loop until the selected record carries `id` or 10000 ms pass. A
    // false result means the window never showed that device.
    return QTest::qWaitFor([&] { return currentDevice().id == id; }, 10000);
}

DialogRelay* PanelRig::relay() const
{
    return window->findChild<DialogRelay*>(QStringLiteral("dialogRelay"));
}

bool PanelRig::administrator() const
{
    // Administrator mode is read from whether the logout action is enabled.
    return window->findChild<QAction*>(QStringLiteral("actionLogout"))->isEnabled();
}

void PanelRig::logIn()
{
    // Gives the controller the world's administrator digest as its password, then turns on the
    // administrator buttons directly without opening the login dialog.
    controller()->setPassword(world.adminDigest());
    window->enableAdministratorButtons();
}

UpsTreeElement* PanelRig::topLevel(int i) const
{
    // Qt returns null for an index out of range, and the cast keeps it null.
    return static_cast<UpsTreeElement*>(tree()->topLevelItem(i));
}

UpsTreeElement* PanelRig::elementByText(const QString& text) const
{
    // The iterator visits items depth-first. The first item whose column 0 matches wins, so a
    // duplicated text finds only the earliest.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        if ((*it)->text(0) == text)
            return static_cast<UpsTreeElement*>(*it);
    }
    return nullptr;
}

UpsTreeElement* PanelRig::elementById(const QString& id) const
{
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        // Every item is taken to be an UpsTreeElement; the first with a matching record id is
        // returned.
        auto* element = static_cast<UpsTreeElement*>(*it);
        if (element->ups.id == id)
            return element;
    }
    return nullptr;
}

QStringList PanelRig::topLevelTexts() const
{
    QStringList texts;
    // Covers top-level items only, in display order.
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        texts.append(tree()->topLevelItem(i)->text(0));
    return texts;
}

LxSim::SimDevice PanelRig::device(const QString& id, const QString& model, const QString& name)
{
    // Only the id, model and user-defined name are set; every other field keeps its default.
    LxSim::SimDevice d;
    d.id = id;
    d.model_name = model;
    d.user_defined_name = name;
    return d;
}

bool hasIndicator(const QTreeWidgetItem* item, const QString& file)
{
    const QIcon expected(QStringLiteral(":/indicators/images/indicators/") + file);
    const QImage want = expected.pixmap(16, 16).toImage();
    const QImage have = item->icon(0).pixmap(16, 16).toImage();
    // Both icons are rendered at 16x16 and compared pixel by pixel. A missing resource renders a
    // null image, so the isNull check makes an unknown `file` false even when the item also has no
    // icon.
    return !want.isNull() && want == have;
}
