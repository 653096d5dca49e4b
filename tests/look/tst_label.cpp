// A label drawn on its own: enabled, its text in its font colour; disabled,
// embossed, the text in the shadow colour over a copy in the highlight colour
// one pixel right and down.

#include "Pixels.h"
#include "TLabel.h"
#include "TestForm.h"

#include <QTest>

class TestLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void embossedOnlyWhenDisabled_data();
    void embossedOnlyWhenDisabled();
};

void TestLabel::initTestCase()
{
    QApplication::setPalette(ClassicPalette());
}

void TestLabel::embossedOnlyWhenDisabled_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");

    // The window's headings, in their faces and boxes.
    QTest::newRow("heading") << QStringLiteral("Память:") << 19 << false << QSize(407, 23) << false;
    QTest::newRow("cell name") << QStringLiteral("N2:") << 24 << true << QSize(43, 29) << false;
    QTest::newRow("narrow cell name") << QStringLiteral("A:") << 24 << true << QSize(25, 29) << false;
    QTest::newRow("enabled") << QStringLiteral("Память:") << 19 << false << QSize(407, 23) << true;
}

void TestLabel::embossedOnlyWhenDisabled()
{
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QSize, size);
    QFETCH(bool, enabled);

    const QPalette pal = ClassicPalette();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    TLabel label(nullptr);
    label.resize(size);
    label.setFont(font);
    label.SetCaption(caption);
    // On the button face, as the window's headings stand on their panels.
    label.SetTransparent(false);
    label.SetColor(pal.color(QPalette::Button));
    label.setEnabled(enabled);
    const QImage shot = label.grab().toImage();
    const QRect box = shot.rect();

    if (enabled) {
        // The text in the font colour, and no highlight copy.
        QVERIFY(Count(shot, box, Qt::black) > 0);
        QCOMPARE(Count(shot, box, pal.color(QPalette::Light)), 0);
        return;
    }
    // Text in the shadow colour, its copy in the highlight colour.
    QVERIFY(Count(shot, box, pal.color(QPalette::Dark)) > 0 && Count(shot, box, pal.color(QPalette::Light)) > 0);
    QCOMPARE(Count(shot, box, Qt::black), 0);
    // The highlight copy lies one pixel right of and below the text, where
    // the text does not cover it. Only it lightens the face, only the text
    // darkens it; the pixels at full strength are too few to place them (a
    // few on a snapped edge), so where the two lie is weighed over all their
    // pixels.
    const int face = qGray(pal.color(QPalette::Button).rgb());
    const QPointF light = WeightedCentre(shot, box, [face](QRgb Pixel) { return qMax(0, qGray(Pixel) - face); });
    const QPointF dark = WeightedCentre(shot, box, [face](QRgb Pixel) { return qMax(0, face - qGray(Pixel)); });
    QVERIFY2(light.x() >= dark.x() + 0.5 && light.y() >= dark.y() + 0.5,
             qPrintable(QStringLiteral("highlight around %1, %2; text around %3, %4")
                            .arg(light.x())
                            .arg(light.y())
                            .arg(dark.x())
                            .arg(dark.y())));
}

TAPP_TEST_MAIN(TestLabel)
#include "tst_label.moc"
