#include "messagebox.h"

#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The box's frame. Just shown, it has none yet: the window manager frames it later, and
// the title bar would then push it past the screen's edge. It gets the frame the window
// it is about was given by the same manager.
QMargins boxFrame(const QWidget* box, const QWidget* window)
{
    QMargins frame = box->windowHandle() ? box->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && window->windowHandle())
        frame = window->windowHandle()->frameMargins();
    return frame;
}

// Where a window lies with its frame as the window manager framed it. The widget's own
// frame geometry lags: the widget reads its frame at a move, and one that came before
// the manager framed the window leaves it at none.
QRect framedWindow(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameGeometry() : window->frameGeometry();
}

} // namespace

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
    // Near a screen's edge, centred over a smaller window it would run off the
    // screen, its text cut: it is moved back wholly onto the window's screen.
    if (over) {
        const QMargins margins = boxFrame(box, over->window());
        const QRect frame = box->geometry().marginsAdded(margins);
        QRect place(framedWindow(over->window()).center() - QPoint(frame.width() / 2, frame.height() / 2),
                    frame.size());
        if (const QScreen* screen = over->window()->screen()) {
            const QRect room = screen->availableGeometry();
            place.moveRight(qMin(place.right(), room.right()));
            place.moveBottom(qMin(place.bottom(), room.bottom()));
            place.moveLeft(qMax(place.left(), room.left()));
            place.moveTop(qMax(place.top(), room.top()));
        }
        // Placed by its inside: a widget's move counts a frame the widget does not know
        // yet as none, and the manager's title bar would go above the place.
        box->setGeometry(QRect(place.topLeft() + QPoint(margins.left(), margins.top()), box->size()));
    }
    return box;
}
