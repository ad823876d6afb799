/*
 * Tests the status strip widget, which shows the service connection line, the device line, the
 * version warning and the shutdown countdown, and also tests the blinking debug warning. Each test
 * builds an LXStatusWidget inside the Strip helper and finds its child labels by object name. It
 * then compares their text, their style sheet and, through iconOf, the picture shown. State goes
 * in through setDeviceType, setServiceState, setUpsCommunicationState, setServiceVersion and
 * setCountdown, and the expected strings are the untranslated Polish texts. Two tests build the
 * full main window: one checks that every line fits its status box, the other that the debug
 * warning never moves the boxes around it.
 */
#include "common/localsettings.h"
#include "link/upssocketcontroller.h"
#include "panel/debugwarningwidget.h"
#include "panel/luminorixwindow.h"
#include "panel/lxstatuswidget.h"
#include "programversion.h"
#include "tests/support/lxtest.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>

namespace {
// Names what a label shows so that rows can compare icons as short words. A movie counts as
// "spinner" only when it plays the loading spinner resource, and a label with no pixmap is "none".
// A pixmap is matched against each candidate resource image and falls back to "other". When the
// artwork is not compiled into the resources, every candidate image is null, so no pixmap can
// match; lines() guards for that.
QString iconOf(const QLabel* label)
{
    // The movie is told by its file name, which works even when the resource itself could not be
    // loaded.
    if (label->movie())
        return label->movie()->fileName() == QLatin1String(":/images/images/loading_spinner.gif")
                   ? QStringLiteral("spinner")
                   : QStringLiteral("other movie");
    // Qt::ReturnByValue selects the overload that returns a QPixmap copy, which is null when the
    // label has no pixmap set.
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    if (shown.isNull())
        return QStringLiteral("none");
    const QImage image = shown.toImage();
    for (const char* name : {"ok", "4e2", "srv_wrn", "unknown"}) {
        // QImage equality compares size, format and every pixel, so a scaled or recoloured copy of
        // a resource counts as "other".
        if (QPixmap(QStringLiteral(":/images/images/%1.png").arg(QLatin1String(name))).toImage() == image)
            return QLatin1String(name);
    }
    return QStringLiteral("other");
}

// Holds a fresh status widget for each test. Labels are looked up by object name with a recursive
// findChild, so labels inside nested child widgets are found too.
struct Strip
{
    LXStatusWidget widget;
    QLabel* label(const char* name) const { return widget.findChild<QLabel*>(QLatin1String(name)); }
    QString text(const char* name) const { return label(name)->text(); }
    QString style(const char* name) const { return label(name)->styleSheet(); }
};
} // namespace

class TestStatusStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshStripIsBlank();
    void lines_data();
    void lines();
    void versionFollowsConnection();
    void countdownLine_data();
    void countdownLine();
    void linesFitInTheWindow_data();
    void linesFitInTheWindow();

    void debugWarningBlinks();
    void debugWarningBlinksBackWhenWindowReturns();
    void debugWarningKeepsTheFormStill();
};

// Only warns. Without the artwork, the icon checks in lines() are limited to rows that expect a
// spinner, which iconOf recognises by file name alone.
void TestStatusStrip::initTestCase()
{
    if (QPixmap(QStringLiteral(":/images/images/ok.png")).isNull())
        qWarning("artwork not compiled in: the icon columns only tell spinners from pictures");
}

// A widget never given any state must show empty texts and keep both countdown labels hidden. A
// refresh() with no state must then leave the device text and both icons empty rather than fall
// back to a default state.
void TestStatusStrip::freshStripIsBlank()
{
    Strip s;
    for (const char* name : {"serviceCaptionLabel", "serviceHostLabel", "serviceWarningLabel",
                             "deviceTextLabel", "countdownTextLabel"})
        QCOMPARE(s.text(name), QString());
    // isHidden reads the label's own hide flag, which works even though the widget was never
    // shown; isVisible would be false for every label of an unshown widget.
    QVERIFY(s.label("countdownTextLabel")->isHidden());
    QVERIFY(s.label("countdownIconLabel")->isHidden());
    // A refresh with nothing known still draws blank lines.
    s.widget.refresh();
    QCOMPARE(s.text("deviceTextLabel"), QString());
    QCOMPARE(iconOf(s.label("serviceIconLabel")), QStringLiteral("none"));
    QCOMPARE(iconOf(s.label("deviceIconLabel")), QStringLiteral("none"));
}

