/*
 * Lets tests find, answer and close message boxes and modal dialogs. answerNextDialog snapshots
 * the visible boxes and the active modal, then polls every 5 ms from the event loop for a new one.
 * When one appears, it records it in the returned SeenBox and runs the answer; past the timeout it
 * fails the test that called it. It must therefore be called before the dialog opens, and the
 * event loop must keep running. ModalWatchdog polls every 50 ms, closing any modal left open past
 * its limit and failing the test.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace LxTest {

namespace {
// Set of the boxes visible now, so answerNextDialog can ignore boxes that existed before it was
// called.
QSet<QWidget*> currentBoxes()
{
    QSet<QWidget*> set;
    for (QMessageBox* box : visibleMessageBoxes())
        set.insert(box);
    return set;
}

void fillSeen(SeenBox& seen, QWidget* w)
{
    seen.seen = true;
    seen.windowTitle = w->windowTitle();
    seen.className = QString::fromLatin1(w->metaObject()->className());
    // over gets the object name of the window the dialog sits above; it stays empty for parentless
    // widgets.
    if (QWidget* parent = w->parentWidget())
        seen.over = parent->window()->objectName();
    if (auto* box = qobject_cast<QMessageBox*>(w))
        seen.text = box->text();
}
} // namespace

QList<QMessageBox*> visibleMessageBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box->isVisible())
                boxes.append(box);
        }
    }
    return boxes;
}

int closeAllMessageBoxes()
{
    const QList<QMessageBox*> boxes = visibleMessageBoxes();
    for (QMessageBox* box : boxes)
        box->done(QMessageBox::Ok);
    return boxes.size();
}

QList<ShownBox> takeMessageBoxes()
{
    QList<ShownBox> shown;
    for (QMessageBox* box : visibleMessageBoxes())
        shown.append({box->windowTitle(), box->text()});
    closeAllMessageBoxes();
    return shown;
}

QSharedPointer<SeenBox> answerNextDialog(std::function<void(QWidget*)> answer, int timeoutMs)
{
    auto seen = QSharedPointer<SeenBox>::create();
    const QSet<QWidget*> before = currentBoxes();
    const QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    // Kept so that a timeout firing after this test ended does not fail a later, unrelated test.
    const QByteArray testName = QTest::currentTestFunction() ? QTest::currentTestFunction() : "";
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        QWidget* found = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        // A modal other than the one active at the call counts as new; failing that, a visible box
        // missing from the snapshot, with the last such box found winning.
        if (modal && modal != modalBefore)
            found = modal;
        if (!found) {
            for (QMessageBox* box : visibleMessageBoxes()) {
                if (!before.contains(box))
                    found = box;
            }
        }
        if (found) {
            timer->stop();
            fillSeen(*seen, found);
            answer(found);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            if (QTest::currentTestFunction() && testName == QTest::currentTestFunction())
                QTest::qFail("expected a dialog, none opened", __FILE__, __LINE__);
        }
        // The clock and timer are freed once polling stops, both on success and on timeout.
        if (!timer->isActive()) {
            delete clock;
            timer->deleteLater();
        }
    });
    timer->start();
    return seen;
}

QSharedPointer<SeenBox> answerNextMessageBox(QMessageBox::StandardButton button, int timeoutMs)
{
    return answerNextDialog(
        [button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Without the requested button, the dialog is rejected, or a non-dialog widget is
            // closed.
            QAbstractButton* b = box ? box->button(button) : nullptr;
            if (b)
                b->click();
            else if (auto* dlg = qobject_cast<QDialog*>(w))
                dlg->reject();
            else
                w->close();
        },
        timeoutMs);
}

struct ModalWatchdog::Impl
{
    QTimer timer;
    QPointer<QWidget> watched;
    QElapsedTimer since;
};

ModalWatchdog::ModalWatchdog(int limitMs) : d(new Impl)
{
    d->timer.setInterval(50);
    QObject::connect(&d->timer, &QTimer::timeout, [this, limitMs]() {
        QWidget* modal = QApplication::activeModalWidget();
        // A change of modal restarts the clock, so the limit counts from when this modal became
        // active; that tick does no further check.
        if (modal != d->watched) {
            d->watched = modal;
            d->since.start();
            return;
        }
        if (modal && d->since.elapsed() > limitMs) {
            const QString what =
                QStringLiteral("modal '%1' (%2) left open")
                    .arg(modal->windowTitle(), QString::fromLatin1(modal->metaObject()->className()));
            if (auto* dlg = qobject_cast<QDialog*>(modal))
                dlg->reject();
            else
                modal->close();
            // Cleared so the next tick treats whatever modal is then active as new and restarts
            // timing.
            d->watched = nullptr;
            if (QTest::currentTestFunction())
                QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        }
    });
    d->timer.start();
}

ModalWatchdog::~ModalWatchdog()
{
    delete d;
}

} // namespace LxTest
