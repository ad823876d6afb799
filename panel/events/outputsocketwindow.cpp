/*
 * Edits an output-socket control action in a dialog with two sections, one per socket. Each
 * section has a checkbox that switches it on, enable and disable radios and a delay. editAction
 * runs the dialog modally: it fills the form from an existing action through showAction and, on
 * OK, copies the form back through writeAction. Each section's checkbox decides whether its other
 * controls are enabled. When section 2 is unavailable, its widgets are hidden and the window
 * shrinks to fit what remains.
 */
#include "outputsocketwindow.h"

#include "common/outputsocketcontrolaction.h"
#include "panel/base/formfit.h"
#include "ui_outputsocketwindow.h"

OutputSocketWindow::OutputSocketWindow(bool section1Available, bool section2Available, QWidget* parent)
    : QDialog(parent), ui(new Ui::OutputSocketWindow)
{
    ui->setupUi(this);
    fixSizeToFont(this);
    // The delay labels of a larger font need a wider form.
    growWindowToText(this, ui->verticalLayoutWidget_3);
    ui->socketCheckBox1->setEnabled(section1Available);
    ui->socketCheckBox2->setEnabled(section2Available);
    for (QWidget* w : {static_cast<QWidget*>(ui->socketCheckBox2), static_cast<QWidget*>(ui->enableRadio2),
                       static_cast<QWidget*>(ui->disableRadio2), static_cast<QWidget*>(ui->textLabel2),
                       static_cast<QWidget*>(ui->delayTime2)})
        w->setVisible(section2Available);
    // The distance from the holder's bottom to the window's bottom is taken first. The layout is
    // activated so its size hint leaves out the hidden row. The window is then fixed at the
    // holder's new bottom plus that distance. Example: a window 300 high with the holder's bottom
    // at 250 gives below = 50; a hint of 120 with the holder's top at 20 gives bottom 139, so the
    // height becomes 189.
    if (!section2Available) {
        // One section: the form is as high as what is left of it needs.
        QWidget* holder = ui->verticalLayoutWidget_3;
        const int below = height() - holder->geometry().bottom();
        holder->layout()->activate();
        const int high = holder->layout()->totalSizeHint().height();
        holder->setMaximumHeight(high);
        holder->resize(holder->width(), high);
        setFixedSize(width(), holder->geometry().bottom() + qMax(0, below));
    }
}

OutputSocketWindow::~OutputSocketWindow()
{
    delete ui;
}

// On cancel this returns false and leaves `action` untouched. A null action is created only on OK;
// otherwise the existing object is overwritten in place.
bool OutputSocketWindow::editAction(QSharedPointer<OutputSocketControlAction>& action, bool section1Available,
                                    bool section2Available)
{
    OutputSocketWindow dialog(section1Available, section2Available);
    if (action)
        dialog.showAction(*action);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!action)
        action.reset(new OutputSocketControlAction);
    dialog.writeAction(*action);
    return true;
}

// The radios, label and delay of section 1 are enabled only while its checkbox is checked. Whether
// the checkbox itself can be used was settled in the constructor.
void OutputSocketWindow::enableOutputSocket1Controls()
{
    const bool on = ui->socketCheckBox1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ui->enableRadio1), static_cast<QWidget*>(ui->disableRadio1),
                       static_cast<QWidget*>(ui->textLabel1), static_cast<QWidget*>(ui->delayTime1)})
        w->setEnabled(on);
}

void OutputSocketWindow::enableOutputSocket2Controls()
{
    const bool on = ui->socketCheckBox2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ui->enableRadio2), static_cast<QWidget*>(ui->disableRadio2),
                       static_cast<QWidget*>(ui->textLabel2), static_cast<QWidget*>(ui->delayTime2)})
        w->setEnabled(on);
}

void OutputSocketWindow::setSection1Enabled(bool enabled)
{
    // setChecked emits nothing when the state does not change, so the controls are brought into
    // line explicitly.
    ui->socketCheckBox1->setChecked(enabled);
    enableOutputSocket1Controls();
}

void OutputSocketWindow::setSection1SwitchOn(bool on)
{
    // Both radios are set, so the pair shows `on` whichever of them was checked before.
    ui->enableRadio1->setChecked(on);
    ui->disableRadio1->setChecked(!on);
}

void OutputSocketWindow::setSection1Delay(int seconds)
{
    ui->delayTime1->setValue(seconds);
}

void OutputSocketWindow::setSection2Enabled(bool enabled)
{
    ui->socketCheckBox2->setChecked(enabled);
    enableOutputSocket2Controls();
}

void OutputSocketWindow::setSection2SwitchOn(bool on)
{
    ui->enableRadio2->setChecked(on);
    ui->disableRadio2->setChecked(!on);
}

void OutputSocketWindow::setSection2Delay(int seconds)
{
    ui->delayTime2->setValue(seconds);
}

bool OutputSocketWindow::isSection1Enabled() const
{
    return ui->socketCheckBox1->isChecked();
}

bool OutputSocketWindow::isSection1SwitchOn() const
{
    // Only the enable radio is read: if neither radio is checked, the section counts as off.
    return ui->enableRadio1->isChecked();
}

int OutputSocketWindow::section1Delay() const
{
    return ui->delayTime1->value();
}

bool OutputSocketWindow::isSection2Enabled() const
{
    return ui->socketCheckBox2->isChecked();
}

bool OutputSocketWindow::isSection2SwitchOn() const
{
    return ui->enableRadio2->isChecked();
}

int OutputSocketWindow::section2Delay() const
{
    return ui->delayTime2->value();
}

void OutputSocketWindow::showAction(const OutputSocketControlAction& action)
{
    // Each section's checkbox is set before its radios and delay; the setter also refreshes which
    // of those controls are enabled.
    setSection1Enabled(action.first_sock_conf);
    setSection1SwitchOn(action.first_sock_ena);
    setSection1Delay(action.first_sock_delay);
    setSection2Enabled(action.second_sock_conf);
    setSection2SwitchOn(action.second_sock_ena);
    setSection2Delay(action.second_sock_delay);
}

void OutputSocketWindow::writeAction(OutputSocketControlAction& action) const
{
    // All six fields are written from the widgets, including those of a section whose controls are
    // hidden or disabled.
    action.first_sock_conf = isSection1Enabled();
    action.first_sock_ena = isSection1SwitchOn();
    action.first_sock_delay = section1Delay();
    action.second_sock_conf = isSection2Enabled();
    action.second_sock_ena = isSection2SwitchOn();
    action.second_sock_delay = section2Delay();
}
