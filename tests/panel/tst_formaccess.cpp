#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/formaccess.h"
#include "panel/events/computerconfigurationwindow.h"
#include "panel/events/groupconfigurationwindow.h"
#include "panel/events/poweroffvcenteractionswindow.h"
#include "panel/ups/addvirtualupswindow.h"
#include "panelrig.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"
#include "windowopenings.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
using namespace Openings;

const QStringList nothingChanged{QStringLiteral("auth_method_password"),
                                 QStringLiteral("change_device_on_interface"),
                                 QStringLiteral("clear_logs_cache")};

// The demo world with the events of one group, logged in.
struct Session
{
    PanelRig rig;

    bool start()
    {
        if (!rig.startDemo())
            return false;
        const QString unit = QStringLiteral("6");
        rig.world.setComputersPayload(QString::fromUtf8(Luminorix::serializeComputers(
            {computer(0, QStringLiteral("Serwer"), QStringLiteral("127.0.0.1"), QStringLiteral("a"))})));
        rig.world.setGroupsPayload(unit, QString::fromUtf8(Luminorix::serializeGroups(
                                             {group(0, QStringLiteral("Serwerownia"), {0})}, unit)));
        rig.win().show();
        if (!QTest::qWaitFor(
                [this] { return rig.elementById("1") && rig.elementById("5") && rig.elementById("6"); },
                20000))
            return false;
        rig.logIn();
        return true;
    }
    // The requests so far that change something at the service.
    QStringList changes() const
    {
        QStringList names;
        for (const LxSim::SimRequest& request : rig.server.requests()) {
            // The log-in and the selection change nothing; a closed log viewer
            // always lets the service drop the pages it kept for it.
            if (!request.name.startsWith(QLatin1String("get_")) && !nothingChanged.contains(request.name))
                names << request.name;
        }
        return names;
    }
    // What went out since `before` changes something: empty when nothing does.
    QString changedSince(const QStringList& before)
    {
        if (!rig.waitForAllSent(*rig.controller()))
            return QStringLiteral("(the link did not send everything)");
        const QStringList now = changes();
        return now.mid(before.size()).join(QStringLiteral(", "));
    }
};

const QList<Opening>& openings()
{
    static const QList<Opening> list{
        {"main window", mainWindow()},
        {"about", about()},
        {"login", login()},
        {"password", password()},
        {"application settings", applicationSettings()},
        {"smtp test", smtpTest()},
        {"update download", updateDownload()},
        {"ups configuration", upsConfiguration(QStringLiteral("1"))},
        {"extended information", extendedInformation(QStringLiteral("1"))},
        {"new ups", newUps()},
        {"snmp options", snmpOptions()},
        {"virtual ups", alone([](PanelRig& rig) {
             AddVirtualUpsWindow* dialog = virtualUpsWindow(rig);
             dialog->displayAvailableParallelDevices({rig.record(QStringLiteral("1")),
                                                      rig.record(QStringLiteral("2")),
                                                      rig.record(QStringLiteral("3"))});
             return dialog;
         })},
        {"events", fromWindow("actionNetworkConfiguration", QStringLiteral("6"),
                              [](QWidget* d) {
                                  auto* groups = child<QTreeWidget>(d, "networkElementsTree");
                                  if (groups->topLevelItemCount() > 0 && !groups->currentItem())
                                      groups->setCurrentItem(groups->topLevelItem(0));
                                  return groups->topLevelItemCount() > 0;
                              })},
        {"advanced definition", advancedDefinition()},
        {"group", alone([](PanelRig&) { return new GroupConfigurationWindow(nullptr); })},
        {"computer", alone([](PanelRig&) { return new ComputerConfigurationWindow(nullptr); })},
        {"discovery", discovery()},
        {"system command editor", systemCommandEditor()},
        {"e-mail editor", emailEditor()},
        {"output socket editor", outputSocketEditor()},
        {"power-off editor", alone(powerOffEditor)},
        {"logging settings", loggingSettings()},
        {"log viewer", logViewer()},
        {"event history", eventHistory(QStringLiteral("1"))},
        {"virtualization centre", fromWindow("actionVirtualizationCenter", QStringLiteral("1"), always)},
        // Last: the host typed in it points the link elsewhere.
        {"service host", serviceHost()},
    };
    return list;
}

