// The condition language with Qt Core alone: spacing, parsing, printing and
// the way back to infix.
#include "panel/events/core/conditiontext.h"
#include "panel/events/core/expressiongrammar.h"
#include "panel/events/core/printer.h"
#include "tests/support/lxtestcore.h"

class TestConditionLanguage : public QObject
{
    Q_OBJECT

private slots:
    void spacing_data();
    void spacing();
    void infixToPostfix_data();
    void infixToPostfix();
    void refused_data();
    void refused();
    void treeShape();
    void printerOnEveryNode();
    void deepTextsAreRefusedNotOverflowed_data();
    void deepTextsAreRefusedNotOverflowed();
    void postfixToInfix_data();
    void postfixToInfix();
    void roundTrip_data();
    void roundTrip();
};

namespace {
// Every operator the editor can offer, with "( )" standing for brackets; postfixToInfix rebuilds
// only operators found in the list it is given.
const QStringList allOperators = {"==", "!=", "<", "<=", ">", ">=", "||", "&&", "( )"};
// The two-state subset has no ordering operators, so a numeric comparison cannot be rebuilt with
// it.
const QStringList twoStateOperators = {"==", "||", "&&", "( )"};
} // namespace

void TestConditionLanguage::spacing_data()
{
    QTest::addColumn<QString>("infix");
    QTest::addColumn<QString>("spaced");

    // Each operator and each ON or OFF is padded with a space on both sides, so == followed by ON
    // ends up with two spaces between them.
    QTest::newRow("equal and ON") << "stateNormal==ON"
                                  << "stateNormal ==  ON ";
    QTest::newRow("less or equal joined again") << "paramOutputLoad<=80"
                                                << "paramOutputLoad  <= 80";
    QTest::newRow("greater or equal joined again") << "a>=1"
                                                   << "a  >= 1";
    // A space typed inside <= is kept, so the pieces stay apart and infixToPostfix later refuses
    // the text.
    QTest::newRow("typed apart stays apart") << "a< =1"
                                             << "a <  =1";
    QTest::newRow("OFF inside a word") << "xOFFy"
                                       << "x OFF y";
    QTest::newRow("ON inside OFF is not split") << "OFF"
                                                << " OFF ";
    // Only upper-case ON and OFF count as values; lower-case words pass through untouched while
    // the operator between them is still spaced.
    QTest::newRow("lower case untouched") << "on||off"
                                          << "on || off";
    QTest::newRow("not equal") << "a!=b"
                               << "a != b";
    QTest::newRow("and") << "a&&b"
                         << "a && b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestConditionLanguage::spacing()
{
    QFETCH(QString, infix);
    QFETCH(QString, spaced);
    QCOMPARE(ConditionText::spaceOperators(infix), spaced);
}

// Postfix lists each token followed by a comma, operands before their operator; brackets only
// steer the order and leave no token of their own.
void TestConditionLanguage::infixToPostfix_data()
{
    QTest::addColumn<QString>("infix");
    QTest::addColumn<QString>("postfix");

    QTest::newRow("one comparison") << "stateNormal == ON"
                                    << "stateNormal,ON,==,";
    QTest::newRow("no spaces") << "stateNormal==ON"
                               << "stateNormal,ON,==,";
    QTest::newRow("parentheses leave no trace") << "(stateNormal == ON)"
                                                << "stateNormal,ON,==,";
    QTest::newRow("spaces around") << " stateNormal == ON "
                                   << "stateNormal,ON,==,";
    QTest::newRow("tabs and line ends are spaces") << "\tstateNormal\r\n==\vON\f"
                                                   << "stateNormal,ON,==,";
    QTest::newRow("or of two") << "stateNormal == ON || stateAvrActive == ON"
                               << "stateNormal,ON,==,stateAvrActive,ON,==,||,";
    QTest::newRow("and over a bracketed or")
        << "paramOutputLoad > 80 && (stateNormal == OFF || messageCharging == ON)"
        << "paramOutputLoad,80,>,stateNormal,OFF,==,messageCharging,ON,==,||,&&,";
    QTest::newRow("and binds tighter than or") << "a || b && c"
                                               << "a,b,c,&&,||,";
    QTest::newRow("brackets first") << "(a || b) && c"
                                    << "a,b,||,c,&&,";
    QTest::newRow("or is left-associative") << "a || b || c"
                                            << "a,b,||,c,||,";
    // Each comparison has a level of its own: < is looser than <=, so in "a < b <= c" the <= takes
    // b and c first.
    QTest::newRow("less than is looser than less or equal") << "a < b <= c"
                                                            << "a,b,c,<=,<,";
    QTest::newRow("less or equal then less than") << "a <= b < c"
                                                  << "a,b,<=,c,<,";
    QTest::newRow("equal is looser than not equal") << "a == b != c"
                                                    << "a,b,c,!=,==,";
    QTest::newRow("greater than is looser than greater or equal") << "a > b >= c"
                                                                  << "a,b,c,>=,>,";
    // The eight levels, loosest to tightest, are ||, &&, <, <=, >, >=, ==, !=; the tightest is
    // applied first, so the operators come out in the reverse of that order.
    QTest::newRow("all eight levels") << "a || b && c < d <= e > f >= g == h != i"
                                      << "a,b,c,d,e,f,g,h,i,!=,==,>=,>,<=,<,&&,||,";
    // Tokens are copied as typed: 080 is not turned into 80, and x.y stays one token.
    QTest::newRow("tokens kept literally") << "x.y == 080"
                                           << "x.y,080,==,";
    QTest::newRow("decimal point") << "paramOutputLoad >= 80.5"
                                   << "paramOutputLoad,80.5,>=,";
    QTest::newRow("a lone token") << "stateNormal"
                                  << "stateNormal,";
    QTest::newRow("nested brackets") << "((a == ON))"
                                     << "a,ON,==,";
    QTest::newRow("operator glued to its operand") << "a ==b"
                                                   << "a,b,==,";
    QTest::newRow("several spaces") << "a   ==    b"
                                    << "a,b,==,";
}

void TestConditionLanguage::infixToPostfix()
{
    QFETCH(QString, infix);
    QFETCH(QString, postfix);
    // Preset so the comparison shows infixToPostfix replaces the output rather than appending to
    // it.
    QString result = QStringLiteral("stale");
    QVERIFY(ConditionText::infixToPostfix(infix, result));
    QCOMPARE(result, postfix);
}

void TestConditionLanguage::refused_data()
{
    QTest::addColumn<QString>("infix");

    QTest::newRow("space inside an operator") << "paramOutputLoad < = 80";
    QTest::newRow("surplus parenthesis") << "stateNormal == ON )";
    QTest::newRow("missing parenthesis") << "(stateNormal == ON";
    QTest::newRow("operator without right operand") << "stateNormal ==";
    QTest::newRow("operator without left operand") << "== ON";
    QTest::newRow("two operands, no operator") << "stateNormal ON";
    // Brackets must enclose an expression; empty ones fail even after a valid condition.
    QTest::newRow("empty parentheses") << "( )";
    QTest::newRow("empty parentheses after a condition") << "stateNormal == ON ( )";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces only") << "   ";
    // Characters outside ASCII, including a no-break space, and control characters other than
    // ordinary whitespace make the text fail.
    QTest::newRow("outside ASCII") << "stateNormal == ÓN";
    QTest::newRow("a non-ASCII space") << QString("a ==") + QChar(0x00A0) + "b";
    QTest::newRow("a control character") << QString("a == b") + QChar(0x01);
    // No unary operator is parsed, even though the tree can hold one.
    QTest::newRow("no unary operator") << "! a";
}

void TestConditionLanguage::refused()
{
    QFETCH(QString, infix);
    // On refusal the output is emptied, not left holding its earlier value.
    QString postfix = QStringLiteral("stale");
    QVERIFY(!ConditionText::infixToPostfix(infix, postfix));
    QVERIFY(postfix.isEmpty());
}

// A level folds to the left and a bracket adds no node.
void TestConditionLanguage::treeShape()
{
    // which() gives the variant's alternative: in these tests 0 is empty, 1 a string leaf, 2 a
    // nested node and 3 a boxed binary operator.
    const ast::expression_grammar grammar;
    ast::expression_ast tree;
    QVERIFY(grammar.parse("a || b || (c)", tree));
    QCOMPARE(tree.expr.which(), 3);
    // The outer node is the second ||: "a || b || (c)" folds to ((a || b) || c), and the bracket
    // around c gives a plain string leaf, not a nested node.
    const auto& outer = *boost::get<ast::boxed<ast::binary_op>>(tree.expr).get();
    QCOMPARE(outer.op, std::string("||"));
    QCOMPARE(outer.right.expr.which(), 1);
    QCOMPARE(boost::get<std::string>(outer.right.expr), std::string("c"));
    const auto& inner = *boost::get<ast::boxed<ast::binary_op>>(outer.left.expr).get();
    QCOMPARE(boost::get<std::string>(inner.left.expr), std::string("a"));
    QCOMPARE(boost::get<std::string>(inner.right.expr), std::string("b"));

    // The copy is deep: the original outlives it unchanged.
    ast::expression_ast copy = tree;
    // The original is reset before the copy is printed, so the full postfix can only come from
    // nodes the copy holds itself.
    tree = ast::expression_ast();
    std::string out;
    ast::printer{out}(copy);
    QCOMPARE(out, std::string("a,b,||,c,||,"));
}

// The alternatives no parse makes still print, and an empty node ends.
void TestConditionLanguage::printerOnEveryNode()
{
    ast::expression_ast empty;
    QCOMPARE(empty.expr.which(), 0);

    // Parsing never yields a nested or unary node, so they are built by hand here to reach the
    // printer's other branches.
    const ast::expression_ast nested = ast::expression_ast::nested(std::string("a"));
    QCOMPARE(nested.expr.which(), 2);
    const ast::expression_ast unary(ast::unary_op("!", nested));
    const ast::expression_ast tree(ast::binary_op("&&", unary, empty));

    // The printer appends to the string it holds: "x," stays in front, the nested node prints its
    // content, the unary one its operand then its operator, and the empty right side of && prints
    // nothing.
    std::string out = "x,";
    ast::printer{out}(tree);
    QCOMPARE(out, std::string("x,a,!,&&,"));
}

void TestConditionLanguage::deepTextsAreRefusedNotOverflowed_data()
{
    QTest::addColumn<QString>("infix");
    QTest::addColumn<bool>("accepted");

    // Exactly maxNesting bracket levels are accepted; one more level is refused.
    const int depth = ConditionText::maxNesting;
    QTest::newRow("deepest accepted") << QString(depth, '(') + "a" + QString(depth, ')') << true;
    QTest::newRow("one level deeper") << QString(depth + 1, '(') + "a" + QString(depth + 1, ')') << false;
    // Far deeper input must come back false rather than overrun the stack; the test running to its
    // end is part of the check.
    QTest::newRow("a hundred thousand brackets")
        << QString(100000, '(') + "a" + QString(100000, ')') << false;
    // Chains are bounded as well: 1000 operands joined by == pass, while 100000 fail.
    QTest::newRow("a long chain accepted")
        << QStringList(QVector<QString>(1000, "a").toList()).join("==") << true;
    QTest::newRow("a chain too long")
        << QStringList(QVector<QString>(100000, "a").toList()).join("==") << false;
}

void TestConditionLanguage::deepTextsAreRefusedNotOverflowed()
{
    QFETCH(QString, infix);
    QFETCH(bool, accepted);
    QString postfix;
    QCOMPARE(ConditionText::infixToPostfix(infix, postfix), accepted);
}

void TestConditionLanguage::postfixToInfix_data()
{
    QTest::addColumn<QString>("postfix");
    QTest::addColumn<QStringList>("operators");
    QTest::addColumn<QString>("infix");

    // Each comparison is rebuilt inside brackets with no spaces; a lone item gets none.
    QTest::newRow("one comparison") << "stateNormal,ON,==," << allOperators << "(stateNormal==ON)";
    QTest::newRow("or of two") << "stateNormal,ON,==,stateAvrActive,ON,==,||," << allOperators
                               << "((stateNormal==ON)||(stateAvrActive==ON))";
    // Every operator gets its own brackets, so ((b==ON)&&(c==ON)) keeps its grouping without
    // relying on precedence when read back.
    QTest::newRow("first operator first")
        << "a,ON,==,b,ON,==,c,ON,==,&&,||," << allOperators << "((a==ON)||((b==ON)&&(c==ON)))";
    QTest::newRow("one item") << "stateNormal," << allOperators << "stateNormal";
    // The final comma is optional, and empty tokens between commas are skipped, so ",,," gives an
    // empty text.
    QTest::newRow("no final comma, one item") << "stateNormal" << allOperators << "stateNormal";
    QTest::newRow("no final comma") << "stateNormal,ON,==" << allOperators << "(stateNormal==ON)";
    QTest::newRow("empty") << "" << allOperators << "";
    QTest::newRow("commas only") << ",,," << allOperators << "";
    QTest::newRow("numeric comparison") << "paramOutputLoad,80,>," << allOperators << "(paramOutputLoad>80)";
    // Ill-formed texts end and give back what is left.
    QTest::newRow("operator first") << "==,a,b," << allOperators << "== a b";
    // When an operator lacks its operands the rebuild stops, and whatever is left, rebuilt or not,
    // is joined with single spaces.
    QTest::newRow("operator after one operand") << "a,==,b," << allOperators << "a == b";
    QTest::newRow("lone operator") << "||," << allOperators << "||";
    QTest::newRow("operand left over") << "a,b,==,c," << allOperators << "(a==b) c";
    QTest::newRow("stuck after a good part") << "a,b,==,||,c," << allOperators << "(a==b) || c";
    // > is not in the two-state list, so it is not applied and the three tokens come back joined
    // by spaces.
    QTest::newRow("operator not offered")
        << "paramOutputLoad,80,>," << twoStateOperators << "paramOutputLoad 80 >";
    // With no operators offered none is applied, and the tokens come back joined by spaces.
    QTest::newRow("no operator list") << "a,b,==," << QStringList() << "a b ==";
}

void TestConditionLanguage::postfixToInfix()
{
    QFETCH(QString, postfix);
    QFETCH(QStringList, operators);
    QFETCH(QString, infix);
    QCOMPARE(ConditionText::postfixToInfix(postfix, operators), infix);
}

// What is opened for editing and saved unchanged is stored as it was.
void TestConditionLanguage::roundTrip_data()
{
    QTest::addColumn<QString>("postfix");

    QTest::newRow("one") << "stateNormal,ON,==,";
    QTest::newRow("or") << "stateNormal,ON,==,stateAvrActive,ON,==,||,";
    QTest::newRow("mixed") << "paramOutputLoad,80,>,stateNormal,OFF,==,messageCharging,ON,==,||,&&,";
    QTest::newRow("every operator") << "a,b,c,d,e,f,g,h,i,!=,==,>=,>,<=,<,&&,||,";
    // A right-deep < chain is rebuilt fully bracketed, so the left-folding parser reads it back in
    // the same shape.
    QTest::newRow("right-deep") << "a,b,c,d,<,<,<,";
    QTest::newRow("lone item") << "stateNormal,";
}

void TestConditionLanguage::roundTrip()
{
    QFETCH(QString, postfix);
    QString again;
    // Converted to infix with every operator offered and back again; the postfix must return
    // character for character.
    QVERIFY(ConditionText::infixToPostfix(ConditionText::postfixToInfix(postfix, allOperators), again));
    QCOMPARE(again, postfix);
}

LX_TEST_GUILESS_MAIN(TestConditionLanguage)
#include "tst_conditionlanguage.moc"
