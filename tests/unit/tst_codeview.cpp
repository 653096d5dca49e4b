// The code view built from the program text, its two markings (the current
// line and the loop) as the run's state holds them, and the screen's line
// list. How they are drawn is checked in tst_look.

#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TestForm.h"

#include <QTest>

namespace {

// The lines First to Last, as far as a line set reaches.
TLineSet LineRange(int First, int Last)
{
    // The bit index is the line number itself, so LineRange(8, 13) sets bits 8 to 13. A negative
    // First starts at 0, a Last beyond the set is cut off at its size, and First greater than Last
    // gives an empty set.
    TLineSet lines;
    for (int line = qMax(First, 0); line <= Last && line < static_cast<int>(lines.size()); ++line)
        lines.set(static_cast<size_t>(line));
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own TestForm, so no marking carries over from one to the next.
class TestCodeView : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheProgramText();
    void highlightLine_data();
    void highlightLine();
    void markLoopLines_data();
    void markLoopLines();
    void highlightAndLoopAreIndependent();
    void screenLines();
};

void TestCodeView::rowsFollowTheProgramText()
{
    // Written out here on its own, blanks included ("var " ends in one).
    const QStringList program{
        QStringLiteral("program lab;"),
        QStringLiteral("var "),
        QStringLiteral("  a, n, n2: integer;"),
        QStringLiteral("begin"),
        QStringLiteral("  write('Введите N: ');"),
        QStringLiteral("  readln(n);"),
        QStringLiteral("  n2 := 0;"),
        QStringLiteral("  while n>0 do"),
        QStringLiteral("  begin"),
        QStringLiteral("    a := n mod 10;"),
        QStringLiteral("    n2 := n2 * 10 + a;"),
        QStringLiteral("    n := n div 10;"),
        QStringLiteral("  end;"),
        QStringLiteral("  writeln('Новое число = ', n2);"),
        QStringLiteral("end."),
    };
    TestForm form;
    QCOMPARE(form.Memo1->Lines().Strings(), program);
    QCOMPARE(form.Memo1->toPlainText(), program.join(QLatin1Char('\n')));

    // A failed QCOMPARE returns from the test, so checking both counts here keeps the indexing in
    // the loop below within range.
    QCOMPARE(form.codeRows().size(), 15);
    // Direct children come in the order of the panel's child list, and the loop relies on it:
    // numbers[0] must read "1" and numbers[14] "15".
    const QList<TLabel *> numbers = form.NPanel->findChildren<TLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(numbers.size(), 15);
    for (int i = 0; i < 15; ++i) {
        const TLabel *row = form.codeRows()[i];
        QCOMPARE(row->Caption(), program[i]);
        QCOMPARE(row->parentWidget(), form.CodePanel);
        QCOMPARE(numbers[i]->Caption(), QString::number(i + 1));
        QCOMPARE(numbers[i]->font(), row->font());
    }
    QVERIFY(form.HighlightedLines().isEmpty());
    QVERIFY(form.LoopLines().isEmpty());
}

void TestCodeView::highlightLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<int>>("highlighted");
    QTest::newRow("first") << 1 << QList<int>{1};
    QTest::newRow("loop test") << 8 << QList<int>{8};
    QTest::newRow("the result line") << 14 << QList<int>{14};
    QTest::newRow("the last line is never marked") << 15 << QList<int>{};
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("past the end") << 16 << QList<int>{};
    QTest::newRow("negative") << -1 << QList<int>{};
    // The two extremes catch index arithmetic that overflows, such as line - 1 on the smallest
    // int.
    QTest::newRow("most negative") << int(INT32_MIN) << QList<int>{};
    QTest::newRow("largest") << int(INT32_MAX) << QList<int>{};
}

void TestCodeView::highlightLine()
{
    QFETCH(int, line);
    QFETCH(QList<int>, highlighted);
    TestForm form;
    form.HighlightLine(5); // a mark that every call must clear first
    form.HighlightLine(line);
    QCOMPARE(form.HighlightedLines(), highlighted);
}

void TestCodeView::markLoopLines_data()
{
    QTest::addColumn<TLineSet>("lines");
    QTest::addColumn<QList<int>>("blue");
    QTest::newRow("the loop") << LineRange(8, 13) << QList<int>{8, 9, 10, 11, 12, 13};
    QTest::newRow("empty clears") << TLineSet() << QList<int>{};
    QTest::newRow("0 is no line") << LineRange(0, 1) << QList<int>{1};
    QTest::newRow("past the rows") << LineRange(15, 255) << QList<int>{15};
}

void TestCodeView::markLoopLines()
{
    QFETCH(TLineSet, lines);
    QFETCH(QList<int>, blue);
    TestForm form;
    // With all 15 rows marked first, a row that the second call fails to clear appears in the
    // result.
    form.MarkLoopLines(LineRange(1, 15));
    form.MarkLoopLines(lines);
    QCOMPARE(form.LoopLines(), blue);
}

void TestCodeView::highlightAndLoopAreIndependent()
{
    TestForm form;
    form.MarkLoopLines(LineRange(8, 13));
    form.HighlightLine(10);
    QCOMPARE(form.HighlightedLines(), QList<int>{10});
    QCOMPARE(form.LoopLines().size(), 6);
    // Clearing the highlight must leave all six loop lines marked.
    form.HighlightLine(0);
    QCOMPARE(form.LoopLines().size(), 6);
    form.MarkLoopLines({});
    form.HighlightLine(8);
    QCOMPARE(form.HighlightedLines(), QList<int>{8});
}

void TestCodeView::screenLines()
{
    TestForm form;
    TMemoLines &lines = form.mOut->Lines();
    QCOMPARE(lines.Count(), 0);
    lines.Add(QStringLiteral("Введите N: "));
    lines.Put(0, lines[0] + QStringLiteral("120"));
    lines.Add(QStringLiteral("Новое число = 21"));
    QCOMPARE(lines.Count(), 2);
    QCOMPARE(form.mOut->toPlainText(), QStringLiteral("Введите N: 120\nНовое число = 21"));
    // With two lines the valid indexes are 0 and 1. Put at 2, just past the end, must neither
    // append nor change anything.
    lines.Put(2, QStringLiteral("out of range"));
    lines.Put(-1, QStringLiteral("out of range"));
    QCOMPARE(lines.Count(), 2);
    // Reading past the end yields an empty string.
    QCOMPARE(lines[5], QString());
    lines.Clear();
    QCOMPARE(lines.Count(), 0);
    QCOMPARE(form.mOut->toPlainText(), QString());
    QVERIFY(form.mOut->isReadOnly());
}

TAPP_TEST_MAIN(TestCodeView)
#include "tst_codeview.moc"