QString nameOf(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (w->objectName().isEmpty() && button)
        return QStringLiteral("\"%1\"").arg(button->text());
    const QString own =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    // The parts of a value field are named alike in each: the field tells which.
    const QWidget* holder = w->parentWidget();
    if (holder && !holder->isWindow() &&
        (own == QLatin1String("lineEdit") || own == QLatin1String("helpButton") ||
         own == QLatin1String("progressBar")))
        return holder->objectName() + QLatin1Char('/') + own;
    return own;
}

// What Tab must stop at: every enabled, visible control of the window that takes
// the focus from the keyboard.
QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            stops.append(w);
    }
    return stops;
}

QWidget* focusIn(QWidget* window)
{
    QWidget* focused = window->focusWidget();
    return focused && focused->window() == window ? focused : nullptr;
}

bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) && QTest::qWaitFor([&] { return focusIn(window); }, 5000);
}

// The stops Tab (or Shift+Tab) visits from the focus until it comes back, at most `limit`.
QList<QWidget*> tabCycle(QWidget* window, int limit, bool back = false)
{
    QList<QWidget*> visited;
    QWidget* first = focusIn(window);
    if (!first)
        return visited;
    visited.append(first);
    for (int i = 0; i < limit; ++i) {
        if (back)
            QTest::keyClick(focusIn(window), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focusIn(window), Qt::Key_Tab);
        QWidget* now = focusIn(window);
        if (!now || now == first)
            break;
        visited.append(now);
    }
    return visited;
}

QRect placeIn(QWidget* window, QWidget* w)
{
    return QRect(w->mapTo(window, QPoint()), w->size());
}

// Where Tab goes against the way a page is read: up within a column, leftwards
// within a line, or back into a column it had left for the one to its right.
QStringList readingOrderFaults(QWidget* window, const QList<QWidget*>& cycle)
{
    QStringList faults;
    int columnLeft = -1;
    int leftColumnsBottom = -1;
    for (int i = 1; i < cycle.size(); ++i) {
        const QRect a = placeIn(window, cycle.at(i - 1));
        const QRect b = placeIn(window, cycle.at(i));
        const QString step = QStringLiteral("%1 -> %2").arg(nameOf(cycle.at(i - 1)), nameOf(cycle.at(i)));
        const bool above = b.bottom() < a.top();
        const bool rightOf = b.left() >= a.right() - 1;
        const bool sameLine = b.top() < a.bottom() && b.bottom() > a.top();
        if (above && rightOf) {
            // Into the next column: what lies left of it above here was read.
            columnLeft = b.left();
            leftColumnsBottom = std::max(leftColumnsBottom, a.bottom());
        } else if (above) {
            faults << step + QStringLiteral(" goes up");
        } else if (sameLine && b.right() <= a.left() + 1) {
            faults << step + QStringLiteral(" goes left");
        }
        if (columnLeft >= 0 && b.right() <= columnLeft && b.top() < leftColumnsBottom) {
            faults << step + QStringLiteral(" goes back into a column left before");
            columnLeft = -1;
        }
        if (columnLeft >= 0 && b.top() >= leftColumnsBottom)
            columnLeft = -1;
    }
    return faults;
}

bool isInput(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return FormAccess::isField(w) && !(button && !button->text().isEmpty());
}

// How a screen reader names `w`: its name, and the labels it is told of.
struct Spoken
{
    QString name;
    QStringList labels;
    bool byGroupOnly = false;
};

Spoken spoken(QWidget* w)
{
    Spoken result;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return result;
    result.name = iface->text(QAccessible::Name);
    bool group = false;
    for (const auto& relation : iface->relations(QAccessible::Label)) {
        QObject* by = relation.first ? relation.first->object() : nullptr;
        if (qobject_cast<QLabel*>(by))
            result.labels << FormAccess::spokenText(static_cast<QLabel*>(by));
        else if (qobject_cast<QGroupBox*>(by))
            group = true;
    }
    result.byGroupOnly = group && result.labels.isEmpty();
    return result;
}

