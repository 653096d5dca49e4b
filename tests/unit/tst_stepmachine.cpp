// Whole runs by hand, checked after every step against the traced program's
// step table; the input protocol of readln(n); and, on the run's state alone
// with no window, the news that a step's marks on the cells leave.

#include "ScriptedInput.h"
#include "TestForm.h"

#include <QTest>

namespace {

// The prompt ends in a blank and the typed text is joined straight to it, so an answer of " 12"
// leaves two blanks after the colon on the screen.
const QString Prompt = QStringLiteral("Введите N: ");
// Shown in a cell whose variable has no value to show: before its first assignment in a run, and
// again after the last step.
const QString Unknown = QStringLiteral("?!");
const QString Closing = QStringLiteral("Программа закончена...");

// What the window shows after one step.
struct View
{
    int Next = 0;
    // A list, although a step is expected to highlight one line at most, so that a second line
    // left highlighted shows up as a difference.
    QList<int> Highlighted;
    QList<int> Loop;
    QString N, A, N2;
    TCellMark StateN = TCellMark::Idle, StateA = TCellMark::Idle, StateN2 = TCellMark::Idle;
    QStringList Screen;
    QString Buttons;

    // The defaulted comparison takes in a newly added field by itself; Describe does not, and a
    // mismatch in a field it leaves out would print two equal texts.
    bool operator==(const View &) const = default;
};

QString Describe(const View &v)
{
    QStringList highlighted, loop;
    for (int line : v.Highlighted)
        highlighted << QString::number(line);
    for (int line : v.Loop)
        loop << QString::number(line);
    // The arguments must follow the order of the place markers, because QString::arg fills the
    // lowest numbered marker left. The calls with several strings fill theirs in one pass.
    return QStringLiteral("next %1, lines [%2], loop [%3], n=%4(%5) a=%6(%7) n2=%8(%9), buttons %10, screen [%11]")
        .arg(v.Next)
        .arg(highlighted.join(QLatin1Char(',')), loop.join(QLatin1Char(',')), v.N)
        .arg(static_cast<int>(v.StateN))
        .arg(v.A)
        .arg(static_cast<int>(v.StateA))
        .arg(v.N2)
        .arg(static_cast<int>(v.StateN2))
        .arg(v.Buttons, v.Screen.join(QLatin1String(" | ")));
}

// Copies what the window shows into plain values, so a view taken after one step stays as it was
// while later steps change the form.
View Observe(const TestForm &form)
{
    View v;
    v.Next = static_cast<int>(form.nextStep());
    v.Highlighted = form.HighlightedLines();
    v.Loop = form.LoopLines();
    v.N = form.Value(TCell::N);
    v.A = form.Value(TCell::A);
    v.N2 = form.Value(TCell::N2);
    v.StateN = form.Mark(TCell::N);
    v.StateA = form.Mark(TCell::A);
    v.StateN2 = form.Mark(TCell::N2);
    v.Screen = form.ScreenLines();
    v.Buttons = form.Buttons();
    return v;
}

// The step table, written out on its own: what each step must show in a run
// by hand on a fresh window, answered with Typed (whose value is N).
QList<View> ExpectedRun(qint64 N, const QString &Typed)
{
    QList<View> views;
    View v;
    v.N = v.A = v.N2 = Unknown;
    v.Buttons = QStringLiteral("01101");
    const auto step = [&](int next, int line) {
        v.Next = next;
        v.Highlighted = line ? QList<int>{line} : QList<int>{};
        views << v;
    };
    const QList<int> loopLines{8, 9, 10, 11, 12, 13};
    // Kept in 64 bits so that n2 * 10 + a cannot overflow before it is reduced by hand; signed
    // 32-bit overflow would be undefined here.
    qint64 n = N, a = 0, n2 = 0;

    v.Screen = {Prompt};
    step(1, 5);
    // The cell shows the number while the screen shows the text as typed, which is why both N and
    // Typed are passed in.
    v.N = QString::number(n), v.StateN = TCellMark::Written;
    v.Screen = {Prompt + Typed};
    step(2, 6);
    v.StateN = TCellMark::Idle, v.N2 = QStringLiteral("0"), v.StateN2 = TCellMark::Written;
    step(30, 7);
    while (true) {
        v.Loop = loopLines, v.StateN2 = TCellMark::Idle, v.StateN = TCellMark::Read;
        step(n > 0 ? 10 : 40, 8);
        if (n <= 0)
            break;
        a = n % 10;
        v.A = QString::number(a), v.StateA = TCellMark::Written, v.StateN = TCellMark::Read;
        step(15, 10);
        // n2 is a 32-bit integer: reduce modulo 2^32 into the signed range.
        n2 = (n2 * 10 + a) & 0xFFFFFFFFLL;
        // For 2147483647 the last digit takes n2 from 746384741 to 7463847412. The mask leaves
        // 3168880116, which is at least 2^31, so subtracting 2^32 gives -1126087180.
        if (n2 >= 0x80000000LL)
            n2 -= 0x100000000LL;
        v.N2 = QString::number(n2), v.StateN2 = TCellMark::Written, v.StateA = TCellMark::Read, v.StateN = TCellMark::Idle;
        step(20, 11);
        n /= 10;
        v.N = QString::number(n), v.StateN = TCellMark::Written, v.StateN2 = TCellMark::Idle, v.StateA = TCellMark::Idle;
        step(30, 12);
    }
    // Leaving the loop clears its line marks here, at the writeln step, not at the failed test
    // before it, whose view still has them.
    v.Loop = {}, v.StateN = TCellMark::Idle, v.StateN2 = TCellMark::Read;
    v.Screen << QStringLiteral("Новое число = %1").arg(n2);
    step(70, 14);
    // The last step puts the cells back to unknown, but the screen keeps the prompt and the result
    // above the closing line.
    v.N = v.A = v.N2 = Unknown;
    v.StateN = v.StateA = v.StateN2 = TCellMark::Idle;
    v.Loop = {};
    v.Buttons = QStringLiteral("10010");
    v.Screen << Closing;
    step(0, 0);
    return views;
}

// Presses Start, then Next while it can be pressed (at most Limit steps).
QList<View> RunByHand(TestForm &form, int Limit = 200)
{
    QList<View> views;
    form.Press("Start");
    views << Observe(form);
    // A run ends when its last step disables Next. Limit stops a run that never gets there; the
    // longest one in these tests takes 46 steps, and a cut-off list then fails the comparison of
    // sizes.
    while (form.state().Buttons.Next && views.size() < Limit) {
        form.Press("Next");
        views << Observe(form);
    }
    return views;
}

using Marks = QList<std::pair<TCell, TCellMark>>;
using CellNews = decltype(TNews::Cells);

// A braced list cannot be an operand of <<, so the data rows need this call to make a typed list
// of it.
QList<Answer> Answers(std::initializer_list<Answer> List)
{
    return QList<Answer>(List);
}

} // namespace

