// The engine on its own: the traced program's table and the run state's
// operations, in a process with Qt Core alone (no window, no GUI).

#include "RunState.h"
#include "TracedProgram.h"

#include <QTest>

class TestRunState : public QObject
{
    Q_OBJECT

private slots:
    void stepsHaveTheirLines();
    void currentLine_data();
    void currentLine();
    void newsIsHowTheStepEnds();
    void screenLines();
    void buttonRows();
};

void TestRunState::stepsHaveTheirLines()
{
    const std::pair<TStep, int> lines[] = {
        {TStep::WritePrompt, 5}, {TStep::ReadN, 6},       {TStep::ZeroN2, 7},    {TStep::LoopTest, 8},
        {TStep::TakeDigit, 10},  {TStep::AppendDigit, 11}, {TStep::DropDigit, 12}, {TStep::WriteResult, 14},
        {TStep::End, 0},
    };
    for (const auto &[step, line] : lines)
        QCOMPARE(LineOf(step), line);
    TLineSet loop;
    for (int i = 8; i <= 13; ++i)
        loop.set(static_cast<size_t>(i));
    QCOMPARE(LoopLineSet(), loop);
    QCOMPARE(TracedProgram().size(), 15);
}

// Only lines before the last can be current: "end." (15) is run by no step.
void TestRunState::currentLine_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("current");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("writeln") << 14 << 14;
    QTest::newRow("end.") << 15 << 0;
    QTest::newRow("past the program") << 16 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestRunState::currentLine()
{
    QFETCH(int, asked);
    QFETCH(int, current);
    TRunState run;
    run.HighlightLine(7);
    run.HighlightLine(asked);
    QCOMPARE(run.Line, current);
    QCOMPARE(CanBeCurrent(asked), current != 0);
}

// A cell marked twice in one step is news once, as it ends up; the lines
// printed are news, a line replaced is not.
void TestRunState::newsIsHowTheStepEnds()
{
    TRunState run;
    run.MarkCell(TCell::N, TCellMark::Written);
    run.MarkCell(TCell::N, TCellMark::Read);
    run.SetCellValue(TCell::A, QStringLiteral("2"), true);
    run.SetCellValue(TCell::N2, QStringLiteral("0"), false);
    run.AppendScreenLine(QStringLiteral("Введите N: "));
    run.ReplaceLastScreenLine(QStringLiteral("Введите N: 120"));
    QCOMPARE(run.News.Cell(TCell::N), TCellMark::Read);
    QCOMPARE(run.News.Cell(TCell::A), TCellMark::Written);
    QCOMPARE(run.News.Cell(TCell::N2), TCellMark::Idle);
    QCOMPARE(run.News.Printed, QStringList{QStringLiteral("Введите N: ")});
    QCOMPARE(run.Cell(TCell::A), (TCellState{QStringLiteral("2"), TCellMark::Written}));
    QCOMPARE(run.Cell(TCell::N2), (TCellState{QStringLiteral("0"), TCellMark::Idle}));
}

void TestRunState::screenLines()
{
    TRunState run;
    QCOMPARE(run.LastScreenLine(), QString());
    // On an empty screen a replaced line is appended, and is news.
    run.ReplaceLastScreenLine(QStringLiteral("a"));
    QCOMPARE(run.Screen, QStringList{QStringLiteral("a")});
    QCOMPARE(run.News.Printed, QStringList{QStringLiteral("a")});
    run.AppendScreenLine(QStringLiteral("b"));
    run.ReplaceLastScreenLine(run.LastScreenLine() + QStringLiteral("c"));
    QCOMPARE(run.Screen, (QStringList{QStringLiteral("a"), QStringLiteral("bc")}));
    run.ClearScreen();
    QVERIFY(run.Screen.isEmpty());
}

void TestRunState::buttonRows()
{
    using enum TButtonState;
    TRunState run;
    run.SetButtons({Off, On, Kept, Off, Kept});
    QCOMPARE(run.Buttons, (TButtonStates{false, true, true, false, true}));
    run.SetButtons({Kept, Off, Off, On, Off});
    QCOMPARE(run.Buttons, (TButtonStates{false, false, false, true, false}));
}

QTEST_GUILESS_MAIN(TestRunState)
#include "tst_runstate.moc"
