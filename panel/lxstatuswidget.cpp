/*
 * Draws a three-row status strip: the connection to the service, communication with the selected
 * device, and a shutdown countdown. Each setter stores its value and calls refresh(), which works
 * out what every row should show and redraws a row only when that result differs from what was
 * last drawn. The device row and the countdown row follow the service state, so a change of
 * service state alone can redraw all three rows. Each of the two upper icons has its own spinner
 * movie; the widget owns both and detaches them from the labels before deleting them.
 */
#include "lxstatuswidget.h"

#include "panel/core/serviceversion.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace {
// One file is used for both spinners, but each label gets its own QMovie, so stopping one leaves
// the other running.
const char* const spinnerPath = ":/images/images/loading_spinner.gif";

const char* const greyBold = "color: #59595B; font: bold;";
// Dark enough to read at 4.5:1 on the window's grey.
const char* const redBold = "color: #c00d0d; font: bold;";

// Fixed at 21 by 21 pixels, so switching between a spinner, a pixmap and nothing never shifts the
// text column.
QLabel* makeIconLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(21, 21);
    label->setMaximumSize(21, 21);
    return label;
}

QLabel* makeTextLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(21);
    return label;
}

void showSpinner(QLabel* label, QMovie* spinner)
{
    label->setMovie(spinner);
    spinner->start();
}

// Clearing the label first detaches the movie; stopping it saves the timer.
void showPixmap(QLabel* label, QMovie* spinner, const QPixmap& pixmap)
{
    spinner->stop();
    label->setPixmap(pixmap);
}
} // namespace

LXStatusWidget::LXStatusWidget(QWidget* parent)
    : QWidget(parent), statusGrid(new QGridLayout), serviceIconLabel(makeIconLabel("serviceIconLabel", this)),
      deviceIconLabel(makeIconLabel("deviceIconLabel", this)),
      countdownIconLabel(makeIconLabel("countdownIconLabel", this)), serviceTextLayout(new QVBoxLayout),
      serviceCaptionLabel(makeTextLabel("serviceCaptionLabel", this)),
      serviceHostLabel(makeTextLabel("serviceHostLabel", this)),
      serviceWarningLabel(makeTextLabel("serviceWarningLabel", this)),
      deviceTextLabel(makeTextLabel("deviceTextLabel", this)),
      countdownTextLabel(makeTextLabel("countdownTextLabel", this)), serviceState(ServiceUnknown),
      upsCommunicationState(DeviceUnknown), deviceType(Ups), countdownSeconds(0),
      okPixmap(QStringLiteral(":/images/images/ok.png")),
      errorPixmap(QStringLiteral(":/images/images/4e2.png")),
      versionWarningPixmap(QStringLiteral(":/images/images/srv_wrn.png")),
      unknownPixmap(QStringLiteral(":/images/images/unknown.png")),
      serviceSpinner(new QMovie(QString::fromLatin1(spinnerPath))),
      deviceSpinner(new QMovie(QString::fromLatin1(spinnerPath)))
{
    setLayout(statusGrid);
    // The group box around the strip has margins of its own; the height they would take
    // twice is needed by lines that wrap.
    statusGrid->setContentsMargins(0, 0, 0, 0);

    // The countdown icon never changes; only its visibility follows the remaining seconds.
    countdownIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/images/time.png")));
    countdownIconLabel->setVisible(false);

    statusGrid->addWidget(serviceIconLabel, 0, 0);
    statusGrid->addWidget(deviceIconLabel, 1, 0);
    statusGrid->addWidget(countdownIconLabel, 2, 0);

    // Translations and the service's version make lines longer than the column: they
    // wrap rather than being cut.
    for (QLabel* label :
         {serviceCaptionLabel, serviceHostLabel, serviceWarningLabel, deviceTextLabel, countdownTextLabel})
        label->setWordWrap(true);
    serviceTextLayout->setSpacing(1);
    serviceTextLayout->addWidget(serviceCaptionLabel);
    serviceTextLayout->addWidget(serviceHostLabel);
    serviceTextLayout->addWidget(serviceWarningLabel);
    statusGrid->addLayout(serviceTextLayout, 0, 1);

    statusGrid->addWidget(deviceTextLabel, 1, 1);
    countdownTextLabel->setVisible(false);
    statusGrid->addWidget(countdownTextLabel, 2, 1);

    // Keeps the lines in the top left corner however tall the group box is; the text
    // column takes the width, so that wrapped lines break only where they must.
    statusGrid->setColumnStretch(1, 1);
    // Row 3 holds no widget; its stretch takes all spare height below the three status rows.
    statusGrid->setRowStretch(3, 1);
}

