#pragma once

#include "common/devicelabeltexts.h"
#include "common/ups.h"
#include "panel/core/showndevice.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class LXStatusWidget;
class QWidget;
namespace Ui {
class LuminorixWindow;
}

// What the main window shows of the selected device: its model's name and
// picture, the labels its model gives the values, the values of its last state
// and its messages. It draws on the window's form and opens or shuts no door.
// While the window is in the tray nobody sees the values: a state is kept and
// drawn once the window shows.
class DevicePane : public QObject
{
    Q_OBJECT

public:
    DevicePane(const Ui::LuminorixWindow& ui, LXStatusWidget* status, QObject* parent);

    // The tree element's model label and the picture of its model; empty for none.
    void showRecord(const QString& modelLabel, const QString& modelName);
    // The chosen device's model names the values; the messages shown of the one
    // before are forgotten.
    void showLabels(const DeviceLabelTexts& labels);
    // The window now shows `ups`. True when it is another device: until its state
    // comes its values are blank and its state undetermined.
    bool follow(const Luminorix::Utils::Ups& ups);
    // A usable state of the shown device, returned as the dialogs are given it.
    QMap<QString, QString> takeState(const QMap<QString, QString>& parameters);
    // Empty until a usable state of the shown device has come.
    const QMap<QString, QString>& lastState() const { return shown.lastState(); }
    void setValuesAvailable(bool available);
    // The device or the service went silent: the values are off, the messages
    // hidden, and a state kept back in the tray is no longer the device's.
    void lose();
    // In the tray; released, it draws what was kept.
    void hold(bool inTray);

private:
    void draw();
    QList<QWidget*> valueWidgets() const;
    // Shown only for the three-phase models.
    QList<QWidget*> threePhaseWidgets() const;

    const Ui::LuminorixWindow& ui;
    LXStatusWidget* const status;
    ShownDevice shown;
    bool held = false;
};