// Each row gives a service state, a device state, a device type and an optional reported version.
// It then gives the expected caption and caption style, the service icon, the version warning, the
// device text and style, and the device icon. In these rows, service 2 reads as connecting, 0 as a
// connection error and 1 as connected. Device 1 answers, 0 is silent, and 2 and 3 are
// undetermined, shown with a spinner or an icon. Type 1 switches the device wording from UPS to
// generator set.
void TestStatusStrip::lines_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("captionStyle");
    QTest::addColumn<QString>("serviceIcon");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("deviceText");
    QTest::addColumn<QString>("deviceStyle");
    QTest::addColumn<QString>("deviceIcon");

    // The style sheets are compared as exact strings, trailing semicolon included, so any change
    // in spacing or property order fails the rows.
    const QString grey = QStringLiteral("color: #59595B; font: bold;");
    const QString red = QStringLiteral("color: #c00d0d; font: bold;");
    const QString orange = QStringLiteral("color: #FF6600; font: bold;");
    const QString connected = QStringLiteral("Połączono z usługą:");

    // While connecting, the device line ignores the device state it was given (1 here) and shows
    // "unknown" with a spinner.
    QTest::newRow("connecting ignores the device state") << 2 << 1 << 0 << ""
                                                         << "Trwa łączenie z usługą:" << orange << "spinner"
                                                         << ""
                                                         << "Komunikacja z UPS nieznana" << grey << "spinner";
    QTest::newRow("connection error shows the device as unknown")
        << 0 << 1 << 0 << ""
        << "Błąd połączenia z usługą:" << red << "4e2"
        << ""
        << "Komunikacja z UPS nieznana" << grey << "unknown";
    // programVersion is the build's own version, so a matching reply brings no warning and keeps
    // the ok icon.
    QTest::newRow("connected, device answers")
        << 1 << 1 << 0 << QString(programVersion) << connected << grey << "ok"
        << ""
        << "Połączono z UPS" << grey << "ok";
    QTest::newRow("connected, device silent")
        << 1 << 0 << 0 << QString(programVersion) << connected << grey << "ok"
        << ""
        << "Brak komunikacji z UPS" << red << "4e2";
    QTest::newRow("connected, device undetermined with spinner")
        << 1 << 2 << 0 << QString(programVersion) << connected << grey << "ok"
        << ""
        << "Komunikacja z UPS nieznana" << grey << "spinner";
    QTest::newRow("connected, device undetermined with icon")
        << 1 << 3 << 0 << QString(programVersion) << connected << grey << "ok"
        << ""
        << "Komunikacja z UPS nieznana" << grey << "unknown";
    // An unknown device value leaves the device text, style and icon empty instead of picking a
    // nearby state.
    QTest::newRow("connected, device state out of range")
        << 1 << 9 << 0 << QString(programVersion) << connected << grey << "ok"
        << ""
        << ""
        << ""
        << "none";
    // A late version reply is no verdict.
    QTest::newRow("no version reported yet") << 1 << 1 << 0 << "" << connected << grey << "ok"
                                             << ""
                                             << "Połączono z UPS" << grey << "ok";
    // A differing version switches the service icon to srv_wrn and puts the version in brackets in
    // the warning label, while the device line is unchanged.
    QTest::newRow("other version") << 1 << 1 << 0 << "2.5.1" << connected << grey << "srv_wrn"
                                   << "Niezgodna wersja usługi (v. 2.5.1)"
                                   << "Połączono z UPS" << grey << "ok";
    QTest::newRow("generator set connected")
        << 1 << 1 << 1 << QString(programVersion) << connected << grey << "ok"
        << ""
        << "Połączono z agregatem" << grey << "ok";
    QTest::newRow("generator set silent")
        << 1 << 0 << 1 << QString(programVersion) << connected << grey << "ok"
        << ""
        << "Brak komunikacji z agregatem" << red << "4e2";
    // The generator set's "unknown" text contains an explicit line break; the UPS text does not.
    QTest::newRow("generator set while connecting")
        << 2 << 0 << 1 << ""
        << "Trwa łączenie z usługą:" << orange << "spinner"
        << ""
        << "Komunikacja z agregatem\nnieznana" << grey << "spinner";
    // An unknown service value blanks the caption, and with it the host (see lines()). It shows no
    // service icon and treats the device as unknown with the icon, not the spinner.
    QTest::newRow("service state out of range") << 7 << 1 << 0 << ""
                                                << ""
                                                << ""
                                                << "none"
                                                << ""
                                                << "Komunikacja z UPS nieznana" << grey << "unknown";
}