LXStatusWidget::~LXStatusWidget()
{
    // The labels may still point at the movies; detach before deleting them.
    serviceIconLabel->clear();
    deviceIconLabel->clear();
    delete serviceSpinner;
    delete deviceSpinner;
}

void LXStatusWidget::setServiceState(const int& state, const QString& host)
{
    serviceState = state;
    serviceHost = host;
    // Leaving the connected state drops the old service's version, so a reconnect shows no version
    // until the new service reports one.
    if (state != ServiceConnected)
        reportedVersion.clear();
    refresh();
}

void LXStatusWidget::setServiceVersion(const QString& version)
{
    reportedVersion = version;
    refresh();
}

void LXStatusWidget::setUpsCommunicationState(const int& state)
{
    upsCommunicationState = state;
    refresh();
}

void LXStatusWidget::setDeviceType(const int& type)
{
    deviceType = type;
    refresh();
}

void LXStatusWidget::setCountdown(const int& seconds)
{
    countdownSeconds = seconds;
    refresh();
}

void LXStatusWidget::clearCountdown()
{
    countdownSeconds = 0;
    refresh();
}

void LXStatusWidget::refresh()
{
    // The first call draws every row whatever the drawn fields hold; later calls skip rows whose
    // result is unchanged.
    const bool first = !drawnOnce;
    drawnOnce = true;

    // State, host and version are joined into one string, so a change in any of the three redraws
    // the service row; for example, only the version arriving from "" to "2.1" still differs.
    const QString serviceLine =
        QString::number(serviceState) + QLatin1Char('\n') + serviceHost + QLatin1Char('\n') + reportedVersion;
    if (first || serviceLine != drawnServiceLine) {
        drawnServiceLine = serviceLine;
        drawServiceLine(serviceState, serviceHost, reportedVersion);
    }

    // Any service state other than connected, connecting or unknown, such as an error, shows the
    // static unknown icon instead of the device's state, since a device state reported over a
    // failed connection no longer holds.
    int deviceLine = DeviceUndeterminedIcon;
    if (serviceState == ServiceConnected)
        deviceLine = upsCommunicationState;
    else if (serviceState == ServiceConnecting)
        deviceLine = DeviceUndetermined;
    else if (serviceState == ServiceUnknown)
        deviceLine = DeviceUnknown;
    // The device type is compared too: the same state reads differently for a generator set and
    // for a UPS.
    if (first || deviceLine != drawnDeviceLine || deviceType != drawnDeviceType) {
        drawnDeviceLine = deviceLine;
        drawnDeviceType = deviceType;
        drawDeviceLine(deviceLine);
    }

    // A countdown shows only while connected; any other service state gives 0, which hides the row
    // without losing the stored seconds.
    const int countdown = serviceState == ServiceConnected ? countdownSeconds : 0;
    if (first || countdown != drawnCountdown) {
        drawnCountdown = countdown;
        drawCountdownLine(countdown);
    }
}

