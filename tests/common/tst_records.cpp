/*
 * Checks the shared record types: their default field values, that copies of an Event share its
 * five action objects and free them with the last copy, and that the records are registered with
 * the Qt meta-type system under their spelled-out names. Registration lets the records cross
 * queued, string-based connections and travel inside QVariants. RecordSender and RecordReceiver
 * act as the two ends of such a connection, and the receiver only stores what arrives and counts
 * calls. ActionWatch holds weak pointers to an event's actions, so a test can see when the last
 * owner lets them go. eventWithAllActions fills every action with a distinct value, which the
 * tests compare against after copying or transport.
 */
#include "common/metatypes.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/networkrecords.h"

#include <QMetaType>
#include <QObject>
#include <QWeakPointer>

using Luminorix::Utils::ApplicationConfiguration;
using Luminorix::Utils::currentDeviceStatus;
using Luminorix::Utils::SerialPort;
using Luminorix::Utils::SmtpConfig;
using Luminorix::Utils::Ups;

// Sends records across a queued, string-based connection the way the link does.
class RecordSender : public QObject
{
    Q_OBJECT
signals:
    // The parameter types are spelled exactly as in the SIGNAL and SLOT strings below, because
    // string-based connect matches signatures by their normalized text.
    void eventsReady(QVector<Event> events);
    void smtpReady(Luminorix::Utils::SmtpConfig config);
};

class RecordReceiver : public QObject
{
    Q_OBJECT
public:
    QVector<Event> events;
    SmtpConfig smtp;
    // Both slots count here, so after one emission of each signal the test waits for 2.
    int calls = 0;

public slots:
    void takeEvents(QVector<Event> received)
    {
        events = received;
        ++calls;
    }
    void takeSmtp(Luminorix::Utils::SmtpConfig received)
    {
        smtp = received;
        ++calls;
    }
};

namespace {

// Weak pointers do not keep the actions alive, so allFreed turns true only once every Event
// holding a strong reference has dropped it.
struct ActionWatch
{
    QWeakPointer<MessageAction> message;
    QWeakPointer<SysCommandAction> sysCommand;
    QWeakPointer<SendMailAction> sendMail;
    QWeakPointer<PowerOffAction> powerOff;
    QWeakPointer<OutputSocketControlAction> outputSocket;