class TestStepMachine : public QObject
{
    Q_OBJECT

private slots:
    void wholeRun_data();
    void wholeRun();
    void typicalRunByHand();
    void inputProtocol_data();
    void inputProtocol();
    void eachRunAsksAfresh();
    void cellNews_data();
    void cellNews();
};

void TestStepMachine::wholeRun_data()
{
    // The digits and result columns are literals that do not come from ExpectedRun, so a mistake
    // in its arithmetic cannot confirm itself.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("result");

    QTest::newRow("zero skips the loop") << QStringLiteral("0") << 0LL << 0 << QStringLiteral("0");
    QTest::newRow("one digit") << QStringLiteral("7") << 7LL << 1 << QStringLiteral("7");
    QTest::newRow("trailing zeros vanish") << QStringLiteral("100") << 100LL << 3 << QStringLiteral("1");
    QTest::newRow("the lesson's example") << QStringLiteral("120") << 120LL << 3 << QStringLiteral("21");
    QTest::newRow("four digits") << QStringLiteral("1230") << 1230LL << 4 << QStringLiteral("321");
    QTest::newRow("max wraps") << QStringLiteral("2147483647") << 2147483647LL << 10
                               << QStringLiteral("-1126087180");
    // Reversed, this is 2147483641, six below the largest 32-bit value, so ten digits alone must
    // not cause a wrap.
    QTest::newRow("largest without wrap") << QStringLiteral("1463847412") << 1463847412LL << 10
                                          << QStringLiteral("2147483641");
}