// Applies each row in a fixed order: type, then service state with a fixed host, then device
// state. The version is set only when the row gives one, so an empty column stands for no reply at
// all rather than an empty reply.
void TestStatusStrip::lines()
{
    QFETCH(int, service);
    QFETCH(int, device);
    QFETCH(int, type);
    QFETCH(QString, version);
    QFETCH(QString, caption);
    QFETCH(QString, captionStyle);
    QFETCH(QString, serviceIcon);
    QFETCH(QString, warning);
    QFETCH(QString, deviceText);
    QFETCH(QString, deviceStyle);
    QFETCH(QString, deviceIcon);

    Strip s;
    s.widget.setDeviceType(type);
    s.widget.setServiceState(service, QStringLiteral("10.0.0.5"));
    s.widget.setUpsCommunicationState(device);
    if (!version.isEmpty())
        s.widget.setServiceVersion(version);

    QCOMPARE(s.text("serviceCaptionLabel"), caption);
    QCOMPARE(s.style("serviceCaptionLabel"), captionStyle);
    // The host label is expected exactly when there is a caption; in the out-of-range service row
    // both are empty.
    QCOMPARE(s.text("serviceHostLabel"), caption.isEmpty() ? QString() : QStringLiteral("10.0.0.5"));
    QCOMPARE(s.text("serviceWarningLabel"), warning);
    QCOMPARE(s.text("deviceTextLabel"), deviceText);
    QCOMPARE(s.style("deviceTextLabel"), deviceStyle);
    // Icons are compared only when the artwork is present or the service icon is expected to be
    // the spinner. Every row that expects a service spinner also expects a device spinner, so both
    // checks work on file names alone.
    if (!QPixmap(QStringLiteral(":/images/images/ok.png")).isNull() ||
        serviceIcon == QLatin1String("spinner")) {
        QCOMPARE(iconOf(s.label("serviceIconLabel")), serviceIcon);
        QCOMPARE(iconOf(s.label("deviceIconLabel")), deviceIcon);
    }
}

// Walks one widget through a connect, a reconnect and a repeated connect, checking after each step
// whether the reported version still drives the warning.
void TestStatusStrip::versionFollowsConnection()
{
    Strip s;
    s.widget.setServiceState(1, QStringLiteral("host"));
    s.widget.setServiceVersion(QLatin1String(programVersion));
    QCOMPARE(s.text("serviceWarningLabel"), QString());
    // A reconnection may reach another service: its version must be asked again,
    // and until it says, nothing is said of it.
    s.widget.setServiceVersion(QStringLiteral("2.5.1"));
    // Passing through state 2 and back to 1 drops the mismatched 2.5.1 that was set just before,
    // so the warning stays empty until the version is reported again.
    s.widget.setServiceState(2, QStringLiteral("host"));
    s.widget.setServiceState(1, QStringLiteral("host"));
    QCOMPARE(s.text("serviceWarningLabel"), QString());
    s.widget.setServiceVersion(QStringLiteral("2.5.1"));
    QCOMPARE(s.text("serviceWarningLabel"), QStringLiteral("Niezgodna wersja usługi (v. 2.5.1)"));
    // This warning style is compared without a trailing semicolon, unlike the other styles in this
    // file.
    QCOMPARE(s.style("serviceWarningLabel"), QStringLiteral("color: #FF6600; font: bold"));
    // Staying connected keeps the version.
    s.widget.setServiceVersion(QLatin1String(programVersion));
    s.widget.setServiceState(1, QStringLiteral("host"));
    QCOMPARE(s.text("serviceWarningLabel"), QString());
}

// Seconds are printed as given, never as minutes. A zero or negative value, or any service state
// other than 1, leaves the countdown text empty.
void TestStatusStrip::countdownLine_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("connected") << 1 << 42 << "Wyłączenie za 42 s";
    QTest::newRow("minutes are not converted") << 1 << 120 << "Wyłączenie za 120 s";
    QTest::newRow("zero hides") << 1 << 0 << "";
    QTest::newRow("negative hides") << 1 << -3 << "";
    QTest::newRow("hidden while connecting") << 2 << 42 << "";
    QTest::newRow("hidden after an error") << 0 << 42 << "";
}

