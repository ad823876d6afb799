/*
 * Draws the selected device on the main window's form, with labels from its model and values and
 * messages from its state. follow() and takeState() hand their news to the ShownDevice, and draw()
 * takes what it holds undrawn. While hold(true) keeps the window in the tray, nothing is drawn
 * until release. Before any state of the device has come, the values are blank and the messages
 * pane is hidden. lose() disables the values and has the ShownDevice forget anything left undrawn.
 */
#include "devicepane.h"

#include "abstractwidget.h"
#include "common/devicestatetexts.h"
#include "lineeditwidget.h"
#include "lxstatuswidget.h"
#include "progressbarwidget.h"
#include "ui_luminorixwindow.h"

#include <QLineEdit>

namespace {
// Widgets that repaint or re-lay themselves on every set, also of the same text.
void setTextIfChanged(QLineEdit* edit, const QString& text)
{
    // Skipping an equal text avoids a repaint and keeps the cursor where the user put it.
    if (edit->text() == text)
        return;
    edit->setText(text);
    // A value longer than its field shows its start; its tip holds the rest.
    edit->setCursorPosition(0);
}
} // namespace

DevicePane::DevicePane(const Ui::LuminorixWindow& ui, LXStatusWidget* status, QObject* parent)
    : QObject(parent), ui(ui), status(status)
{
    // The three-phase row and the name and location row start hidden; showLabels and draw show
    // them when the model or the state calls for it.
    for (QWidget* widget :
         threePhaseWidgets() + QList<QWidget*>{ui.nameAndLocationLabel, ui.nameAndLocalizationEdit})
        widget->hide();
}

QList<QWidget*> DevicePane::valueWidgets() const
{
    // setValuesAvailable tells AbstractWidget members whether data is available, and enables or
    // disables the rest.
    return {
        ui.workModeEdit,      ui.firmwareEdit,      ui.batteryStateProgressBar, ui.loadProgressBar,
        ui.loadProgressBar_2, ui.loadProgressBar_3, ui.nominalActivePowerEdit,  ui.nominalSpuriousPowerEdit,
        ui.autonomyTimeEdit,  ui.temperatureEdit,   ui.nameAndLocalizationEdit};
}

QList<QWidget*> DevicePane::threePhaseWidgets() const
{
    return {ui.loadLabel_2, ui.loadLabel_3, ui.loadProgressBar_2, ui.loadProgressBar_3};
}

void DevicePane::showRecord(const QString& modelLabel, const QString& modelName)
{
    setTextIfChanged(ui.modelNameEdit, modelLabel);
    ui.upsModel->showModel(modelName);
}

void DevicePane::showLabels(const DeviceLabelTexts& labels)
{
    // Clearing the remembered codes makes the new device's messages draw even when they equal the
    // previous device's.
    ui.deviceMessages->forgetShown();
    for (QWidget* widget : threePhaseWidgets())
        widget->setVisible(labels.threePhase);
    ui.loadLabel->setText(labels.loadLabel);

    ui.modelNameLabel->setText(labels.modelNameLabel);
    ui.firmwareLabel->setText(labels.firmwareLabel);
    ui.nominalActivePowerLabel->setText(labels.nominalActivePowerLabel);
    ui.workModeLabel->setText(labels.workModeLabel);
    ui.batteryStateLabel->setText(labels.batteryStateLabel);
    ui.autonomyTimeLabel->setText(labels.autonomyTimeLabel);
    ui.temperatureLabel->setText(labels.temperatureLabel);
    ui.upsBox->setTitle(labels.upsBox);
    status->setDeviceType(labels.generatorSet ? LXStatusWidget::GeneratorSet : LXStatusWidget::Ups);

    ui.temperatureEdit->setHelpToolTip(labels.temperatureHelpModelReason);
    ui.firmwareEdit->setHelpToolTip(labels.nameplateHelpModelReason);
    ui.nominalActivePowerEdit->setHelpToolTip(labels.nameplateHelpModelReason);
    ui.nominalSpuriousPowerEdit->setHelpToolTip(labels.nameplateHelpModelReason);
}

