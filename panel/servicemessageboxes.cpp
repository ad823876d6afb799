#include "servicemessageboxes.h"

#include "common/showntext.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace {
const char* const kStep = "lxMessageStep";
const char* const kTexts = "lxMessageTexts";
const char* const kNotShown = "lxMessagesNotShown";

// A box grows with its text and lays it out again at each change: it shows a
// bounded part, ending in "…" where it was cut. The service's log keeps it whole.
QString shownPart(const QString& text)
{
    bool cut = false;
    const QString part = ShownText::bounded(text, ShownText::box, &cut);
    return cut ? part + QChar(0x2026) : part;
}

// The texts belong to the window that shows the boxes: its context is fixed.
QString windowTr(const char* text)
{
    return QCoreApplication::translate("LuminorixWindow", text);
}
} // namespace

ServiceMessageBoxes::ServiceMessageBoxes(QWidget* parent) : parent(parent)
{
    joinTimer.setObjectName(QStringLiteral("serviceMessageJoinTimer"));
    joinTimer.setSingleShot(true);
    joinTimer.setInterval(0);
    QObject::connect(&joinTimer, &QTimer::timeout, &joinTimer, [this] { showJoined(); });
}

void ServiceMessageBoxes::show(const QVector<QString>& incoming)
{
    QVector<QString> texts = incoming;
    // A closed box is hidden at once but deleted only later.
    const auto closed = [](const QPointer<QMessageBox>& box) { return !box || box->isHidden(); };
    if (!waiting.isEmpty() && closed(joining)) {
        // Closed before its joined texts were shown: they open boxes of their own.
        texts = waiting.toVector() + texts;
        waiting.clear();
    }
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), closed), boxes.end());
    for (int i = 0; i < texts.size(); ++i) {
        if (boxes.size() >= maxBoxes) {
            join(boxes.last(), texts.mid(i));
            return;
        }
        // Each box opens one step down and right of the centre, in the first step no open
        // box holds, so boxes never hide each other and a user sees how many wait.
        int step = 0;
        const auto holds = [&step](const QPointer<QMessageBox>& open) {
            return open->property(kStep).toInt() == step;
        };
        while (std::any_of(boxes.cbegin(), boxes.cend(), holds))
            ++step;
        auto* box = new QMessageBox(parent);
        box->setWindowTitle(windowTr(QT_TRANSLATE_NOOP("LuminorixWindow", "Komunikat")));
        box->setText(shownPart(texts.at(i)));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(true);
        box->setProperty(kStep, step);
        box->setProperty(kTexts, 1);
        box->show();
        box->move(box->pos() + QPoint(step, step) * offset);
        boxes.append(box);
    }
}

void ServiceMessageBoxes::join(QMessageBox* box, const QVector<QString>& texts)
{
    if (box != joining)
        showJoined();
    joining = box;
    const int shown = box->property(kTexts).toInt() + waiting.size();
    const int joined = qMin(int(texts.size()), qMax(0, maxTextsPerBox - shown));
    for (int i = 0; i < joined; ++i)
        waiting.append(shownPart(texts.at(i)));
    waitingUncounted += int(texts.size()) - joined;
    // Each change lays the whole box out again: a burst of replies changes it once.
    joinTimer.start();
}

void ServiceMessageBoxes::showJoined()
{
    joinTimer.stop();
    QMessageBox* box = joining;
    const QStringList texts = waiting;
    const int uncounted = waitingUncounted;
    waiting.clear();
    waitingUncounted = 0;
    if (!box || (texts.isEmpty() && uncounted == 0))
        return;
    if (!texts.isEmpty()) {
        box->setText(shownPart((QStringList{box->text()} + texts).join(QLatin1String("\n\n"))));
        box->setProperty(kTexts, box->property(kTexts).toInt() + int(texts.size()));
    }
    if (uncounted == 0)
        return;
    const int total = box->property(kNotShown).toInt() + uncounted;
    box->setProperty(kNotShown, total);
    box->setInformativeText(
        windowTr(QT_TRANSLATE_NOOP("LuminorixWindow", "Dalsze komunikaty usługi, których nie pokazano: %1"))
            .arg(total));
}