void TestStatusStrip::countdownLine()
{
    QFETCH(int, service);
    QFETCH(int, seconds);
    QFETCH(QString, text);

    Strip s;
    // The widget is shown so that isVisible below reflects each label's own state; on an unshown
    // widget it would be false for all of them.
    s.widget.show();
    s.widget.setServiceState(service, QStringLiteral("host"));
    s.widget.setCountdown(seconds);
    QCOMPARE(s.text("countdownTextLabel"), text);
    QCOMPARE(s.label("countdownTextLabel")->isVisible(), !text.isEmpty());
    QCOMPARE(s.label("countdownIconLabel")->isVisible(), !text.isEmpty());
    // The red style is already on the label in every row, including the rows where the countdown
    // is hidden.
    QCOMPARE(s.style("countdownTextLabel"), QStringLiteral("color: #c00d0d; font: bold;"));

    // The count survives a disconnection and shows again once connected...
    s.widget.setServiceState(1, QStringLiteral("host"));
    // After a return to state 1, the rows with 42 or 120 seconds show text again, even those that
    // started out connecting or in error; the rows with 0 and -3 stay empty.
    QCOMPARE(s.text("countdownTextLabel").isEmpty(), seconds <= 0);
    // ...until it is cleared.
    s.widget.clearCountdown();
    QCOMPARE(s.text("countdownTextLabel"), QString());
    QVERIFY(s.label("countdownTextLabel")->isHidden());
    QVERIFY(s.label("countdownIconLabel")->isHidden());
}

// Crosses two languages, two device types and seven scenes into 28 rows. Polish uses the source
// texts, and en_US loads a translation. Some scenes pair a version warning with a countdown of
// 5400, which countdownLine shows is printed as a plain seconds count.
void TestStatusStrip::linesFitInTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("countdown");

    struct Scene
    {
        const char* name;
        int service;
        int device;
        const char* version;
        int countdown;
    };
    const Scene scenes[] = {
        {"connecting", 2, 0, "", 0},
        {"service error", 0, 0, "", 0},
        {"device silent, version not reported", 1, 0, "", 0},
        {"device answers, other version, countdown", 1, 1, "2.5.10", 5400},
        {"device silent, other version, countdown", 1, 0, "2.5.10", 5400},
        {"device undetermined", 1, 2, "2.6.0", 0},
        {"device undetermined, icon", 1, 3, "2.6.0", 0},
    };
    for (const char* language : {"pl", "en_US"}) {
        // The enum values are stored as int because the column is declared as int.
        for (int type : {int(LXStatusWidget::Ups), int(LXStatusWidget::GeneratorSet)}) {
            for (const Scene& scene : scenes)
                QTest::addRow("%s, %s, %s", language, type == LXStatusWidget::Ups ? "UPS" : "generator set",
                              scene.name)
                    << QString::fromLatin1(language) << type << scene.service << scene.device
                    << QString::fromLatin1(scene.version) << scene.countdown;
        }
    }
}

// In the window's own status box every line is shown whole, wrapped where it must.
void TestStatusStrip::linesFitInTheWindow()
{
    QFETCH(QString, language);
    QFETCH(int, type);
    QFETCH(int, service);
    QFETCH(int, device);
    QFETCH(QString, version);
    QFETCH(int, countdown);

    // Polish needs no translator because the source texts are Polish. Other languages load their
    // translation file from the :/translation/ resource, and the row fails if it is missing.
    QTranslator own;
    if (language != QLatin1String("pl")) {
        QVERIFY(
            own.load(QStringLiteral("luminorix_") + language, QStringLiteral(":/translation/"), QString()));
        QCoreApplication::installTranslator(&own);
    }
    // The desktop's default (the offscreen platform's own is larger than any desktop's).
    const QFont platformFont = QApplication::font();
    // A 9-point Sans Serif font is set application-wide before the window is built, so every
    // widget takes it. The scope guard restores the previous font even when a QVERIFY returns
    // early.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    const auto restoreFont = qScopeGuard([&platformFont] { QApplication::setFont(platformFont); });
    LocalSettings().setServerAddress(QStringLiteral("127.0.0.1"));
    LuminorixWindow window;
    // The strip shows what this test sets, not what the connection attempts say.
    QObject::disconnect(window.findChild<Luminorix::UpsSocketController*>(QStringLiteral("controller")),
                        nullptr, &window, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* strip = window.findChild<LXStatusWidget*>(QStringLiteral("statusWidget"));
    QVERIFY(strip);
    strip->setDeviceType(type);
    strip->setServiceState(service, QStringLiteral("192.168.100.200"));
    if (!version.isEmpty())
        strip->setServiceVersion(version);
    strip->setUpsCommunicationState(device);
    strip->setCountdown(countdown);
    // Flushes posted events, layout requests among them, so the labels have their final geometry
    // before they are measured.
    QCoreApplication::sendPostedEvents();

    auto* box = window.findChild<QGroupBox*>(QStringLiteral("statusBox"));
    int checked = 0;
    // Measures every visible label with text. boundingRect, limited to the label's contents rect
    // and given its alignment (plus Qt::TextWordWrap when the label wraps), returns the size the
    // text needs. That size must fit the contents rect, and the label's rectangle, mapped into the
    // status box, must lie inside the box's contents rect.
    for (QLabel* label : strip->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // Polishing applies the style sheet, so font() below is the bold font the label actually
        // draws with.
        label->ensurePolished();
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect need = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        const QString what = QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                                 .arg(label->objectName(), label->text())
                                 .arg(need.width())
                                 .arg(need.height())
                                 .arg(room.width())
                                 .arg(room.height());
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height(), qPrintable(what));
        const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
        QVERIFY2(box->contentsRect().contains(inBox), qPrintable(what + QStringLiteral(", outside the box")));
        ++checked;
    }
    // Every scene gives text to at least the caption, host and device lines, so fewer than three
    // measured labels fails the row.
    QVERIFY(checked >= 3);
    QCoreApplication::removeTranslator(&own);
}