// The title of the group box or tab page that holds `w`, which a screen reader
// says on entering it.
QString placeOf(QWidget* w, QWidget* window)
{
    QStringList places;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(p))
            places.prepend(box->title());
        else if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                          : nullptr)) {
            if (tabs->indexOf(p) >= 0)
                places.prepend(tabs->tabText(tabs->indexOf(p)));
        }
    }
    return places.join(QLatin1Char('/'));
}

// The cycle from its stop read first: the one highest up, leftmost of those.
QList<QWidget*> fromFirstRead(QWidget* window, const QList<QWidget*>& cycle)
{
    int first = 0;
    for (int i = 1; i < cycle.size(); ++i) {
        const QRect a = placeIn(window, cycle.at(i));
        const QRect b = placeIn(window, cycle.at(first));
        const bool sameLine = a.top() < b.bottom() && a.bottom() > b.top();
        if (sameLine ? a.left() < b.left() : a.top() < b.top())
            first = i;
    }
    return cycle.mid(first) + cycle.mid(0, first);
}

// Presses `key` in `w`; a box it opens (a question, a refusal) is answered by its
// Escape, as a keyboard user would leave it.
void pressAnsweringBoxes(QWidget* w, Qt::Key key)
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    answer.start(20);
    QTest::keyClick(w, key);
    answer.stop();
    LxTest::closeAllMessageBoxes();
}

// Takes the links the panel opens instead of the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestFormAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walkWithTabAndReadNames_data() { windows(); }
    void walkWithTabAndReadNames();
    void shiftTabWalksBack_data() { windows(); }
    void shiftTabWalksBack();
    void escapeSendsNothing_data() { windows(); }
    void escapeSendsNothing();
    void enterSendsNoUnchangedWorkAndLosesNoTypedWork_data() { windows(); }
    void enterSendsNoUnchangedWorkAndLosesNoTypedWork();
    void linkOpensFromItsStop_data();
    void linkOpensFromItsStop();

private:
    void windows();
    void open(const Inspect& inspect);
    void open(int window, const Inspect& inspect);

    std::unique_ptr<Session> session;
    std::unique_ptr<LxTest::ModalWatchdog> watchdog;
    FormAccess formAccess;
};

void TestFormAccess::initTestCase()
{
    qApp->installEventFilter(&formAccess);
    watchdog = std::make_unique<LxTest::ModalWatchdog>(60000);
    session = std::make_unique<Session>();
    QVERIFY(session->start());
}

void TestFormAccess::cleanupTestCase()
{
    LxTest::closeAllMessageBoxes();
    session.reset();
    watchdog.reset();
}

void TestFormAccess::windows()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < openings().size(); ++i)
        QTest::newRow(openings().at(i).name) << i;
}

void TestFormAccess::open(const Inspect& inspect)
{
    QFETCH(int, window);
    open(window, inspect);
}

void TestFormAccess::open(int window, const Inspect& inspect)
{
    // A row that typed into the password dialog may have ended the session.
    if (!session->rig.administrator())
        session->rig.logIn();
    bool inspected = false;
    openings().at(window).open(session->rig, [&](QWidget* shown) {
        inspected = true;
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(activate(shown));
        inspect(shown);
    });
    QVERIFY(inspected);
}