bool DevicePane::follow(const Luminorix::Utils::Ups& ups)
{
    // When show() reports no change, nothing is reset and no draw happens.
    if (!shown.show(ups))
        return false;
    // The state stays undetermined until a state of the new device arrives.
    status->setUpsCommunicationState(LXStatusWidget::DeviceUndetermined);
    // In the tray, the blank values wait until hold(false) draws them.
    if (!held)
        draw();
    return true;
}

QMap<QString, QString> DevicePane::takeState(const QMap<QString, QString>& parameters)
{
    // The normalized map is both the one kept and the one returned to the caller.
    const QMap<QString, QString> state = DeviceStateTexts::normalized(parameters);
    shown.take(state);
    if (!held)
        draw();
    return state;
}

void DevicePane::setValuesAvailable(bool available)
{
    for (QWidget* widget : valueWidgets()) {
        if (auto* value = dynamic_cast<AbstractWidget*>(widget))
            value->setDataAvailable(available);
        else
            widget->setEnabled(available);
    }
}

void DevicePane::lose()
{
    setValuesAvailable(false);
    ui.deviceMessages->hide();
    // A later release from the tray then has nothing stale to draw.
    shown.forgetUndrawn();
}

void DevicePane::hold(bool inTray)
{
    // Only a release draws; entering the tray leaves the widgets as they are.
    held = inTray;
    if (!held)
        draw();
}

void DevicePane::draw()
{
    const std::optional<DeviceStateTexts> undrawn = shown.takeUndrawn();
    // With nothing undrawn, no widget is touched.
    if (!undrawn)
        return;
    const DeviceStateTexts& texts = *undrawn;

    // Widgets are matched to texts by index: load phases one to three, then active power, spurious
    // power, autonomy, firmware and temperature, in the order of the values array below.
    ProgressBarWidget* const loadBars[] = {ui.loadProgressBar, ui.loadProgressBar_2, ui.loadProgressBar_3};
    LineEditWidget* const fields[] = {ui.nominalActivePowerEdit, ui.nominalSpuriousPowerEdit,
                                      ui.autonomyTimeEdit, ui.firmwareEdit, ui.temperatureEdit};
    if (!shown.hasState()) {
        // Not yet known is blank, as on a new connection: "N/D" is the device's answer
        // that it has no such value, and no state has come yet.
        for (ProgressBarWidget* bar : loadBars)
            bar->clearValue();
        ui.batteryStateProgressBar->clearValue();
        ui.workModeEdit->setValue(QString());
        for (LineEditWidget* field : fields)
            field->setValue(QString());
    } else {
        // All three load bars get a value, even when the two three-phase bars are hidden.
        for (int i = 0; i < 3; ++i)
            loadBars[i]->showValue(texts.load[i]);
        ui.batteryStateProgressBar->showValue(texts.battery);
        ui.workModeEdit->setValue(texts.workMode);
        const DeviceStateTexts::Field* const values[] = {
            &texts.activePower, &texts.spuriousPower, &texts.autonomy, &texts.firmware, &texts.temperature};
        for (int i = 0; i < 5; ++i)
            fields[i]->showValue(*values[i]);
    }

    // A state without a name keeps the old text in the field, but visibility is set again from
    // each state.
    if (texts.hasNameAndLocation)
        setTextIfChanged(ui.nameAndLocalizationEdit, texts.nameAndLocation);
    ui.nameAndLocalizationEdit->setVisible(texts.nameAndLocationVisible);
    ui.nameAndLocationLabel->setVisible(texts.nameAndLocationVisible);

    // No state yet is no news of alarms either way.
    if (shown.hasState())
        ui.deviceMessages->showMessages(texts);
    else
        ui.deviceMessages->hide();
}
