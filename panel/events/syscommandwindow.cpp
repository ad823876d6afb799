/*
 * Builds in code a modal, fixed-size dialog for a system command action: the command line with a
 * file picker, its options, a delay in seconds and whether the UPS goes off afterwards. editAction
 * shows an existing record, runs the dialog and writes the record back on OK, creating it when
 * there was none. The UPS checkbox holds the inverse of the record's stanbyUps flag.
 */
#include "syscommandwindow.h"

#include "common/named.h"
#include "common/syscommandaction.h"
#include "common/widgets/receivedtext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Upper bound of the delay spin box; the lower bound is 0.
const int maximumDelaySeconds = 999900;

// Gives the row labels one minimum width so the edits of the command and options rows start at the
// same place.
QLabel* fixedWidthLabel(const QString& text, const char* name)
{
    QLabel* label = named(new QLabel(text), name);
    label->setMinimumWidth(100);
    return label;
}
} // namespace

SysCommandWindow::SysCommandWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SysCommandWindow"));
    setWindowTitle(tr("Polecenie systemowe"));
    setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
    setModal(true);
    resize(555, 331);

    // QObject::tr on purpose: the texts of this form have the context "QObject".
    QGroupBox* group = named(new QGroupBox(QObject::tr("Polecenia systemowe")), "commandGroup");
    auto* rows = new QVBoxLayout(group);

    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(fixedWidthLabel(QObject::tr("Polecenie"), "commandLabel"));
    commandLineEdit = named(new QLineEdit, "commandLineEdit");
    commandLineEdit->setMinimumWidth(280);
    commandRow->addWidget(commandLineEdit);
    QPushButton* openButton = named(new QPushButton(QObject::tr("Otwórz")), "openButton");
    commandRow->addWidget(openButton);
    rows->addLayout(commandRow);

    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(fixedWidthLabel(QObject::tr("Opcje"), "optionsLabel"));
    optionsEdit = named(new QLineEdit, "optionsEdit");
    optionsRow->addWidget(optionsEdit);
    rows->addLayout(optionsRow);

    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(
        named(new QLabel(QObject::tr("Czas, po którym polecenie zostanie wykonane")), "delayLabel"));
    delayRow->addStretch();
    delaySpinBox = named(new QSpinBox, "delaySpinBox");
    delaySpinBox->setRange(0, maximumDelaySeconds);
    delaySpinBox->setSingleStep(1);
    delaySpinBox->setSuffix(QObject::tr(" s"));
    delayRow->addWidget(delaySpinBox);
    rows->addLayout(delayRow);

    rows->addSpacing(20);
    upsOffCheckBox =
        named(new QCheckBox(QObject::tr("Po wykonaniu polecenia wyłącz zasilacz UPS")), "upsOffCheckBox");
    rows->addWidget(upsOffCheckBox);

    auto* bottomRow = new QHBoxLayout;
    QLabel* logo = named(new QLabel, "logoLabel");
    logo->setPixmap(QPixmap(QStringLiteral(":/images/images/maker_logo_s.png")));
    bottomRow->addWidget(logo);
    bottomRow->addStretch();
    QDialogButtonBox* buttonBox = named(
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal), "buttonBox");
    bottomRow->addWidget(buttonBox);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addWidget(group);
    mainLayout->addLayout(bottomRow);

    // OK and Cancel only close the dialog; editAction reads the fields after exec returns.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Open button fills the command from a file picker.
    connect(openButton, &QPushButton::clicked, this, &SysCommandWindow::openButtonClickHandler);

    // The final size comes from the layout's size hint, replacing the earlier resize, and is then
    // frozen so the dialog cannot be resized.
    adjustSize();
    setFixedSize(size());
}

void SysCommandWindow::setCommandLine(const QString& text)
{
    ReceivedText::show(commandLineEdit, text);
}

QString SysCommandWindow::commandLine() const
{
    return ReceivedText::of(commandLineEdit);
}

void SysCommandWindow::setCommandOptions(const QString& text)
{
    ReceivedText::show(optionsEdit, text);
}

QString SysCommandWindow::commandOptions() const
{
    return ReceivedText::of(optionsEdit);
}

void SysCommandWindow::setDelayTime(int seconds)
{
    delaySpinBox->setValue(seconds);
}

int SysCommandWindow::delayTime() const
{
    return delaySpinBox->value();
}

void SysCommandWindow::setUpsOffChecked(bool checked)
{
    upsOffCheckBox->setChecked(checked);
}

bool SysCommandWindow::isUpsOffChecked() const
{
    return upsOffCheckBox->isChecked();
}

void SysCommandWindow::setUpsOffEnabled(bool enabled)
{
    upsOffCheckBox->setEnabled(enabled);
}

void SysCommandWindow::showAction(const SysCommandAction& action)
{
    setCommandLine(action.command_line);
    setCommandOptions(action.command_options);
    setDelayTime(action.delay_time);
    // Ticked means the UPS goes off, so stanbyUps true shows an unticked box; writeAction inverts
    // it back, so an untouched dialog writes the same flag.
    setUpsOffChecked(!action.stanbyUps);
}

void SysCommandWindow::writeAction(SysCommandAction& action) const
{
    action.command_line = commandLine();
    action.command_options = commandOptions();
    action.delay_time = delayTime();
    action.stanbyUps = !isUpsOffChecked();
}

// No record leaves the form's defaults; Cancel returns false with the pointer unchanged.
bool SysCommandWindow::editAction(QSharedPointer<SysCommandAction>& action, bool upsOffEnabled)
{
    SysCommandWindow dialog;
    if (action)
        dialog.showAction(*action);
    // Set after showAction: a disabled box still shows and writes back the stored state, so the
    // record's stanbyUps survives OK when the option is off.
    dialog.setUpsOffEnabled(upsOffEnabled);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!action)
        action.reset(new SysCommandAction);
    dialog.writeAction(*action);
    return true;
}

void SysCommandWindow::openButtonClickHandler()
{
    // An empty result, as on cancel, leaves the command as it was.
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Wybierz plik"), QString(), tr("Wszystkie pliki (*.*)"));
    if (!file.isEmpty()) {
        // The chosen path replaces the whole command, also one shown cut.
        commandLineEdit->setText(file);
        // Whatever read-only state the edit had is lifted, since it now holds the picked path in
        // full.
        commandLineEdit->setReadOnly(false);
    }
}
