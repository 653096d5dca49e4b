// The memory cells: the state each background shows, values written with or
// without a change of colour, and as rendered: the frame, the fill of each
// state, the maroon value centred, and long values read whole.

#include "Pixels.h"
#include "TPanel.h"
#include "TestForm.h"

#include <QTest>

namespace {

const QColor Maroon(0x80, 0x00, 0x00);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor LightOrange(0xFF, 0xC2, 0x80);

} // namespace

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
    QTest::addColumn<int>("shown");
    QTest::newRow("read") << -1 << -1;
    QTest::newRow("idle") << 0 << 0;
    QTest::newRow("written") << 1 << 1;
    QTest::newRow("unknown code changes nothing") << 2 << -1;
    QTest::newRow("negative unknown code") << -2 << -1;
}

void TestCells::cellStates()
{
    QFETCH(int, state);
    QFETCH(int, shown);
    TestForm form;
    form.MarkCellRead(form.z_a);
    form.SetCellState(form.z_a, state);
    QCOMPARE(form.CellState(form.z_a), shown);
    QCOMPARE(form.CellState(form.z_n), int(CellIdle)); // the others are untouched
}

void TestCells::valueWithoutWriteKeepsColour()
{
    TestForm form;
    form.SetCellValue(form.z_n, QStringLiteral("7"), true);
    QCOMPARE(form.CellText(form.z_n), QStringLiteral("7"));
    QCOMPARE(form.CellState(form.z_n), int(CellWritten));
    form.SetCellValue(form.z_n, QStringLiteral("?!"), false);
    QCOMPARE(form.CellText(form.z_n), QStringLiteral("?!"));
    QCOMPARE(form.CellState(form.z_n), int(CellWritten));
}

void TestCells::cellFramesAndStateColours_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("idle") << int(CellIdle) << ClassicPalette().color(QPalette::ToolTipBase);
    QTest::newRow("read") << int(CellRead) << LightOrange;
    QTest::newRow("written") << int(CellWritten) << Yellow;
}

void TestCells::cellFramesAndStateColours()
{
    QFETCH(int, state);
    QFETCH(QColor, fill);

    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetCellState(form.z_a, state);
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
    QVERIFY(Count(shot, inside, Maroon) > 100);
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
    form.SetCellValue(form.z_n2, value, true);
    const QImage shot = form.Shot();
    const QRect cell = form.On(form.z_n2);
    const QRect inside = cell.adjusted(4, 4, -4, -4);
    const QRect ink = InkBox(shot, inside, Yellow);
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
