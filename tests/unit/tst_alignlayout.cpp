// Docking on its own: plain widgets docked to the sides of a parent with
// margins of its own, each placed where the arithmetic written out below
// puts it.

#include "TAlignLayout.h"
#include "TestForm.h"

#include <QTest>

class TestAlignLayout : public QObject
{
    Q_OBJECT

private slots:
    void docksInOrder_data();
    void docksInOrder();
};

void TestAlignLayout::docksInOrder_data()
{
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<bool>("shown");
    // Where each control lands: top1, top2, bottom, left, right, client, none.
    QTest::addColumn<QList<QRect>>("places");

    // The parent's contents margins are 2 left, 3 top, 4 right, 5 bottom; the
    // controls are docked in the order left, top1, client, bottom, right,
    // top2, none. Docking goes side by side, tops first (top1 before top2, as
    // they were docked), then bottoms, lefts, rights, and the client last,
    // each taking its own height or width plus its margins (left, top,
    // right, bottom) off the free room.
    //
    // 200 x 150: the free room is x 2..195, y 3..144 (194 x 142).
    //   top1    h 20, no margins:   outer y 3..22    -> (2, 3) 194 x 20;     free y 23..144
    //   top2    h 10, m 2,1,2,1:    outer y 23..34   -> (4, 24) 190 x 10;    free y 35..144
    //   bottom  h 15, m 0,1,0,2:    outer y 127..144 -> (2, 128) 194 x 15;   free y 35..126 (92 high)
    //   left    w 30, m 1,2,3,4:    outer x 2..35    -> (3, 37) 30 x 86;     free x 36..195
    //   right   w 25, no margins:   outer x 171..195 -> (171, 35) 25 x 92;   free x 36..170 (135 wide)
    //   client  m 5,5,5,5:          outer (36, 35) 135 x 92 -> (41, 40) 125 x 82
    //   none    keeps (7, 8) 9 x 10
    const QList<QRect> small{{2, 3, 194, 20},   {4, 24, 190, 10},  {2, 128, 194, 15}, {3, 37, 30, 86},
                             {171, 35, 25, 92}, {41, 40, 125, 82}, {7, 8, 9, 10}};
    QTest::newRow("placed before showing") << QSize(200, 150) << false << small;
    QTest::newRow("shown") << QSize(200, 150) << true << small;
    // 260 x 180: the free room is x 2..255, y 3..174 (254 x 172).
    //   top1    outer y 3..22    -> (2, 3) 254 x 20;     free y 23..174
    //   top2    outer y 23..34   -> (4, 24) 250 x 10;    free y 35..174
    //   bottom  outer y 157..174 -> (2, 158) 254 x 15;   free y 35..156 (122 high)
    //   left    outer x 2..35    -> (3, 37) 30 x 116;    free x 36..255
    //   right   outer x 231..255 -> (231, 35) 25 x 122;  free x 36..230 (195 wide)
    //   client  outer (36, 35) 195 x 122 -> (41, 40) 185 x 112
    //   none    keeps (7, 8) 9 x 10
    const QList<QRect> grown{{2, 3, 254, 20},    {4, 24, 250, 10},   {2, 158, 254, 15}, {3, 37, 30, 116},
                             {231, 35, 25, 122}, {41, 40, 185, 112}, {7, 8, 9, 10}};
    QTest::newRow("resized while shown") << QSize(260, 180) << true << grown;
}

void TestAlignLayout::docksInOrder()
{
    QFETCH(QSize, parentSize);
    QFETCH(bool, shown);
    QFETCH(QList<QRect>, places);

    QWidget host;
    host.resize(300, 200);
    auto *parent = new QWidget(&host);
    parent->setGeometry(0, 0, 200, 150);
    parent->setContentsMargins(2, 3, 4, 5);
    // Each starts somewhere docking must move it from; only the height of a
    // top or bottom control and the width of a left or right one count.
    const auto control = [parent](QRect Start) {
        auto *widget = new QWidget(parent);
        widget->setGeometry(Start);
        return widget;
    };
    QWidget *left = control({50, 50, 30, 10});
    QWidget *top1 = control({60, 60, 10, 20});
    QWidget *client = control({70, 70, 5, 5});
    QWidget *bottom = control({80, 80, 10, 15});
    QWidget *right = control({90, 90, 25, 10});
    QWidget *top2 = control({100, 100, 10, 10});
    QWidget *none = control({7, 8, 9, 10});
    SetAlign(left, TAlign::Left, {1, 2, 3, 4});
    SetAlign(top1, TAlign::Top);
    SetAlign(client, TAlign::Client, {5, 5, 5, 5});
    SetAlign(bottom, TAlign::Bottom, {0, 1, 0, 2});
    SetAlign(right, TAlign::Right);
    SetAlign(top2, TAlign::Top, {2, 1, 2, 1});
    SetAlign(none, TAlign::None);

    if (shown) {
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        parent->resize(parentSize);
        QCoreApplication::sendPostedEvents();
    } else {
        parent->resize(parentSize);
        Realign(&host);
    }
    QList<QRect> landed;
    for (const QWidget *widget : {top1, top2, bottom, left, right, client, none})
        landed << widget->geometry();
    QCOMPARE(landed, places);
}

TAPP_TEST_MAIN(TestAlignLayout)
#include "tst_alignlayout.moc"
