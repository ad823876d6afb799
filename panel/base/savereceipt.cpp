/*
 * Tracks a sent change until the service has read it. watch takes the place of the last thing sent
 * and, if reading is behind it, creates a receipt owned by the controller. The receipt waits for a
 * read reaching its place or a loss covering it, then removes itself through settle.
 */
#include "savereceipt.h"

#include "common/widgets/messagebox.h"
#include "link/upssocketcontroller.h"

void SaveReceipt::watch(Luminorix::UpsSocketController* controller, const QString& from)
{
    const Luminorix::ReadReceipts::Place place = controller->receipts()->lastSent();
    // If everything sent was already read, no receipt is made.
    if (place > controller->receipts()->readUpTo())
        new SaveReceipt(controller, place, from);
}

SaveReceipt::SaveReceipt(Luminorix::UpsSocketController* controller, Luminorix::ReadReceipts::Place place,
                         const QString& from)
    : QObject(controller), place(place), from(from)
{
    setObjectName(QStringLiteral("saveReceipt"));
    const Luminorix::ReadReceipts* receipts = controller->receipts();
    connect(receipts, &Luminorix::ReadReceipts::read, this, [this](Luminorix::ReadReceipts::Place upTo) {
        // A read that reaches exactly this place or goes past it settles the receipt.
        if (!settled && upTo >= this->place)
            settle();
    });
    connect(receipts, &Luminorix::ReadReceipts::lost, this,
            [this](Luminorix::ReadReceipts::Place readUpTo, Luminorix::ReadReceipts::Place lastSent) {
                // For example, with readUpTo 4 and lastSent 7, place 5 warns; places 4 and 8
                // return without a warning.
                if (settled || this->place <= readUpTo || this->place > lastSent)
                    return;
                showMessageBox(unreadTitle(), unreadText(this->from));
                settle();
            });
}

QString SaveReceipt::unreadTitle()
{
    return tr("Zmiany mogły nie zostać zapisane");
}

QString SaveReceipt::unreadText(const QString& from)
{
    // Only the answer to a later question shows the change was read: the service
    // may well have read and stored it before the connection ended.
    return tr("Połączenie z usługą zostało przerwane, zanim usługa potwierdziła odczytanie zmian "
              "wysłanych z okna „%1”. Usługa mogła je zapisać lub nie: sprawdź je po ponownym połączeniu.")
        .arg(from);
}

void SaveReceipt::settle()
{
    // The flag stops a second signal, handled before deleteLater runs, from acting again.
    settled = true;
    deleteLater();
}