// Tab, the first focus and the names, without changing anything.
void TestFormAccess::walkWithTabAndReadNames()
{
    open([](QWidget* window) {
        QStringList faults;
        // The first focus is on a field, where the window has one to fill in.
        QWidget* focused = focusIn(window);
        for (QWidget* stop : tabStops(window)) {
            const auto* edit = qobject_cast<QLineEdit*>(stop);
            if (FormAccess::isField(stop) && !(edit && edit->isReadOnly())) {
                if (!focused || !FormAccess::isField(focused))
                    faults << QStringLiteral("opens on %1, not on a field")
                                  .arg(focused ? nameOf(focused) : QStringLiteral("nothing"));
                break;
            }
        }

        // Every stop once, views left at once, in reading order.
        const QList<QWidget*> stops = tabStops(window);
        QList<QWidget*> cycle = tabCycle(window, 3 * stops.size() + 4);
        for (QWidget* stop : stops) {
            if (!cycle.contains(stop))
                faults << nameOf(stop) + QStringLiteral(" is never reached");
        }
        for (int i = 0; i < cycle.size(); ++i) {
            if (cycle.indexOf(cycle.at(i)) != i) {
                faults << nameOf(cycle.at(i)) + QStringLiteral(" keeps Tab or is reached twice");
                break;
            }
        }
        faults << readingOrderFaults(window, fromFirstRead(window, cycle));

        // Each control is read by the text beside it: its label, or the title of
        // its group where it is the group's one control without a label. A view
        // may have no label of its own: it is read by what it stands under, or
        // what it shows. No two are read alike where a screen reader says the
        // same place, and no list as the heading of a column, which names that
        // column.
        QSet<QString> headings;
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            if (view->window() != window || !view->model() || qobject_cast<QComboBox*>(view->parentWidget()))
                continue;
            for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column)
                headings << view->model()->headerData(column, Qt::Horizontal).toString();
        }
        QHash<QString, QString> readAs;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->window() != window || !w->isVisible() || !isInput(w) ||
                qobject_cast<QAbstractItemView*>(w->parentWidget()) || w->focusProxy())
                continue;
            if (auto* box = qobject_cast<QComboBox*>(w->parentWidget()); box && box->isEditable())
                continue;
            const Spoken said = spoken(w);
            QString read = said.name;
            if (qobject_cast<QAbstractItemView*>(w)) {
                if (said.name.isEmpty())
                    faults << nameOf(w) + QStringLiteral(" has no name");
                else if (headings.contains(said.name))
                    faults << QStringLiteral("%1 is read as \"%2\", a column's heading")
                                  .arg(nameOf(w), said.name);
            } else if (w->accessibleName().isEmpty() && !said.labels.isEmpty()) {
                read = said.labels.join(QLatin1Char(' '));
            } else if (w->accessibleName().isEmpty() && !said.byGroupOnly) {
                faults << QStringLiteral("%1 is read as \"%2\"").arg(nameOf(w), said.name);
                continue;
            }
            if (read.isEmpty())
                continue;
            const QString key = placeOf(w, window) + QLatin1Char('|') + read;
            if (readAs.contains(key))
                faults << QStringLiteral("%1 and %2 are both read as \"%3\"")
                              .arg(readAs.value(key), nameOf(w), read);
            else
                readAs.insert(key, nameOf(w));
        }

        // Every stop is read by words: not by an empty name, nor by the mark a
        // picture in rich text stands as.
        for (QWidget* w : cycle) {
            const Spoken said = spoken(w);
            QString name = said.name;
            name.remove(QChar::ObjectReplacementCharacter);
            const QString fault = nameOf(w) + QStringLiteral(" is read as nothing");
            if (name.trimmed().isEmpty() && said.labels.isEmpty() && !faults.contains(fault))
                faults << fault;
        }

        // No two buttons of one place share a name.
        QHash<QString, QString> seen;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // A view's corner button belongs to the view.
            if (button->window() != window || !button->isVisible() ||
                qobject_cast<QAbstractItemView*>(button->parentWidget()))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            if (name.isEmpty()) {
                faults << nameOf(button) + QStringLiteral(" has no name");
                continue;
            }
            const QString key = placeOf(button, window) + QLatin1Char('|') + name;
            if (seen.contains(key))
                faults
                    << QStringLiteral("%1 and %2 are both \"%3\"").arg(seen.value(key), nameOf(button), name);
            else
                seen.insert(key, nameOf(button));
        }

        QStringList order;
        for (QWidget* w : cycle)
            order << nameOf(w);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(QStringLiteral("; ")) + QStringLiteral("\n  Tab: ") +
                            order.join(QStringLiteral(", "))));
    });
}

// Shift+Tab goes back the way Tab came, every stop once, and leaves none.
void TestFormAccess::shiftTabWalksBack()
{
    open([](QWidget* window) {
        const int limit = 3 * tabStops(window).size() + 4;
        const auto names = [](const QList<QWidget*>& cycle) {
            QStringList said;
            for (QWidget* w : cycle)
                said << nameOf(w);
            return said;
        };
        QWidget* first = focusIn(window);
        QVERIFY(first);
        const QStringList forth = names(tabCycle(window, limit));
        QStringList expected = forth.mid(1);
        std::reverse(expected.begin(), expected.end());
        expected.prepend(forth.value(0));
        const QStringList back = names(tabCycle(window, limit, true));
        QWidget* last = focusIn(window);
        QVERIFY2(last == first, qPrintable(QStringLiteral("Shift+Tab is kept by %1")
                                               .arg(last ? nameOf(last) : QStringLiteral("nothing"))));
        QVERIFY2(back == expected,
                 qPrintable(QStringLiteral("Shift+Tab: %1\n  Tab: %2")
                                .arg(back.join(QStringLiteral(", ")), forth.join(QStringLiteral(", ")))));
    });
}

