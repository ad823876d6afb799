/*
 * Checks the group dialog on its own: which names it accepts or refuses on OK, and how its two
 * computer lists move members into and out of the edited group record. Each test sets the
 * available computers, then the edited group and the existing groups in either order, shows the
 * dialog and presses its buttons. It then reads the record it handed over, the name the dialog
 * reports, or the box it raised. A refused name is answered through a message box armed before the
 * OK click, and the dialog must stay open afterwards.
 */
#include "panel/events/groupconfigurationwindow.h"
#include "tests/support/lxtest.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/networkrecords.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Column 0 of each top-level row, in the order the tree shows them.
QStringList names(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}
} // namespace

class TestGroupConfigurationWindow : public QObject
{
    Q_OBJECT

private slots:
    // Closes boxes that a failed row left open, so they do not reach the next row.
    void cleanup() { LxTest::closeAllMessageBoxes(); }
    void nameRules_data();
    void nameRules();
    void membersMoveAtOnce();
};

void TestGroupConfigurationWindow::nameRules_data()
{
    QTest::addColumn<bool>("existing"); // edit "Biuro" rather than make a new group
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // empty: accepted

    const QString characters = QStringLiteral("Nazwa grupy zawiera niedozwolone znaki");
    const QString inUse = QStringLiteral("Istnieje już grupa o podanej nazwie");
    // Each markup character, & " ' < >, is refused on its own with the same message.
    QTest::newRow("ampersand") << false << "R&D" << characters;
    QTest::newRow("double quote") << false << "a\"b" << characters;
    QTest::newRow("apostrophe") << false << "a'b" << characters;
    QTest::newRow("less-than") << false << "a<b" << characters;
    QTest::newRow("greater-than") << false << "a>b" << characters;
    // A name that is both in use and holds markup reports the characters, so that check runs
    // before the check for names in use.
    QTest::newRow("in use and markup: characters first") << false << "Hala <1>" << characters;
    QTest::newRow("name in use") << false << "Biuro" << inUse;
    // Names are compared case-sensitively, so "biuro" is not "Biuro".
    QTest::newRow("other case is another name") << false << "biuro" << QString();
    // A trailing blank is not trimmed, so "Biuro " differs from "Biuro".
    QTest::newRow("blanks count") << false << "Biuro " << QString();
    // An empty name for a new group is not refused here.
    QTest::newRow("empty name for a new group") << false << "" << QString();
    QTest::newRow("own name kept") << true << "Biuro" << QString();
    // A stored name that itself holds markup is refused for its characters, not as a name in use.
    QTest::newRow("another group's name") << true << "Hala <1>" << characters;
    QTest::newRow("renamed to a used name") << true << "Magazyn" << inUse;
    // A name starting with "Default" is not refused by this dialog.
    QTest::newRow("Default accepted here") << false << "Default 2" << QString();
}

void TestGroupConfigurationWindow::nameRules()
{
    QFETCH(bool, existing);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QVector<Group> groups{group(0, QStringLiteral("Biuro")), group(1, QStringLiteral("Magazyn")),
                          group(2, QStringLiteral("Hala <1>"))};
    // The record a new group is written into; it starts default-constructed.
    Group fresh;
    GroupConfigurationWindow dialog;
    dialog.setAvailableComputers({computer(0, QStringLiteral("A"))});
    // The two orders the owner uses: each leaves the edited group's own name free.
    if (existing) {
        dialog.setEditedGroup(&groups[0]);
        dialog.setExistingGroups(groups);
    } else {
        dialog.setExistingGroups(groups);
        dialog.setEditedGroup(&fresh);
    }
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("groupNameEdit"))->setText(name);
    QSharedPointer<LxTest::SeenBox> seen;
    // Armed before the click, since the box opens during it.
    if (!refusal.isEmpty())
        seen = LxTest::answerNextMessageBox();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    if (refusal.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An accepted dialog reports the text exactly as it was typed.
        QCOMPARE(dialog.groupName(), name);
        return;
    }
    // A refusal leaves the dialog open for another try.
    QVERIFY(dialog.isVisible());
    QCOMPARE(seen->windowTitle, QStringLiteral("Błędna nazwa grupy"));
    QCOMPARE(seen->text, refusal);
}

void TestGroupConfigurationWindow::membersMoveAtOnce()
{
    // Member 7 names no known computer: no row, and it stays in the record.
    Group edited = group(3, QStringLiteral("Biuro"), {2, 7});
    GroupConfigurationWindow dialog;
    dialog.setAvailableComputers({computer(1, QStringLiteral("A")), computer(2, QStringLiteral("B")),
                                  computer(5, QStringLiteral("C"))});
    dialog.setEditedGroup(&edited);
    dialog.show();
    auto* members = dialog.findChild<QTreeWidget*>(QStringLiteral("computersInGroupTree"));
    auto* others = dialog.findChild<QTreeWidget*>(QStringLiteral("availableComputersTree"));
    QCOMPARE(names(members), QStringList{"B"});
    // Column 6 of a member row shows "3", the edited group's id, not the computer's id 2.
    QCOMPARE(members->topLevelItem(0)->text(6), QStringLiteral("3"));
    QCOMPARE(names(others), (QStringList{"A", "C"}));

    // "<" then ">" on C: the record follows each press, C ends at the top.
    others->setCurrentItem(others->topLevelItem(1));
    // Row 1 of the other list is C.
    dialog.findChild<QPushButton*>(QStringLiteral("addToGroupButton"))->click();
    // The record gains C at its end, after the unknown member 7, as soon as the button is pressed.
    QCOMPARE(edited.computers, (QVector<int>{2, 7, 5}));
    // The tree shows C first, before B.
    QCOMPARE(names(members), (QStringList{"C", "B"}));
    members->setCurrentItem(members->topLevelItem(0));
    dialog.findChild<QPushButton*>(QStringLiteral("removeFromGroupButton"))->click();
    QCOMPARE(edited.computers, (QVector<int>{2, 7}));
    // C goes back to the top of the available list.
    QCOMPARE(names(others), (QStringList{"C", "A"}));

    // Nothing selected: nothing moves.
    members->clearSelection();
    dialog.findChild<QPushButton*>(QStringLiteral("removeFromGroupButton"))->click();
    QCOMPARE(edited.computers, (QVector<int>{2, 7}));

    // Only a known computer joins.
    dialog.addComputerToGroup(42);
    QCOMPARE(edited.computers, (QVector<int>{2, 7}));
}

LX_TEST_MAIN(TestGroupConfigurationWindow)
#include "tst_groupconfigurationwindow.moc"
