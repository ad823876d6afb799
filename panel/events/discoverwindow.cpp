/*
 * A dialog for finding computers on the network. exec first sends a datagram to each broadcast
 * address of the planned interfaces and then runs the dialog. While it runs, addresses arriving
 * through the relay reach addDiscoveredComputer, which either enables a greyed configured row or
 * lists an unknown address. On Add, an accepted computer dialog lets takeComputer move the row to
 * the managed list and record the computer for addedComputers.
 */
#include "discoverwindow.h"

#include "common/helpers.h"
#include "common/localsettings.h"
#include "common/named.h"
#include "common/widgets/messagebox.h"
#include "computerconfigurationwindow.h"
#include "panel/base/dialogguard.h"
#include "panel/base/dialogrelay.h"
#include "panel/events/core/networkconfiguration.h"
#include "ui_discoverwindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUdpSocket>
#include <QVBoxLayout>

namespace {
const int columnWidth = 150;
const QByteArray discoveryDatagram("5");
} // namespace

DiscoverWindow::DiscoverWindow(const DialogRelay& relay, QWidget* parent)
    : QDialog(parent), ui(new Ui::DiscoverWindow), relay(relay)
{
    ui->setupUi(this);
    managedTree = makeTree("managedTree", ui->groupBox_3);
    unmanagedTree = makeTree("unmanagedTree", ui->groupBox);
    connect(unmanagedTree, &QTreeWidget::itemSelectionChanged, this,
            &DiscoverWindow::discoveredComputerSelectionChangedHandler);
    // The window is never smaller than its designed size or than what the two added lists need,
    // and it cannot be resized afterwards.
    setFixedSize(sizeHint().expandedTo(size()));
}

DiscoverWindow::~DiscoverWindow()
{
    delete ui;
}

// Adds a caption row with a two-column tree under it to the box's layout, which must be a
// QVBoxLayout. The captions and the columns share columnWidth, so they line up.
QTreeWidget* DiscoverWindow::makeTree(const char* name, QWidget* box)
{
    auto* captions = new QHBoxLayout;
    captions->setContentsMargins(0, 5, 0, 0);
    captions->setSpacing(0);
    for (const QString& text : {tr("Nazwa"), tr("Adres")}) {
        auto* caption = new QLabel(text);
        caption->setMinimumWidth(columnWidth);
        caption->setStyleSheet(QStringLiteral("QLabel { font-weight: 600; color: #59595b; }"));
        captions->addWidget(caption);
    }
    auto* tree = named(new QTreeWidget, name);
    tree->setColumnCount(2);
    tree->setHeaderHidden(true);
    tree->setIndentation(0);
    tree->setColumnWidth(0, columnWidth);
    tree->setColumnWidth(1, columnWidth);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addLayout(captions);
    layout->addWidget(tree);
    return tree;
}

void DiscoverWindow::setDiscoveryTargets(const QList<DiscoveryInterface>& targets, quint16 targetPort)
{
    interfaces = targets;
    port = targetPort;
}

void DiscoverWindow::fillConfiguredComputers(const QVector<Computer>& computers)
{
    configuredComputers = computers;
    // Drops everything from the first colon on, e.g. "host:1234" becomes "host", so the row can
    // match the bare address that addDiscoveredComputer compares.
    static const QRegularExpression suffix(QStringLiteral(":.*$"));
    for (const Computer& computer : computers) {
        QString address = computer.computer_address;
        address.remove(suffix);
        auto* row = new QTreeWidgetItem(managedTree);
        row->setText(0, computer.computer_name);
        // The local computer is shown under the server address from the local settings and stays
        // enabled.
        if (NetworkConfiguration::isLocalAddress(address)) {
            row->setText(1, LocalSettings().serverAddress());
        } else {
            // Greyed until the computer answers the datagram.
            row->setText(1, address);
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        }
    }
}

