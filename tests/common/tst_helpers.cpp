/*
 * Checks the free helper functions and the message box helper with Qt Test. Each table-driven slot
 * pairs with a `_data` function and runs once per fetched row. The text, hash, id, wait and unit
 * checks call the helpers directly and need no display. The box checks show real top-level windows
 * and inspect them through LxTest. cleanup closes whatever boxes a test left open, so each test
 * starts with none visible.
 */
#include "common/helpers.h"
#include "common/widgets/messagebox.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, so a box left open by a failing check is not counted by the
    // next test's visibleMessageBoxes.
    void cleanup() { LxTest::closeAllMessageBoxes(); }

    // The rows show escaping is a single pass over characters. An existing entity such as &amp; is
    // not recognised, so its ampersand is escaped again, giving &amp;amp;. Characters outside
    // ASCII pass through untouched.
    void escapeXml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Praca rezerwowa"
                               << "Praca rezerwowa";
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("all five once") << "a&b\"c'd<e>f"
                                       << "a&amp;b&quot;c&apos;d&lt;e&gt;f";
        QTest::newRow("entity escaped again") << "&amp; &lt;"
                                              << "&amp;amp; &amp;lt;";
        QTest::newRow("repeated") << "<<&&>>"
                                  << "&lt;&lt;&amp;&amp;&gt;&gt;";
        QTest::newRow("non-ascii kept") << QStringLiteral("Za\u017C\u00F3\u0142\u0107 \"x\"")
                                        << QStringLiteral("Za\u017C\u00F3\u0142\u0107 &quot;x&quot;");
        QTest::newRow("password") << "p&ss<word"
                                  << "p&amp;ss&lt;word";
    }

    void escapeXml()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The leading :: picks the free function under test rather than this slot of the same
        // name; the same holds in the other slots.
        QCOMPARE(::escapeXml(text), expected);
    }

    // The expected digests are fixed strings, so any change in how the text becomes bytes before
    // hashing shows up as a mismatch. The null-string row fixes the result for no input at all.
    void hashPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("fox") << "The quick brown fox jumps over the lazy dog"
                             << "9e107d9d372bb6826bd81d3542a419d6";
        // Digested as UTF-8, not Latin-1 or UTF-16.
        QTest::newRow("polish letters")
            << QStringLiteral("za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144")
            << "930b9b78f35b80ccb414cd7486bb4cdb";
        QTest::newRow("ampersand") << "&"
                                   << "6cff047854f19ac2aa52aac51bf3af4a";
    }

    void hashPassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString digest = ::hashPassword(text);
        QCOMPARE(digest, expected);
        // Besides the value, the form is checked: exactly 32 characters from 0-9 and lowercase
        // a-f. Uppercase hex or a separator would fail even if the digits matched.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(digest).hasMatch());
    }

    // Each row gives the ids, the expected result and the vector as it must look afterwards,
    // because firstFreeId takes the vector by reference and leaves it sorted ascending. For {2, 0}
    // the vector becomes {0, 2} and the result is 1, the first value from zero that is absent. For
    // {3, 4} zero itself is free.
    void firstFreeId_data()
    {
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QVector<int>>("sorted");
        QTest::newRow("empty") << QVector<int>() << 0 << QVector<int>();
        QTest::newRow("zero free") << QVector<int>{3, 4} << 0 << QVector<int>{3, 4};
        QTest::newRow("no gap") << QVector<int>{0, 1, 2} << 3 << QVector<int>{0, 1, 2};
        QTest::newRow("gap after sort") << QVector<int>{2, 0} << 1 << QVector<int>{0, 2};
        QTest::newRow("negative first") << QVector<int>{-1, 5} << 1 << QVector<int>{-1, 5};
        QTest::newRow("duplicate") << QVector<int>{0, 0, 1} << 3 << QVector<int>{0, 0, 1};
        QTest::newRow("gap in the middle") << QVector<int>{4, 0, 1, 2} << 3 << QVector<int>{0, 1, 2, 4};
        QTest::newRow("only zero") << QVector<int>{0} << 1 << QVector<int>{0};
    }

    void firstFreeId()
    {
        QFETCH(QVector<int>, ids);
        QFETCH(int, expected);
        QFETCH(QVector<int>, sorted);
        QCOMPARE(::firstFreeId(ids), expected);
        // Compares the caller's vector after the call, which catches a sort done on a copy or not
        // done at all.
        QCOMPARE(ids, sorted);
    }

    // The bounds are wall-clock milliseconds. The lower one lets the 120 ms row wake up to 5 ms
    // early. The upper one leaves room for a loaded machine without letting a wait run on
    // unbounded.
    void waitMilliseconds_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        QTest::newRow("zero") << 0 << 0 << 50;
        // An unsigned wait would turn this into forever.
        QTest::newRow("negative") << -1 << 0 << 50;
        QTest::newRow("short") << 120 << 115 << 2000;
    }

    void waitMilliseconds()
    {
        QFETCH(int, ms);
        QFETCH(int, atLeast);
        QFETCH(int, atMost);
        QElapsedTimer clock;
        clock.start();
        ::waitMilliseconds(ms);
        const qint64 elapsed = clock.elapsed();
        // On failure the message carries the measured time, so a wait that was too short can be
        // told from one that was too long.
        QVERIFY2(elapsed >= atLeast && elapsed <= atMost, qPrintable(QString::number(elapsed)));
    }

    // The unit must be exactly two characters: the checked code point, then a Latin C. That code
    // point lies outside ASCII, so UTF-8 spends two bytes on it, and the whole string encodes to
    // three bytes.
    void degreeCelsiusUnit()
    {
        QCOMPARE(::degreeCelsiusUnit().size(), 2);
        QCOMPARE(::degreeCelsiusUnit().at(0).unicode(), ushort(0x00B0));
        QCOMPARE(::degreeCelsiusUnit().at(1), QLatin1Char('C'));
        QCOMPARE(::degreeCelsiusUnit().toUtf8(), QByteArray("\xC2\xB0"
                                                            "C"));
    }

    // Two boxes are shown back to back and both must stay up at once. With no parent and no
    // application modality, neither waits for nor hides the other, and each closes on its own.
    void messageBoxesAreIndependent()
    {
        showMessageBox(QStringLiteral("Pierwszy"), QStringLiteral("Tekst pierwszy"));
        showMessageBox(QStringLiteral("Drugi"), QStringLiteral("Tekst drugi"));

        const QList<QMessageBox*> boxes = LxTest::visibleMessageBoxes();
        QCOMPARE(boxes.size(), 2);
        QPointer<QMessageBox> first;
        QPointer<QMessageBox> second;
        for (QMessageBox* box : boxes) {
            QVERIFY(!box->parent());
            QVERIFY(box->windowModality() != Qt::ApplicationModal);
            // WA_DeleteOnClose makes Qt delete the box once it is closed. That is why the test
            // holds QPointers below: they turn null when the object is destroyed instead of
            // dangling.
            QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
            QVERIFY(!box->windowIcon().isNull());
            QCOMPARE(box->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
            QCOMPARE(box->buttons().size(), 1);
            // Matching by title keeps the test independent of the order in which
            // visibleMessageBoxes returns the boxes.
            if (box->windowTitle() == QLatin1String("Pierwszy"))
                first = box;
            else if (box->windowTitle() == QLatin1String("Drugi"))
                second = box;
        }
        QVERIFY(first && second);
        QCOMPARE(first->text(), QStringLiteral("Tekst pierwszy"));
        QCOMPARE(second->text(), QStringLiteral("Tekst drugi"));

        first->button(QMessageBox::Ok)->click();
        // Qt defers the deletion to the event loop, so QTRY_VERIFY keeps processing events until
        // the pointer clears or its timeout runs out.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!second.isNull());
        QVERIFY(second->isVisible());

        // Closing the second box with close() rather than a button shows that both paths end in
        // deletion.
        second->close();
        QTRY_VERIFY(second.isNull());
        QVERIFY(LxTest::visibleMessageBoxes().isEmpty());
    }

    // A negative coordinate is measured back from the far edge of the available area. The -120 and
    // -60 rows equal the window's width and height, so the window sits flush against the right or
    // bottom edge.
    void boxOverAWindowStaysOnItsScreen_data()
    {
        QTest::addColumn<QPoint>("corner"); // of the window, from the screen's own corner
        QTest::addColumn<bool>("centred");
        QTest::newRow("in the middle") << QPoint(300, 250) << true;
        QTest::newRow("at the left edge") << QPoint(0, 250) << false;
        QTest::newRow("at the top edge") << QPoint(300, 0) << false;
        QTest::newRow("at the right edge") << QPoint(-120, 250) << false;
        QTest::newRow("at the bottom edge") << QPoint(300, -60) << false;
    }

    // A box about a small window near a screen's edge is moved onto the screen whole,
    // not centred half off it; elsewhere it stands centred over the window.
    void boxOverAWindowStaysOnItsScreen()
    {
        QFETCH(QPoint, corner);
        QFETCH(bool, centred);
        QLineEdit window;
        window.resize(120, 60);
        const QRect room = window.screen()->availableGeometry();
        // Picks the edge the offset is measured from. For corner (-120, 250), x starts one past
        // room.right(), so the window's left is room.right() - 119 and its 120-pixel width ends
        // exactly on room.right().
        const QPoint from(corner.x() < 0 ? room.right() + 1 : room.left(),
                          corner.y() < 0 ? room.bottom() + 1 : room.top());
        window.move(from + corner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMessageBox* box =
            showMessageBox(QStringLiteral("Sesja zakończona"),
                           QStringLiteral("Sesja administratora została zakończona, a wprowadzone "
                                          "zmiany nie zostały zapisane."),
                           &window);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The whole frame, title bar included, must lie within the available area. On failure the
        // message prints the frame's position and size.
        QVERIFY2(room.contains(box->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(box->frameGeometry().x())
                                                                     .arg(box->frameGeometry().y())
                                                                     .arg(box->frameGeometry().width())
                                                                     .arg(box->frameGeometry().height())));
        // Only the middle row demands centring: the two frame centres may differ by at most 2
        // pixels, x and y distances added together.
        if (centred)
            QVERIFY((box->frameGeometry().center() - window.frameGeometry().center()).manhattanLength() <= 2);
    }

    // Having no parent, an open box leaves every window usable.
    void messageBoxBlocksNoWindow()
    {
        // A plain line edit serves as an ordinary window that should keep taking typed input.
        QLineEdit window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showMessageBox(QStringLiteral("Uwaga"), QStringLiteral("Tekst"));
        QCOMPARE(LxTest::visibleMessageBoxes().size(), 1);
        // Through the window system, where a modal box would swallow the keys.
        for (char c : {'o', 'k'})
            QTest::keyClick(window.windowHandle(), c);
        // Both keys reached the edit, so the box left the window unblocked.
        QCOMPARE(window.text(), QStringLiteral("ok"));
    }
};

LX_TEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
