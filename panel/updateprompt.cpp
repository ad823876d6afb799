/*
 * Decides whether a reported version is newer than the running program and, if it is, asks the
 * user whether to download it. offerUpdate takes the download window through a reference, so a
 * second offer while a download runs is dropped. A yes hands the new window, with that reference,
 * to DialogGuard. The download itself starts from the checker once the dialog runs.
 */
#include "updateprompt.h"

#include "common/widgets/messagebox.h"
#include "panel/base/dialogguard.h"
#include "panel/core/updatechecker.h"
#include "programversion.h"
#include "updatedownloadwindow.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

// Texts in the context "LuminorixWindow" on purpose: the prompt is the main window's.

bool isNewerVersion(const QString& offered, const QString& own)
{
    // Empty parts are skipped, so "1..2.3" counts as three parts and compares as 1.2.3.
    const QStringList offeredParts = offered.split(QLatin1Char('.'), Qt::SkipEmptyParts, Qt::CaseSensitive);
    const QStringList ownParts = own.split(QLatin1Char('.'), Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (offeredParts.size() != 3 || ownParts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        // A part that is not a number converts to 0: "1.x.0" reads as 1.0.0.
        const int o = offeredParts.at(i).toInt(nullptr, 10);
        const int c = ownParts.at(i).toInt(nullptr, 10);
        // The first part that differs decides: 1.10.0 against 1.9.5 compares 10 with 9, so it is
        // newer.
        if (o != c)
            return o > c;
    }
    // Equal versions are not newer.
    return false;
}

void offerUpdate(UpdateChecker* checker, bool displayUnavailableUpdateWindow, const QString& ver,
                 UpdateDownloadWindow*& downloadWindow)
{
    if (!isNewerVersion(ver, QLatin1String(programVersion))) {
        // The no-updates box appears only when the caller asks for it; otherwise an offer that is
        // not newer passes silently.
        if (displayUnavailableUpdateWindow)
            showMessageBox(QCoreApplication::translate("LuminorixWindow", "Aktualizacja"),
                           QCoreApplication::translate("LuminorixWindow", "Brak dostępnych aktualizacji"));
        return;
    }
    // A download already follows an earlier offer.
    if (downloadWindow)
        return;

    QMessageBox box;
    box.setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No); // Yes starts a download: Enter must not
    box.setWindowTitle(QCoreApplication::translate("LuminorixWindow", "Aktualizacja oprogramowania"));
    box.setTextFormat(Qt::PlainText);
    box.setText(QCoreApplication::translate("LuminorixWindow", "Dostępna jest nowa wersja Luminorix!"));
    // The version comes from the web: shown as text, never as markup.
    box.setInformativeText(QCoreApplication::translate("LuminorixWindow", " Czy chcesz pobrać Luminorix ") +
                           ver + QStringLiteral("?"));
    // The informative label is looked up by Qt's object name for it and set to plain text too; if
    // no such child is found, nothing changes.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    if (box.exec() != QMessageBox::Yes)
        return;

    DialogGuard dialog(downloadWindow, new UpdateDownloadWindow);
    connectToChecker(dialog.get(), checker);
    // Queued, so the download starts only once exec below runs the dialog's event loop, after the
    // window is connected to the checker's signals.
    QMetaObject::invokeMethod(
        checker, [checker] { checker->startDownloadingNewVersion(); }, Qt::QueuedConnection);
    dialog->exec();
}
