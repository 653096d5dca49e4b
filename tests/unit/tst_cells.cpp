// The memory cells: the mark each operation leaves, values written with or
// without a change of mark, and as rendered: the frame, the fill of each
// mark, the value centred in its colour, and long values read whole.

#include "Look.h"
#include "Pixels.h"
#include "TPanel.h"
#include "TestForm.h"

#include <QTest>

class TestCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cellStates_data();
    void cellStates();
    void valueWithoutWriteKeepsColour();

    void cellFramesAndStateColours_data();
    void cellFramesAndStateColours();
    void longValuesReadWhole_data();
    void longValuesReadWhole();
};

void TestCells::initTestCase()
{
    QApplication::setPalette(ClassicPalette());
}

void TestCells::cellStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<TCellMark>("shown");
    QTest::newRow("read") << -1 << TCellMark::Read;
    QTest::newRow("idle") << 0 << TCellMark::Idle;
    QTest::newRow("written") << 1 << TCellMark::Written;
    QTest::newRow("unknown code changes nothing") << 2 << TCellMark::Read;
    QTest::newRow("negative unknown code") << -2 << TCellMark::Read;
}

void TestCells::cellStates()
{
    QFETCH(int, state);
    QFETCH(TCellMark, shown);
    TestForm form;
    form.MarkCellRead(TCell::A);
    form.SetCellState(TCell::A, static_cast<TCellMark>(state));
    QCOMPARE(form.Mark(TCell::A), shown);
    QCOMPARE(form.Mark(TCell::N), TCellMark::Idle); // the others are untouched
}

void TestCells::valueWithoutWriteKeepsColour()
{
    TestForm form;
    form.SetCellValue(TCell::N, QStringLiteral("7"), true);
    QCOMPARE(form.Value(TCell::N), QStringLiteral("7"));
    QCOMPARE(form.Mark(TCell::N), TCellMark::Written);
    form.SetCellValue(TCell::N, QStringLiteral("?!"), false);
    QCOMPARE(form.Value(TCell::N), QStringLiteral("?!"));
    QCOMPARE(form.Mark(TCell::N), TCellMark::Written);
}

void TestCells::cellFramesAndStateColours_data()
{
    QTest::addColumn<TCellMark>("state");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("idle") << TCellMark::Idle << ClassicPalette().color(QPalette::ToolTipBase);
    QTest::newRow("read") << TCellMark::Read << Look::CellReadBackground;
    QTest::newRow("written") << TCellMark::Written << Look::CellWrittenBackground;
}

void TestCells::cellFramesAndStateColours()
{
    QFETCH(TCellMark, state);
    QFETCH(QColor, fill);

    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetCellState(TCell::A, state);
    const QImage shot = form.Shot();
    const QPalette pal = ClassicPalette();
    const QRect cell = form.On(form.z_a);
    const auto at = [&](int Inset, bool FarCorner) {
        return FarCorner ? shot.pixelColor(cell.right() - Inset, cell.bottom() - Inset)
                         : shot.pixelColor(cell.left() + Inset, cell.top() + Inset);
    };
    // Sunken client edge (two pixels), raised bevel, one pixel of the fill.
    QCOMPARE(at(0, false), pal.color(QPalette::Dark));
    QCOMPARE(at(1, false), pal.color(QPalette::Shadow));
    QCOMPARE(at(0, true), pal.color(QPalette::Light));
    QCOMPARE(at(1, true), pal.color(QPalette::Midlight));
    QCOMPARE(at(2, false), pal.color(QPalette::Light));
    QCOMPARE(at(2, true), pal.color(QPalette::Dark));
    QCOMPARE(at(3, false), fill);
    QCOMPARE(at(3, true), fill);

    // "?!" in maroon, centred across the cell.
    const QRect inside = cell.adjusted(4, 4, -4, -4);
    QVERIFY(Count(shot, inside, Look::CellText) > 100);
    const QRect caption = InkBox(shot, inside, fill);
    QVERIFY2(qAbs(caption.center().x() - inside.center().x()) <= 2, "caption not centred");
    QVERIFY2(qAbs(caption.center().y() - inside.center().y()) <= 8, "caption not in the middle");
}

void TestCells::longValuesReadWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("four digits keep the full size") << QStringLiteral("1230");
    QTest::newRow("five digits") << QStringLiteral("12345");
    QTest::newRow("ten digits") << QStringLiteral("2147483647");
    QTest::newRow("wrapped result") << QStringLiteral("-1126087180");
    QTest::newRow("most negative") << QStringLiteral("-2147483648");
}

// However long the number, every digit is drawn inside the cell: none is cut
// off at either end (cut off, the cell would show a different number).
void TestCells::longValuesReadWhole()
{
    QFETCH(QString, value);
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetCellValue(TCell::N2, value, true);
    const QImage shot = form.Shot();
    const QRect cell = form.On(form.z_n2);
    const QRect inside = cell.adjusted(4, 4, -4, -4);
    const QRect ink = InkBox(shot, inside, Look::CellWrittenBackground);
    QVERIFY(!ink.isEmpty());
    // One pixel of yellow stays free on the left and the right.
    QVERIFY2(ink.left() > inside.left() && ink.right() < inside.right(),
             qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(inside.left())
                            .arg(inside.right())));
    const QFont drawn = form.z_n2->CaptionFont();
    QVERIFY(drawn.bold());
    if (value.size() <= 4)
        QCOMPARE(drawn.pixelSize(), 40);
}

TAPP_TEST_MAIN(TestCells)
#include "tst_cells.moc"
