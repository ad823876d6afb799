#include "devicecheck.h"

#include <QMessageBox>
#include <QWidget>

bool DeviceCheck::confirmListed(QWidget* over, const Luminorix::UpsSocketController* controller,
                                const Luminorix::DeviceKey& device)
{
    // Outside a confirmed session the save is refused anyway, and the session's refusal says why.
    if (!controller || device.id.isEmpty() || !controller->session()->isConfirmed())
        return true;
    const Standing standing = controller->standing(device);
    if (standing == Standing::Listed)
        return true;
    // Without a connection nothing goes out at all, and the sending says so.
    if (standing == Standing::NotYetListed && !controller->liveness()->isOpen())
        return true;
    QMessageBox::warning(over, over ? over->windowTitle() : QString(), notSavedText(standing));
    return false;
}

QString DeviceCheck::notSavedText(Standing standing)
{
    if (standing == Standing::NotYetListed)
        return tr("Usługa nie podała jeszcze listy swoich urządzeń, więc nie wiadomo, czy pod tym "
                  "numerem jest wciąż to samo urządzenie. Nic nie zostało zapisane; zapisz ponownie "
                  "za chwilę.");
    return tr("Tego urządzenia nie ma już w usłudze albo pod jego numerem jest teraz inny model. "
              "Nic nie zostało zapisane.");
}

QString DeviceCheck::notReadText()
{
    return tr("Tego urządzenia nie ma już w usłudze albo pod jego numerem jest teraz inny model. "
              "Logi nie zostały odczytane.");
}