// Escape sends nothing; a question about work thrown away is answered No.
void TestFormAccess::escapeSendsNothing()
{
    Session& s = *session;
    open([&s](QWidget* window) {
        QVERIFY(s.rig.waitForAllSent(*s.rig.controller()));
        const QStringList before = s.changes();
        QWidget* focused = focusIn(window);
        QVERIFY(focused);
        pressAnsweringBoxes(focused, Qt::Key_Escape);
        const QString sent = s.changedSince(before);
        QVERIFY2(sent.isEmpty(), qPrintable(QStringLiteral("Escape sent ") + sent));
    });
}

// Enter in each field, untouched and then typed in.
void TestFormAccess::enterSendsNoUnchangedWorkAndLosesNoTypedWork()
{
    Session& s = *session;
    open([&s](QWidget* window) {
        QVERIFY(s.rig.waitForAllSent(*s.rig.controller()));
        QList<QWidget*> fields;
        for (QWidget* stop : tabStops(window)) {
            if (FormAccess::isField(stop))
                fields << stop;
        }
        // Untouched: Enter sends nothing, wherever it is pressed.
        for (QWidget* field : fields) {
            if (!window->isVisible())
                return;
            if (!field->isVisible() || !field->isEnabled())
                continue;
            const QStringList before = s.changes();
            field->setFocus(Qt::TabFocusReason);
            pressAnsweringBoxes(field, Qt::Key_Return);
            const QString sent = s.changedSince(before);
            QVERIFY2(sent.isEmpty(), qPrintable(nameOf(field) + QStringLiteral(": Enter sent ") + sent));
        }
        // Typed: Enter saves what was typed through the dialog's own default, or
        // leaves the window open with it.
        for (QWidget* field : fields) {
            auto* edit = qobject_cast<QLineEdit*>(field);
            if (!window->isVisible())
                return;
            if (!edit || edit->isReadOnly() || !edit->isVisible() || !edit->isEnabled())
                continue;
            bool saved = false;
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->property("lxEnterButton").toBool())
                    QObject::connect(button, &QPushButton::clicked, edit, [&saved] { saved = true; });
            }
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(edit, QStringLiteral("7"));
            pressAnsweringBoxes(edit, Qt::Key_Return);
            QVERIFY2(window->isVisible() || saved,
                     qPrintable(nameOf(edit) + QStringLiteral(": Enter closed the window with typed work")));
        }
    });
}

void TestFormAccess::linkOpensFromItsStop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    for (const char* window : {"main window", "about"}) {
        QTest::addRow("%s, Enter", window) << QString::fromLatin1(window) << int(Qt::Key_Return);
        QTest::addRow("%s, Space", window) << QString::fromLatin1(window) << int(Qt::Key_Space);
    }
}

// The logo's link is reached by Tab and opened by the key pressed on that stop.
void TestFormAccess::linkOpensFromItsStop()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    int index = 0;
    while (index < openings().size() && QLatin1String(openings().at(index).name) != window)
        ++index;
    open(index, [key](QWidget* shown) {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        const auto isLink = [](QWidget* w) {
            const auto* label = qobject_cast<QLabel*>(w);
            return label && label->text().contains(QLatin1String("href"));
        };
        const int limit = 3 * tabStops(shown).size() + 4;
        for (int i = 0; i < limit && !isLink(focusIn(shown)); ++i)
            QTest::keyClick(focusIn(shown), Qt::Key_Tab);
        QWidget* stop = focusIn(shown);
        if (isLink(stop))
            QTest::keyClick(stop, Qt::Key(key));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY2(isLink(stop), "Tab never reaches the link");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.luminorix.example/"))});
    });
}

LX_TEST_MAIN(TestFormAccess)
#include "tst_formaccess.moc"