void TestStepMachine::wholeRun()
{
    QFETCH(QString, typed);
    QFETCH(qint64, n);
    QFETCH(int, digits);
    QFETCH(QString, result);

    TestForm form;
    ScriptedInput input({Ok(typed)});
    const QList<View> actual = RunByHand(form);
    const QList<View> expected = ExpectedRun(n, typed);

    QVERIFY(!input.Exhausted);
    // Six steps happen in any run: prompt, readln, zeroing n2, the failing loop test, writeln and
    // the end. A digit adds four, its passing test and the three statements of the body, so 120
    // takes 18.
    QCOMPARE(actual.size(), n == 0 ? 6 : 4 * digits + 6);
    QCOMPARE(actual.size(), expected.size());
    // Indexing both lists is safe because a failed QCOMPARE of the sizes has already returned. The
    // loop reports the first step that differs, counting Start as step 0.
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (!(actual[i] == expected[i]))
            QFAIL(qPrintable(QStringLiteral("after step %1:\n  actual   %2\n  expected %3")
                                 .arg(i)
                                 .arg(Describe(actual[i]), Describe(expected[i]))));
    }
    QCOMPARE(actual.last().Screen.at(1), QStringLiteral("Новое число = ") + result);
    // The variable itself still holds the result after the run, although its cell is back to
    // unknown.
    QCOMPARE(QString::number(form.x_n2), result);
}

// The run the lesson walks through, written out literally for n = 120.
void TestStepMachine::typicalRunByHand()
{
    TestForm form;
    ScriptedInput input({Ok("120")});
    const QList<View> views = RunByHand(form);

    QList<int> lines;
    QStringList n2;
    for (const View &v : views) {
        lines << (v.Highlighted.isEmpty() ? 0 : v.Highlighted.first());
        n2 << v.N2;
    }
    QCOMPARE(lines, (QList<int>{5, 6, 7, 8, 10, 11, 12, 8, 10, 11, 12, 8, 10, 11, 12, 8, 14, 0}));
    // Views 3 to 15 run from the first loop test to the failing one. The first digit taken from
    // 120 is 0 and leaves n2 at 0; then come 0 * 10 + 2 = 2 and 2 * 10 + 1 = 21.
    QCOMPARE(n2.mid(3, 13), (QStringList{"0", "0", "0", "0", "0", "0", "2", "2", "2", "2", "21", "21", "21"}));
    QCOMPARE(views.last().Screen,
             (QStringList{QStringLiteral("Введите N: 120"), QStringLiteral("Новое число = 21"), Closing}));
    QCOMPARE(input.Captions, QStringList{QStringLiteral("Ввод целого числа")});
    QCOMPARE(input.Prompts, QStringList{Prompt});
}

void TestStepMachine::inputProtocol_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    // The text found in the field at each opening of the dialog, so a row has as many prefills as
    // answers, and the accepted text is not among them.
    QTest::addColumn<QStringList>("prefills");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("screen");

    // Both -5 and -32001 are well-formed numbers refused for being negative, while 2147483648 is
    // one too large for 32 bits.
    QTest::newRow("rejected texts come back in the field")
        << Answers({Ok("-5"), Ok("abc"), Ok(""), Ok("2147483648"), Ok("-32001"), Ok("7")})
        << QStringList{"", "-5", "abc", "", "2147483648", "-32001"} << "7" << "Введите N: 7";
    QTest::newRow("cancel asks again with an empty field")
        << Answers({Cancel(), Cancel(), Ok("12")}) << QStringList{"", "", ""} << "12" << "Введите N: 12";
    QTest::newRow("cancel keeps the last confirmed text")
        << Answers({Ok("abc"), Cancel(), Ok("5")}) << QStringList{"", "abc", "abc"} << "5" << "Введите N: 5";
    QTest::newRow("leading blank") << Answers({Ok(" 12")}) << QStringList{""} << "12" << "Введите N:  12";
    QTest::newRow("leading zeros") << Answers({Ok(" 007")}) << QStringList{""} << "7" << "Введите N:  007";
    QTest::newRow("plus sign") << Answers({Ok("+5")}) << QStringList{""} << "5" << "Введите N: +5";
    QTest::newRow("minus zero") << Answers({Ok("-0")}) << QStringList{""} << "0" << "Введите N: -0";
    QTest::newRow("dollar hex") << Answers({Ok("$1F")}) << QStringList{""} << "31" << "Введите N: $1F";
    QTest::newRow("0x hex") << Answers({Ok("0x1F")}) << QStringList{""} << "31" << "Введите N: 0x1F";
    QTest::newRow("x hex") << Answers({Ok("x1F")}) << QStringList{""} << "31" << "Введите N: x1F";
    // The pattern FFFFFFFF is -1 as a signed 32-bit number, so the minus sign makes it 1, which is
    // accepted.
    QTest::newRow("negated all-ones pattern")
        << Answers({Ok("-$FFFFFFFF")}) << QStringList{""} << "1" << "Введите N: -$FFFFFFFF";
    QTest::newRow("malformed texts re-open")
        << Answers({Ok("12 "), Ok("- 5"), Ok("$"), Ok("\t12"), Ok("$FFFFFFFF"), Ok("9")})
        << QStringList{"", "12 ", "- 5", "$", "\t12", "$FFFFFFFF"} << "9" << "Введите N: 9";
}

