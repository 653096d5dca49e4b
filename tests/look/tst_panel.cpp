// A panel drawn on its own: from the outside in, the sunken client edge, the
// raised or lowered bevel, the border in the panel's colour and the fill,
// with the room they leave for the caption and the children; and a caption
// that shrinks to fit.

#include "Pixels.h"
#include "TPanel.h"
#include "TestForm.h"

#include <QTest>

Q_DECLARE_METATYPE(TBevelCut)

namespace {

const QColor Fill(0xFF, 0xFF, 0x00);

} // namespace

class TestPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameFromOutsideIn_data();
    void frameFromOutsideIn();
    void captionShrinksToFit_data();
    void captionShrinksToFit();
};

void TestPanel::initTestCase()
{
    QApplication::setPalette(ClassicPalette());
}

void TestPanel::frameFromOutsideIn_data()
{
    QTest::addColumn<bool>("clientEdge");
    QTest::addColumn<TBevelCut>("bevel");
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("filled");
    // The colours from the top left corner inwards, and from the bottom right
    // one; the last of each is the inside.
    QTest::addColumn<QList<QColor>>("nearSide");
    QTest::addColumn<QList<QColor>>("farSide");

    const QPalette pal = ClassicPalette();
    const QColor light = pal.color(QPalette::Light);
    const QColor midlight = pal.color(QPalette::Midlight);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor shadow = pal.color(QPalette::Shadow);
    const QColor parent = pal.color(QPalette::Window);

    QTest::newRow("raised bevel") << false << TBevelCut::Raised << 0 << true << QList<QColor>{light, Fill}
                                  << QList<QColor>{dark, Fill};
    QTest::newRow("lowered bevel") << false << TBevelCut::Lowered << 0 << true << QList<QColor>{dark, Fill}
                                   << QList<QColor>{light, Fill};
    QTest::newRow("no bevel") << false << TBevelCut::None << 0 << true << QList<QColor>{Fill} << QList<QColor>{Fill};
    QTest::newRow("border of the fill") << false << TBevelCut::Raised << 2 << true
                                        << QList<QColor>{light, Fill, Fill, Fill}
                                        << QList<QColor>{dark, Fill, Fill, Fill};
    QTest::newRow("client edge alone") << true << TBevelCut::None << 0 << true << QList<QColor>{dark, shadow, Fill}
                                       << QList<QColor>{light, midlight, Fill};
    // The memory cells' frame.
    QTest::newRow("client edge, bevel, border")
        << true << TBevelCut::Raised << 1 << true << QList<QColor>{dark, shadow, light, Fill, Fill}
        << QList<QColor>{light, midlight, dark, Fill, Fill};
    QTest::newRow("no fill shows the parent")
        << false << TBevelCut::Raised << 0 << false << QList<QColor>{light, parent} << QList<QColor>{dark, parent};
}

// The panel's pixels in from two corners, and the contents rectangle that
// is left inside the frame: each ring of the frame is one pixel (the client
// edge two), the border as wide as set.
void TestPanel::frameFromOutsideIn()
{
    QFETCH(bool, clientEdge);
    QFETCH(TBevelCut, bevel);
    QFETCH(int, border);
    QFETCH(bool, filled);
    QFETCH(QList<QColor>, nearSide);
    QFETCH(QList<QColor>, farSide);

    QWidget host;
    host.setAutoFillBackground(true);
    host.resize(80, 60);
    auto *panel = new TPanel(&host);
    panel->setGeometry(10, 10, 50, 40);
    panel->SetClientEdge(clientEdge);
    panel->SetBevelOuter(bevel);
    panel->SetBorderWidth(border);
    panel->SetColor(Fill);
    panel->SetParentBackground(!filled);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const QImage shot = host.grab().toImage();
    const QRect frame = panel->geometry();
    for (int inset = 0; inset < nearSide.size(); ++inset) {
        QCOMPARE(shot.pixelColor(frame.topLeft() + QPoint(inset, inset)), nearSide[inset]);
        QCOMPARE(shot.pixelColor(frame.bottomRight() - QPoint(inset, inset)), farSide[inset]);
    }
    // The frame's rings, without the inside.
    const int margin = int(nearSide.size()) - 1;
    QCOMPARE(panel->contentsRect(), QRect(0, 0, 50, 40).adjusted(margin, margin, -margin, -margin));
}

void TestPanel::captionShrinksToFit_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<int>("pixelSize"); // 0: smaller than 40 and fitting

    QTest::newRow("short keeps its size") << QStringLiteral("12") << 134 << true << 40;
    QTest::newRow("long shrinks") << QStringLiteral("-2147483648") << 134 << true << 0;
    QTest::newRow("long, not asked to shrink") << QStringLiteral("-2147483648") << 134 << false << 40;
    QTest::newRow("never below 8 px") << QStringLiteral("-2147483648") << 12 << true << 8;
}

void TestPanel::captionShrinksToFit()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(bool, shrink);
    QFETCH(int, pixelSize);

    TPanel panel(nullptr);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(40);
    font.setBold(true);
    panel.setFont(font);
    panel.resize(width, 81);
    panel.SetClientEdge(true);
    panel.SetBorderWidth(1);
    panel.SetCaption(caption);
    panel.SetShrinkCaptionToFit(shrink);

    const QFont drawn = panel.CaptionFont();
    QVERIFY(drawn.bold());
    QCOMPARE(drawn.family(), font.family());
    if (pixelSize > 0) {
        QCOMPARE(drawn.pixelSize(), pixelSize);
        return;
    }
    QVERIFY(drawn.pixelSize() < 40);
    QVERIFY(QFontMetrics(drawn).horizontalAdvance(caption) <= panel.contentsRect().width());
    // One size larger would not have fitted: it shrinks no more than it must.
    QFont larger = drawn;
    larger.setPixelSize(drawn.pixelSize() + 1);
    QVERIFY(QFontMetrics(larger).horizontalAdvance(caption) > panel.contentsRect().width());
}

TAPP_TEST_MAIN(TestPanel)
#include "tst_panel.moc"