    explicit ActionWatch(const Event& e)
        : message(e.messageAction), sysCommand(e.sysCommandAction), sendMail(e.sendMailAction),
          powerOff(e.powerOffAction), outputSocket(e.outputSocketAction)
    {
    }
    bool allFreed() const
    {
        return message.isNull() && sysCommand.isNull() && sendMail.isNull() && powerOff.isNull() &&
               outputSocket.isNull();
    }
};

Event eventWithAllActions()
{
    // The checks in eventCopyOutlivesSource show that this gives event_state on_battery,
    // event_parentId 2 and event_number 4, and that the fourth text is never checked.
    Event e = stored(QStringLiteral("on_battery"), 2, 4, QStringLiteral("stateNormal,ON,==,"));
    // Each action gets a value that differs from its default, so reading that value after a copy
    // or transport shows the same object arrived.
    e.messageAction = QSharedPointer<MessageAction>::create();
    e.messageAction->message_text = QStringLiteral("Praca rezerwowa");
    e.sysCommandAction = QSharedPointer<SysCommandAction>::create();
    e.sysCommandAction->command_line = QStringLiteral("shutdown.cmd");
    e.sysCommandAction->delay_time = 30;
    e.sendMailAction = QSharedPointer<SendMailAction>::create();
    e.sendMailAction->receipent = QStringLiteral("admin@example.org");
    e.powerOffAction = QSharedPointer<PowerOffAction>::create();
    e.powerOffAction->stanbyUps = true;
    e.outputSocketAction = QSharedPointer<OutputSocketControlAction>::create();
    e.outputSocketAction->second_sock_delay = 7;
    return e;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void upsDefaults()
    {
        const Ups ups;
        // Only ups_shutdown_supported starts true; every other flag starts false and every text
        // and list starts empty.
        QVERIFY(ups.ups_shutdown_supported);
        QVERIFY(!ups.parallel_unit);
        QVERIFY(!ups.power_compensation);
        QVERIFY(!ups.output_socket1);
        QVERIFY(!ups.output_socket2);
        QVERIFY(!ups.reset_events_request);
        QVERIFY(ups.id.isEmpty());
        QVERIFY(ups.model_name.isEmpty());
        QVERIFY(ups.phy_ids.isEmpty());
        QVERIFY(ups.unit_address.isEmpty());
        QVERIFY(ups.user_defined_name.isEmpty());
    }

    void statusDefaults()
    {
        const currentDeviceStatus status;
        QCOMPARE(status.id, -1);
        QVERIFY(status.ups_shutdown_supported);
        QVERIFY(!status.connected);
        QVERIFY(!status.parallel_unit);
        QVERIFY(!status.master);
        QVERIFY(!status.power_compensation);
        QVERIFY(!status.output_socket1);
        QVERIFY(!status.output_socket2);
        QVERIFY(status.status.empty());
        QVERIFY(status.unit_address.empty());
    }

    void otherDefaults()
    {
        // A Computer's config id defaults to -1, just as currentDeviceStatus's id does.
        QCOMPARE(Computer().computer_configId, -1);
        QVERIFY(!SerialPort().is_port_free);
        QVERIFY(!SmtpConfig().authentication);
        const ApplicationConfiguration app;
        QVERIFY(app.orvendesk_path.isEmpty());
        QVERIFY(!app.run_on_boot);
        QVERIFY(!app.smtp.authentication);

        const Event e;
        QCOMPARE(e.event_number, 0);
        QCOMPARE(e.event_parentId, 0);
        // A default Event owns no actions, and each action pointer stays null until something
        // assigns it.
        QVERIFY(e.messageAction.isNull());
        QVERIFY(e.sysCommandAction.isNull());
        QVERIFY(e.sendMailAction.isNull());
        QVERIFY(e.powerOffAction.isNull());
        QVERIFY(e.outputSocketAction.isNull());
    }

    void smtpSecurityNamesAreBuiltOnce()
    {
        QCOMPARE(Luminorix::Utils::smtpSecurityNames(),
                 QStringList({QStringLiteral("none"), QStringLiteral("tls"), QStringLiteral("ssl")}));
        // Comparing addresses shows that each call returns a reference to one and the same list
        // rather than building a new one.
        QCOMPARE(&Luminorix::Utils::smtpSecurityNames(), &Luminorix::Utils::smtpSecurityNames());
    }

    // The copy must keep working after the event it came from is gone, and the
    // actions must go with the last copy.
    void eventCopyOutlivesSource()
    {
        // The source is made on the heap, so the test can destroy it at a chosen point while the
        // copy lives on.
        auto* source = new Event(eventWithAllActions());
        const ActionWatch watch(*source);
        auto* copy = new Event(*source);
        delete source;

        QCOMPARE(copy->event_state, QStringLiteral("on_battery"));
        QCOMPARE(copy->event_number, 4);
        QCOMPARE(copy->event_parentId, 2);
        QCOMPARE(copy->messageAction->message_text, QStringLiteral("Praca rezerwowa"));
        QCOMPARE(copy->sysCommandAction->command_line, QStringLiteral("shutdown.cmd"));
        QCOMPARE(copy->sysCommandAction->delay_time, 30);
        QCOMPARE(copy->sendMailAction->receipent, QStringLiteral("admin@example.org"));
        QVERIFY(copy->powerOffAction->stanbyUps);
        QCOMPARE(copy->outputSocketAction->second_sock_delay, 7);
        // The copy still holds strong references, so deleting the source leaves all the actions
        // alive.
        QVERIFY(!watch.allFreed());

        delete copy;
        // Deleting the last holder frees all five actions at once.
        QVERIFY(watch.allFreed());
    }

    void copiesShareActions()
    {
        Event first = eventWithAllActions();
        Event second;
        second = first;
        // Copy assignment copies the pointers, not the objects, so both events point at the same
        // action.
        QCOMPARE(second.messageAction.data(), first.messageAction.data());
        QCOMPARE(second.outputSocketAction.data(), first.outputSocketAction.data());

        // An edit through one copy is seen through the other: there is one action.
        second.messageAction->message_text = QStringLiteral("changed");
        QCOMPARE(first.messageAction->message_text, QStringLiteral("changed"));
    }

    // A writer that is done with an action only drops its own reference.
    void resetByOneCopyKeepsTheOther()
    {
        Event first = eventWithAllActions();
        const ActionWatch watch(first);
        {
            Event second = first;
            // reset drops only second's reference; first keeps its actions, as the next checks
            // show.
            second.messageAction.reset();
            second.powerOffAction.reset();
            QVERIFY(second.messageAction.isNull());
            QCOMPARE(first.messageAction->message_text, QStringLiteral("Praca rezerwowa"));
            QVERIFY(first.powerOffAction->stanbyUps);
        }
        // With second out of scope, first alone keeps the message action alive.
        QVERIFY(!watch.message.isNull());
        // Assigning a default Event sets every pointer to null, which releases the last
        // references.
        first = Event();
        QVERIFY(watch.allFreed());
    }

    void namesRegistered_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Each name is the exact spelling a type must be registered under, because QMetaType::type
        // looks types up by that string.
        for (const char* name :
             {"QVector<Luminorix::Utils::Ups>", "QList<Luminorix::Utils::Ups>",
              "QVector<Luminorix::Utils::currentDeviceStatus>", "QList<Luminorix::Utils::SerialPort>",
              "Luminorix::Utils::SmtpConfig", "Luminorix::Utils::ApplicationConfiguration", "QVector<Event>",
              "QVector<Group>", "QVector<Computer>"})
            QTest::newRow(name) << QByteArray(name);
    }