void TestStepMachine::inputProtocol()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, prefills);
    QFETCH(QString, cell);
    QFETCH(QString, screen);

    TestForm form;
    ScriptedInput input(answers);
    form.Press("Start");
    // This one press runs the whole of readln: the dialog opens again after a refused or cancelled
    // answer, and the step ends once a text is accepted.
    form.Press("Next");

    QVERIFY(!input.Exhausted);
    // Together with Exhausted this pins the number of openings: an answer left over would mean
    // that an earlier text was accepted.
    QCOMPARE(input.Remaining(), 0);
    QCOMPARE(input.Prefills, prefills);
    QCOMPARE(form.nextStep(), TStep::ZeroN2);
    QCOMPARE(form.Value(TCell::N), cell);
    QCOMPARE(form.Mark(TCell::N), TCellMark::Written);
    // Refused texts leave no trace on the screen; the accepted one completes the prompt's line.
    QCOMPARE(form.ScreenLines(), QStringList{screen});
}

// The field starts empty each time readln runs, not with an earlier run's text.
void TestStepMachine::eachRunAsksAfresh()
{
    TestForm form;
    // The first run uses up the first two answers and the second run the third, so the last
    // prefill would be "abc" or "5" if the field kept its text.
    ScriptedInput input({Ok("abc"), Ok("5"), Ok("6")});
    RunByHand(form);
    RunByHand(form);
    QVERIFY(!input.Exhausted);
    QCOMPARE(input.Prefills, (QStringList{"", "abc", ""}));
    QCOMPARE(form.ScreenLines().first(), QStringLiteral("Введите N: 6"));
}

// Marks made in one step, in order, and the mark the step's news gives each
// cell (N, A, N2).
void TestStepMachine::cellNews_data()
{
    using enum TCellMark;
    QTest::addColumn<Marks>("made");
    QTest::addColumn<CellNews>("news");

    // This row and the next make the same marks in opposite orders and expect equal news, since
    // news is kept by cell and not as a sequence.
    QTest::newRow("a written, then n read")
        << Marks{{TCell::A, Written}, {TCell::N, Read}} << CellNews{Read, Written, Idle};
    QTest::newRow("the same the other way round")
        << Marks{{TCell::N, Read}, {TCell::A, Written}} << CellNews{Read, Written, Idle};
    QTest::newRow("idle is no news") << Marks{{TCell::N, Idle}, {TCell::N2, Written}} << CellNews{Idle, Idle, Written};
    QTest::newRow("marked twice: as it ends")
        << Marks{{TCell::N, Read}, {TCell::A, Written}, {TCell::N, Written}} << CellNews{Written, Written, Idle};
    QTest::newRow("back to idle drops it")
        << Marks{{TCell::N, Read}, {TCell::A, Read}, {TCell::N, Idle}} << CellNews{Idle, Read, Idle};
}

void TestStepMachine::cellNews()
{
    QFETCH(Marks, made);
    QFETCH(CellNews, news);
    TRunState run;
    // Nothing clears the news between these calls, so all the marks count as made in one step.
    for (const auto &[cell, mark] : made)
        run.MarkCell(cell, mark);
    QCOMPARE(run.News.Cells, news);
}

TAPP_TEST_MAIN(TestStepMachine)
#include "tst_stepmachine.moc"
