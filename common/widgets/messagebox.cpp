#include "messagebox.h"

#include <QIcon>
#include <QMessageBox>
#include <QWidget>

QMessageBox* showMessageBox(const QString& title, const QString& text)
{
    return showMessageBox(title, text, nullptr);
}

QMessageBox* showMessageBox(const QString& title, const QString& text, QWidget* over)
{
    // No parent: the box blocks no window and outlives its caller.
    auto* box = new QMessageBox();
    box->setWindowTitle(title);
    box->setText(text);
    box->setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    // Parentless, it would open centred on the screen, away from the window it is about.
    if (over) {
        const QRect frame = box->frameGeometry();
        box->move(over->window()->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    return box;
}
