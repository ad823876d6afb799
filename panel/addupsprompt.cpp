/*
 * Asks, in a modal yes/no question, whether the user wants to add a UPS now. A checkbox in the box
 * can stop the prompt: when it is ticked, the setting is stored and a failed save is reported in a
 * message box. Only the Yes answer returns true.
 */
#include "addupsprompt.h"

#include "common/localsettings.h"
#include "common/widgets/messagebox.h"

#include <QCheckBox>
#include <QMessageBox>

bool AddUpsPrompt::ask(QWidget* parent)
{
    QMessageBox box(
        QMessageBox::Question, tr("Brak zasilaczy UPS"),
        tr("Aktualnie Luminorix nie monitoruje żadnego urządzenia.\n\nDodaj posiadany model UPS do "
           "Luminorix, aby umożliwić jego monitorowanie.\nLuminorix, po wcześniejszej konfiguracji "
           "zdarzeń, będzie mógł dokonać\nbezpiecznego zamknięcia systemu na wypadek utraty "
           "zasilania.\n\nCzy chcesz dodać nowy UPS teraz?\n"),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Parented to the box, so Qt destroys it with the box. It is read after exec returns,
    // whichever button closed the box.
    auto* dontShow = new QCheckBox(tr("Nie pokazuj ponownie tego komunikatu"), &box);
    box.setCheckBox(dontShow);
    const int answer = box.exec();
    if (dontShow->isChecked()) {
        LocalSettings settings;
        settings.setDontShowAddUpsPrompt(true);
        if (!settings.save())
            showMessageBox(LocalSettings::unsavedTitle(), LocalSettings::unsavedText());
    }
    // Any answer other than Yes gives false.
    return answer == QMessageBox::Yes;
}