    void namesRegistered()
    {
        QFETCH(QByteArray, name);
        // Calling it twice shows that a repeated registration does no harm and the lookup still
        // succeeds.
        registerCommonMetaTypes();
        registerCommonMetaTypes();
        const int id = QMetaType::type(name.constData());
        QVERIFY(id != QMetaType::UnknownType);
        // The id must map back to this exact spelling, not merely to some known type.
        QCOMPARE(QByteArray(QMetaType::typeName(id)), name);
    }

    void recordsCrossQueuedConnections()
    {
        registerCommonMetaTypes();
        RecordSender sender;
        RecordReceiver receiver;
        // Queued calls copy their arguments through the meta-type system, so a string-based queued
        // connect needs the types registered by name, which the call above provides.
        QVERIFY(connect(&sender, SIGNAL(eventsReady(QVector<Event>)), &receiver,
                        SLOT(takeEvents(QVector<Event>)), Qt::QueuedConnection));
        QVERIFY(connect(&sender, SIGNAL(smtpReady(Luminorix::Utils::SmtpConfig)), &receiver,
                        SLOT(takeSmtp(Luminorix::Utils::SmtpConfig)), Qt::QueuedConnection));

        // The weak pointer shows when the queued copy has become the last owner of the message
        // action.
        QWeakPointer<MessageAction> message;
        {
            // The vector goes out of scope right after emit, so from then on only the queued copy
            // holds the actions.
            QVector<Event> events{eventWithAllActions()};
            message = events.first().messageAction;
            emit sender.eventsReady(events);
        }
        SmtpConfig smtp;
        // Index 1 is "tls", going by the list checked in smtpSecurityNamesAreBuiltOnce.
        smtp.security_type = Luminorix::Utils::smtpSecurityNames().at(1);
        smtp.port = 587;
        emit sender.smtpReady(smtp);

        // QTRY_COMPARE runs the event loop until both queued calls have arrived or the timeout
        // runs out.
        QTRY_COMPARE(receiver.calls, 2);
        QCOMPARE(receiver.events.size(), 1);
        QCOMPARE(receiver.events.first().messageAction->message_text, QStringLiteral("Praca rezerwowa"));
        QCOMPARE(receiver.smtp.security_type, QStringLiteral("tls"));
        QCOMPARE(receiver.smtp.port, 587);

        // Clearing the receiver's vector drops the last strong reference, so the weak pointer
        // turns null only if nothing else in the transport still holds the action.
        receiver.events.clear();
        QVERIFY(message.isNull());
    }

    // Including a record's header is enough to carry it in a QVariant.
    void recordsFitInVariants()
    {
        Ups ups;
        ups.phy_ids = QStringList{QStringLiteral("7"), QStringLiteral("9")};
        // fromValue and value need a meta-type declaration for the element type to be visible from
        // the included header.
        const QVariant v = QVariant::fromValue(QList<Ups>{ups});
        QCOMPARE(v.value<QList<Ups>>().first().phy_ids, ups.phy_ids);

        Group group;
        // The unsorted order 3, 1 lets the check show that the list arrives exactly as it was
        // stored.
        group.computers = {3, 1};
        const QVariant g = QVariant::fromValue(QVector<Group>{group});
        QCOMPARE(g.value<QVector<Group>>().first().computers, QVector<int>({3, 1}));
    }
};

LX_TEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