void DiscoverWindow::addDiscoveredComputer(QString ip)
{
    // Only an address can be taken over as a computer.
    if (QHostAddress(ip).isNull())
        return;
    // Matching is on the exact text of the address column; a known computer is only enabled and
    // never listed twice.
    for (int i = 0; i < managedTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = managedTree->topLevelItem(i);
        if (row->text(1) == ip) {
            row->setFlags(row->flags() | Qt::ItemIsEnabled);
            return;
        }
    }
    for (int i = 0; i < unmanagedTree->topLevelItemCount(); ++i) {
        if (unmanagedTree->topLevelItem(i)->text(1) == ip)
            return;
    }
    // The machine's own addresses, kept by the last broadcast, are not offered.
    if (ownAddresses.contains(ip))
        return;
    auto* row = new QTreeWidgetItem(unmanagedTree);
    // Until the computer is taken over, its address also stands for its name.
    row->setText(0, ip);
    row->setText(1, ip);
}

void DiscoverWindow::discoveredComputerSelectionChangedHandler()
{
    ui->addButton->setEnabled(unmanagedTree->currentItem() != nullptr);
}

void DiscoverWindow::addButtonClickHandler()
{
    // The address is copied now, since discovered rows keep arriving while the modal dialog runs.
    QTreeWidgetItem* current = unmanagedTree->currentItem();
    if (!current)
        return;
    const QString address = current->text(1);
    DialogGuard<ComputerConfigurationWindow> dialog(computerConfigurationWindow,
                                                    new ComputerConfigurationWindow(nullptr));
    connectToService(dialog.get(), controller, relay);
    // No groups are offered, and the address and group are locked, so the dialog only confirms
    // this address.
    dialog->setGroups({});
    dialog->setComputerAddress(address);
    dialog->lockAddressAndGroup();
    if (dialog->exec() == QDialog::Accepted)
        takeComputer(address, *dialog.get());
}

void DiscoverWindow::takeComputer(const QString& address, const ComputerConfigurationWindow& confirmed)
{
    // Only the first row with this address moves. Its clone keeps the row's flags and address and
    // takes the confirmed name. The record is appended even when no row matched.
    for (int i = 0; i < unmanagedTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = unmanagedTree->topLevelItem(i);
        if (row->text(1) != address)
            continue;
        QTreeWidgetItem* managed = row->clone();
        managed->setText(0, confirmed.computerName());
        managedTree->addTopLevelItem(managed);
        delete row;
        break;
    }
    Computer computer;
    computer.computer_name = confirmed.computerName();
    computer.computer_address = confirmed.computerAddress();
    computer.computer_password = confirmed.password();
    takenOver.append(computer);
}

QVector<Computer> DiscoverWindow::addedComputers() const
{
    return takenOver;
}

void DiscoverWindow::broadcast()
{
    // Each call starts from an empty own-address list and a fresh socket; interfaces set by
    // setDiscoveryTargets take the place of the system's.
    ownAddresses.clear();
    discoverySocket = named(new QUdpSocket(this), "discoverySocket");
    const DiscoveryPlan plan = planDiscovery(interfaces ? *interfaces : systemDiscoveryInterfaces());
    ownAddresses = plan.ownAddresses;
    // A failed send is not reported; the other networks are still tried.
    for (const QHostAddress& address : plan.broadcasts) {
        discoverySocket->writeDatagram(discoveryDatagram, address, port);
        discoverySocket->flush();
    }
    // Nothing is read from this socket; answers come in through the relay's computerDiscovered
    // signal.
    discoverySocket->close();
}

int DiscoverWindow::exec()
{
    // The broadcast goes out before the modal loop, so every answer that arrives while the dialog
    // runs is listed.
    broadcast();
    return QDialog::exec();
}

void connectToService(DiscoverWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay)
{
    // Without this call, the computer dialog gets a null controller and no discovered address
    // reaches the window.
    dialog->controller = controller;
    QObject::connect(&relay, &DialogRelay::computerDiscovered, dialog,
                     &DiscoverWindow::addDiscoveredComputer);
}