void LXStatusWidget::drawServiceLine(int state, const QString& host, const QString& version)
{
    // Cleared on every redraw, so a version warning from an earlier connection never stays under
    // another state.
    serviceWarningLabel->clear();
    switch (state) {
    case ServiceConnecting:
        showSpinner(serviceIconLabel, serviceSpinner);
        serviceCaptionLabel->setText(tr("Trwa łączenie z usługą:"));
        serviceCaptionLabel->setStyleSheet(QStringLiteral("color: #FF6600; font: bold;"));
        serviceHostLabel->setText(host);
        serviceHostLabel->setStyleSheet(QStringLiteral("color: #FF6600; font: bold italic;"));
        break;
    case ServiceConnected: {
        // Only a version the service reported can differ: a late reply is no verdict.
        const bool matches = !serviceVersionDiffers(version);
        // The version warning is drawn as a separate line below the host and uses a different
        // icon, while the caption still says the service is connected.
        showPixmap(serviceIconLabel, serviceSpinner, matches ? okPixmap : versionWarningPixmap);
        serviceCaptionLabel->setText(tr("Połączono z usługą:"));
        serviceCaptionLabel->setStyleSheet(QLatin1String(greyBold));
        serviceHostLabel->setText(host);
        serviceHostLabel->setStyleSheet(QStringLiteral("color: #59595B; font: bold italic;"));
        if (!matches) {
            QString warning = tr("Niezgodna wersja usługi");
            // With no version known the warning carries no number; with "2.1" it ends in " (v.
            // 2.1)".
            if (!version.isEmpty())
                warning += QStringLiteral(" (v. %1)").arg(version);
            serviceWarningLabel->setText(warning);
            serviceWarningLabel->setStyleSheet(QStringLiteral("color: #FF6600; font: bold"));
        }
        break;
    }
    case ServiceError:
        showPixmap(serviceIconLabel, serviceSpinner, errorPixmap);
        serviceCaptionLabel->setText(tr("Błąd połączenia z usługą:"));
        serviceCaptionLabel->setStyleSheet(QLatin1String(redBold));
        serviceHostLabel->setText(host);
        serviceHostLabel->setStyleSheet(QStringLiteral("color: #c00d0d; font: bold italic;"));
        break;
    default:
        // Any unlisted state clears the icon and both text lines.
        showPixmap(serviceIconLabel, serviceSpinner, QPixmap());
        serviceCaptionLabel->clear();
        serviceHostLabel->clear();
        break;
    }
}

void LXStatusWidget::drawDeviceLine(int state)
{
    const bool generator = deviceType == GeneratorSet;
    switch (state) {
    // Both undetermined cases share one text; only the icon differs, a running spinner while the
    // service is being reached and a still picture otherwise.
    case DeviceUndetermined:
    case DeviceUndeterminedIcon:
        if (state == DeviceUndetermined)
            showSpinner(deviceIconLabel, deviceSpinner);
        else
            showPixmap(deviceIconLabel, deviceSpinner, unknownPixmap);
        // The generator's text carries its own line break.
        deviceTextLabel->setText(generator ? tr("Komunikacja z agregatem\nnieznana")
                                           : tr("Komunikacja z UPS nieznana"));
        deviceTextLabel->setStyleSheet(QLatin1String(greyBold));
        break;
    case DeviceNoCommunication:
        showPixmap(deviceIconLabel, deviceSpinner, errorPixmap);
        deviceTextLabel->setText(generator ? tr("Brak komunikacji z agregatem")
                                           : tr("Brak komunikacji z UPS"));
        deviceTextLabel->setStyleSheet(QLatin1String(redBold));
        break;
    case DeviceConnected:
        showPixmap(deviceIconLabel, deviceSpinner, okPixmap);
        deviceTextLabel->setText(generator ? tr("Połączono z agregatem") : tr("Połączono z UPS"));
        deviceTextLabel->setStyleSheet(QLatin1String(greyBold));
        break;
    // Any other state leaves the row empty, with no icon.
    default:
        showPixmap(deviceIconLabel, deviceSpinner, QPixmap());
        deviceTextLabel->clear();
        break;
    }
}

void LXStatusWidget::drawCountdownLine(int seconds)
{
    // Zero or a negative count hides the row; for example, 90 gives the translated "Wyłączenie za"
    // followed by " 90 s".
    const bool shown = seconds > 0;
    countdownTextLabel->setText(shown ? QStringLiteral("%1 %2 s").arg(tr("Wyłączenie za")).arg(seconds)
                                      : QString());
    // Setting a style sheet repolishes the label, so it is set only when it differs, and a
    // countdown that ticks every second does not restyle the label each time.
    if (countdownTextLabel->styleSheet() != QLatin1String(redBold))
        countdownTextLabel->setStyleSheet(QLatin1String(redBold));
    countdownIconLabel->setVisible(shown);
    countdownTextLabel->setVisible(shown);
}
