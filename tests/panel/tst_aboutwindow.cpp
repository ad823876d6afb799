/*
 * Checks the about dialog: its title, a fixed size at least as large as the 96 dpi layout, the
 * rich text of the version label, and that Close hides the dialog with the Rejected result.
 */
#include "panel/aboutwindow.h"
#include "panel/base/formfit.h"
#include "tests/support/lxtest.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void versionShown();
    void closeRejects();
};

void TestAboutWindow::versionShown()
{
    AboutWindow about;
    QCOMPARE(about.windowTitle(), QStringLiteral("O programie"));
    // Drawn for the 96 dpi font; a larger one grows it by what its content needs.
    QVERIFY(about.width() >= 522 && about.height() >= 635);
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    const QString text = about.findChild<QLabel*>(QStringLiteral("versionLabel"))->text();
    QCOMPARE(text, QStringLiteral("<html><head/><body><p><span style=\" font-weight:600;\">Wersja 2.6.0"
                                  "</span></p></body></html>"));
}

void TestAboutWindow::closeRejects()
{
    AboutWindow about;
    about.show();
    // The Close standard button has the reject role, so the result checked below is Rejected.
    about.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close)->click();
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Rejected));
}

LX_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