// The labels start hidden, and startBlinking only arms a 1000 ms timer. After that, each timeout()
// call toggles both labels together: the first shows them, the second hides them, and the third
// shows them again.
void TestStatusStrip::debugWarningBlinks()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addStretch(1);
    auto* warning = new DebugWarningWidget;
    layout->addWidget(warning);
    window.show();
    QVERIFY(warning->isVisible());

    auto* icon = warning->findChild<QLabel*>(QStringLiteral("warningIconLabel"));
    auto* text = warning->findChild<QLabel*>(QStringLiteral("warningTextLabel"));
    auto* timer = warning->findChild<QTimer*>();
    QVERIFY(icon && text && timer);
    QCOMPARE(text->text(), QStringLiteral("TRYB DEBUGOWANIA"));
    QCOMPARE(text->styleSheet(), QStringLiteral("color: red; font: bold 20px;"));
    QVERIFY(!icon->isVisible() && !text->isVisible());

    warning->startBlinking();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!icon->isVisible() && !text->isVisible());
    warning->timeout();
    QVERIFY(icon->isVisible() && text->isVisible());
    warning->timeout();
    QVERIFY(!icon->isVisible() && !text->isVisible());
    warning->timeout();

    // stopBlinking is called while the third tick has left both labels visible, so it must hide
    // them as well as stop the timer.
    warning->stopBlinking();
    QVERIFY(!timer->isActive());
    QVERIFY(!icon->isVisible() && !text->isVisible());
}

// The window is built but never shown at first, the state it is in while sitting in the tray.
void TestStatusStrip::debugWarningBlinksBackWhenWindowReturns()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* warning = new DebugWarningWidget;
    layout->addWidget(warning);
    auto* text = warning->findChild<QLabel*>(QStringLiteral("warningTextLabel"));
    warning->startBlinking();
    // While the window sits in the tray nothing is visible, so every tick shows.
    warning->timeout();
    warning->timeout();
    // isHidden reads only the label's own flag; isVisible stays false for any child of a window
    // that is not shown.
    QVERIFY(!text->isHidden());
    window.show();
    QVERIFY(text->isVisible());
    // Once the window is shown, the ticks toggle again, and the next one hides the label.
    warning->timeout();
    QVERIFY(!text->isVisible());
}

// The warning's room is kept whether it shows or not, so nothing around it moves.
void TestStatusStrip::debugWarningKeepsTheFormStill()
{
    LocalSettings().setServerAddress(QStringLiteral("127.0.0.1"));
    LuminorixWindow window;
    QObject::disconnect(window.findChild<Luminorix::UpsSocketController*>(QStringLiteral("controller")),
                        nullptr, &window, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* warning = window.findChild<DebugWarningWidget*>();
    QVERIFY(warning);
    // Takes a snapshot of the five boxes around the warning. Posted layout requests are flushed
    // first, so each snapshot reflects the layout after the last visibility change.
    const auto geometries = [&window] {
        QCoreApplication::sendPostedEvents();
        QList<QRect> all;
        for (const char* name : {"upsTreeGroupBox", "upsBox", "statusBox", "groupBox", "configurationBox"})
            all.append(window.findChild<QWidget*>(QLatin1String(name))->geometry());
        return all;
    };
    const QList<QRect> before = geometries();
    // The ticks are driven by hand without startBlinking. The first shows the warning and the
    // second hides it, and neither may move any box.
    warning->timeout();
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("warningTextLabel"))->isVisible());
    QCOMPARE(geometries(), before);
    warning->timeout();
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("warningTextLabel"))->isVisible());
    QCOMPARE(geometries(), before);
}

LX_TEST_MAIN(TestStatusStrip)
#include "tst_statusstrip.moc"
