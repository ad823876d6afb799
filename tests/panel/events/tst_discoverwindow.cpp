/*
 * Tests the dialog that finds computers on the network and lets one be taken over into the
 * configuration. In datagramAndRows the dialog runs alone: it sends to the broadcast address of
 * each suitable interface entry, where a loopback listener stands in for the network, and the test
 * feeds it addresses by hand. In takeOver the dialog is opened from the network configuration
 * dialog against a simulated service, whose discovery replies the controller passes on through the
 * relay. The new computer lands in the list the service stores, but only after its password checks
 * out. Every dialog runs modally, so its checks sit in callbacks registered with answerNextDialog
 * before the exec or click that opens it.
 */
#include "common/helpers.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogrelay.h"
#include "panel/events/computerconfigurationwindow.h"
#include "panel/events/discoverwindow.h"
#include "panel/events/networkconfigurationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkinterfaces.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/replybuilder.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTreeWidget>
#include <QUdpSocket>

using LxTest::ShownBox;
using LxTest::takeMessageBoxes;

namespace {
using LxTest::entry;
using LxTest::lan;

// Loopback has no broadcast address, so the "networks" here broadcast to
// 127.0.0.1, where the test listens: two entries of one network that may send,
// and a loopback and a down interface that must not.
QList<DiscoveryInterface> testInterfaces()
{
    // Only the first interface may send. Its two IPv4 entries broadcast to the listener, and its
    // IPv6 entry has no broadcast address, which gives the two datagrams datagramAndRows expects.
    return {{lan, {entry("192.0.2.10", "127.0.0.1"), entry("192.0.2.11", "127.0.0.1"), entry("fe80::10")}},
            {lan | QNetworkInterface::IsLoopBack, {entry("127.0.0.1", "127.0.0.1")}},
            {QNetworkInterface::CanBroadcast, {entry("198.51.100.7", "127.0.0.1")}}};
}

QVector<Computer> configured()
{
    // The ids run from 0 to 2, so a computer taken over is numbered 3. Magazyn's address carries a
    // port, and Serwer's is the loopback address.
    return {computer(0, QStringLiteral("Biuro"), QStringLiteral("192.168.1.20")),
            computer(1, QStringLiteral("Magazyn"), QStringLiteral("192.168.1.10:3052")),
            computer(2, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1"))};
}

QStringList rows(const QTreeWidget* tree)
{
    // Each row reads name | address, with (grey) appended when the item is disabled.
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = tree->topLevelItem(i);
        texts << row->text(0) + QStringLiteral(" | ") + row->text(1) +
                     ((row->flags() & Qt::ItemIsEnabled) ? QString() : QStringLiteral(" (grey)"));
    }
    return texts;
}

// A UDP listener on loopback, standing in for the networked computers.
struct Listener
{
    QUdpSocket socket;
    // Port 0 lets the system choose a free port, which the tests pass to the dialogs as the
    // discovery port.
    bool bind() { return socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    QList<QByteArray> received()
    {
        // Drains only what has already arrived, so callers poll it inside a QTRY loop.
        QList<QByteArray> datagrams;
        while (socket.hasPendingDatagrams())
            datagrams.append(socket.receiveDatagram().data());
        return datagrams;
    }
};
} // namespace

class TestDiscoverWindow : public QObject
{
    Q_OBJECT

private slots:
    // The watchdog's 30 seconds match the wait for datagrams in datagramAndRows.
    void init() { watchdog = new LxTest::ModalWatchdog(30000); }
    void cleanup()
    {
        LxTest::closeAllMessageBoxes();
        delete watchdog;
    }
    void datagramAndRows();
    void takeOver_data();
    void takeOver();

private:
    LxTest::ModalWatchdog* watchdog = nullptr;
};

void TestDiscoverWindow::datagramAndRows()
{
    Listener listener;
    QVERIFY(listener.bind());
    DialogRelay relay;
    DiscoverWindow dialog(relay);
    // Targets and configured computers are set before exec, because the datagrams go out when the
    // dialog runs and the managed tree starts from the configured list.
    dialog.setDiscoveryTargets(testInterfaces(), listener.socket.localPort());
    dialog.fillConfiguredComputers(configured());

    QList<QByteArray> datagrams;
    QStringList before, after;
    bool addEnabledWithoutRow = true, addEnabledWithRow = false;
    // The callback runs inside exec while the dialog is modal, and reject ends that loop. Results
    // are copied out to be compared once exec returns.
    LxTest::answerNextDialog([&](QWidget*) {
        // Sent before the dialog runs: one datagram per suitable entry, the byte "5".
        const auto bothIn = [&] {
            datagrams += listener.received();
            return datagrams.size() >= 2;
        };
        QTRY_VERIFY_WITH_TIMEOUT(bothIn(), 30000);
        auto* managed = dialog.findChild<QTreeWidget*>(QStringLiteral("managedTree"));
        auto* unmanaged = dialog.findChild<QTreeWidget*>(QStringLiteral("unmanagedTree"));
        before = rows(managed);
        // Add starts disabled while no unmanaged row is chosen.
        addEnabledWithoutRow = dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->isEnabled();
        for (const char* ip : {"192.168.1.10", "10.0.0.7", "10.0.0.7", "192.0.2.11", "fe80::10", "127.0.0.1"})
            dialog.addDiscoveredComputer(QLatin1String(ip));
        after = rows(managed) + QStringList{QStringLiteral("--")} + rows(unmanaged);
        unmanaged->setCurrentItem(unmanaged->topLevelItem(0));
        addEnabledWithRow = dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->isEnabled();
        dialog.reject();
    });
    dialog.exec();

    QCOMPARE(datagrams, (QList<QByteArray>{"5", "5"}));
    QCOMPARE(before, (QStringList{"Biuro | 192.168.1.20 (grey)", "Magazyn | 192.168.1.10 (grey)",
                                  "Serwer | localhost"}));
    // A configured computer is only ungreyed (matched without its port); the
    // same address twice gives one row; this machine's own addresses none.
    QCOMPARE(after, (QStringList{"Biuro | 192.168.1.20 (grey)", "Magazyn | 192.168.1.10",
                                 "Serwer | localhost", "--", "10.0.0.7 | 10.0.0.7"}));
    QVERIFY(!addEnabledWithoutRow);
    QVERIFY(addEnabledWithRow);
}

void TestDiscoverWindow::takeOver_data()
{
    QTest::addColumn<bool>("rightPassword");
    QTest::newRow("password matches") << true;
    QTest::newRow("wrong password") << false;
}

void TestDiscoverWindow::takeOver()
{
    QFETCH(bool, rightPassword);
    ServiceRig rig;
    Luminorix::UpsSocketController controller;
    DialogRelay relay;
    Listener listener;
    QVERIFY(listener.bind());
    // The service starts with the three configured computers and knows the administrator password
    // for 10.0.0.7.
    rig.world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(configured())));
    rig.world.setNetclientPassword(QStringLiteral("10.0.0.7"), QStringLiteral("tajne"));
    // The service lists the device the network dialog is opened on.
    rig.world.setDevices({LxSim::SimDevice::named(QStringLiteral("1"), QStringLiteral("KitePro_USB"),
                                                  QStringLiteral("usb"), QStringLiteral("UPS"))});
    QVERIFY(rig.listen());
    QVERIFY(rig.connect(controller));
    // The window's part: it forwards every discovered address through its relay.
    QObject::connect(&controller, &Luminorix::UpsSocketController::discoveredComputer, &relay,
                     &DialogRelay::computerDiscovered);

    const Luminorix::Utils::Ups ups = UpsRecord(QStringLiteral("1"), QStringLiteral("KitePro_USB"));
    NetworkConfigurationWindow network(ups, relay);
    rig.logIn(controller);
    connectToService(&network, &controller, relay);
    network.setDiscoveryTargets(testInterfaces(), listener.socket.localPort());
    // The test then waits for the discover button to become enabled before clicking it.
    network.requestNetworkConfiguration(ups.id);
    network.show();
    QTRY_VERIFY(network.findChild<QPushButton*>(QStringLiteral("discoverButton"))->isEnabled());

    QStringList managedAfter, unmanagedAfter;
    QList<ShownBox> boxes;
    // Registered before the click that opens the discovery dialog modally.
    LxTest::answerNextDialog([&](QWidget* widget) {
        auto* discovery = qobject_cast<DiscoverWindow*>(widget);
        QVERIFY(discovery);
        // Texts that are no address give no row that could be taken over.
        for (const char* text : {"", "  ", "nie-adres", "10.0.0.7"})
            rig.server.push(LxSim::ReplyBuilder::discovered(QLatin1String(text)));
        auto* unmanaged = discovery->findChild<QTreeWidget*>(QStringLiteral("unmanagedTree"));
        QTRY_COMPARE(rows(unmanaged), QStringList{"10.0.0.7 | 10.0.0.7"});
        unmanaged->setCurrentItem(unmanaged->topLevelItem(0));

        // Add opens the computer dialog modally, so its answer is registered before the click.
        LxTest::answerNextDialog([&](QWidget* inner) {
            auto* computerDialog = qobject_cast<ComputerConfigurationWindow*>(inner);
            QVERIFY(computerDialog);
            // The address found is fixed, yet readable whole; no group is offered.
            auto* address = computerDialog->findChild<QLineEdit*>(QStringLiteral("computerAddressEdit"));
            QVERIFY(address->isReadOnly());
            QVERIFY(address->isEnabled());
            QCOMPARE(computerDialog->computerAddress(), QStringLiteral("10.0.0.7"));
            QCOMPARE(computerDialog->groupName(), QString());
            computerDialog->findChild<QLineEdit*>(QStringLiteral("computerNameEdit"))
                ->setText(QStringLiteral("Nowy"));
            computerDialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))
                ->setText(rightPassword ? QStringLiteral("tajne") : QStringLiteral("zle"));
            computerDialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            if (rightPassword) {
                QTRY_VERIFY(!computerDialog->isVisible());
                return;
            }
            // With a wrong password the computer dialog stays open with one warning box, and
            // Cancel then closes it.
            QTRY_COMPARE(LxTest::visibleMessageBoxes().size(), 1);
            boxes = takeMessageBoxes();
            QVERIFY(computerDialog->isVisible());
            computerDialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        discovery->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        managedAfter = rows(discovery->findChild<QTreeWidget*>(QStringLiteral("managedTree")));
        unmanagedAfter = rows(unmanaged);
        discovery->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    network.findChild<QPushButton*>(QStringLiteral("discoverButton"))->click();

    QStringList available;
    // The available computers sit as children under the first top-level item.
    QTreeWidgetItem* header =
        network.findChild<QTreeWidget*>(QStringLiteral("availableComputers"))->topLevelItem(0);
    for (int i = 0; i < header->childCount(); ++i)
        available << header->child(i)->text(0) + QStringLiteral(" | ") + header->child(i)->text(1);

    if (!rightPassword) {
        QCOMPARE(boxes,
                 (QList<ShownBox>{{QStringLiteral("Nieprawidłowe hasło"),
                                   QStringLiteral("Podane hasło administratora jest nieprawidłowe")}}));
        QCOMPARE(unmanagedAfter, QStringList{"10.0.0.7 | 10.0.0.7"});
        // Three rows are just the configured computers, so nothing was taken over.
        QCOMPARE(available.size(), 3);
        return;
    }
    QCOMPARE(unmanagedAfter, QStringList{});
    QCOMPARE(managedAfter.last(), QStringLiteral("Nowy | 10.0.0.7"));
    QCOMPARE(available.last(), QStringLiteral("Nowy | 10.0.0.7"));
    // Numbered on the way in, in no group.
    network.accept();
    // Accepting sends the computer list. The test waits until the service's stored payload ends
    // with the new computer's name, address, password and id 3.
    QTRY_VERIFY(
        !rig.world.computersPayload().isEmpty() &&
        rig.world.computersPayload().endsWith(QStringLiteral(
            "<computer><computer_name>Nowy</computer_name><computer_address>10.0.0.7</computer_address>"
            "<computer_password>tajne</computer_password><computer_configId>3</computer_configId>"
            "</computer>")));
}

LX_TEST_MAIN(TestDiscoverWindow)
#include "tst_discoverwindow.moc"
