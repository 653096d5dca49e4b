// The bitmap button: glyph and caption centred as one block, the glyph's
// magenta transparent, and a disabled button greyed with no glyph.

#include "Pixels.h"
#include "TBitBtn.h"
#include "TestForm.h"

class TestBitBtn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setPalette(ClassicPalette()); }
    void glyphAndCaptionBlock();
};

void TestBitBtn::glyphAndCaptionBlock()
{
    QWidget host;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    host.setFont(font);
    host.resize(100, 50);
    auto *button = new TBitBtn(&host);
    button->setGeometry(0, 0, 81, 40);
    button->SetCaption(QStringLiteral("Start"));
    button->SetGlyph(FixtureGlyph());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const QImage enabled = button->grab().toImage();
    // The badge stands 2 px inside the 24 px glyph square, centred down, and
    // the magenta around it is transparent.
    const QRect badge = Where(enabled, enabled.rect(), GlyphBadge);
    QCOMPARE(badge.size(), QSize(20, 20));
    QCOMPARE(badge.top() - 2, (40 - 24) / 2);
    QCOMPARE(Count(enabled, enabled.rect(), QColor(0xFF, 0x00, 0xFF)), 0);
    // Glyph, 4 px, caption: the block is centred, so the space left of the
    // glyph square equals the space right of the caption's advance.
    const int glyphLeft = badge.left() - 2;
    const int captionEnd = glyphLeft + 24 + 4 + button->fontMetrics().horizontalAdvance(button->Caption());
    QVERIFY2(qAbs(glyphLeft - (81 - captionEnd)) <= 1,
             qPrintable(QStringLiteral("%1 px left, %2 px right").arg(glyphLeft).arg(81 - captionEnd)));
    // The caption's band, clear of the style's shading at the top and bottom.
    const QRect captionArea(glyphLeft + 24, 12, captionEnd + 2 - (glyphLeft + 24), 17);
    // The style shades the face down its height: each row's own left end is
    // its background.
    const auto captionInkOf = [&](const QImage &Image) {
        QRect box;
        for (int y = captionArea.top(); y <= captionArea.bottom(); ++y)
            box |= InkBox(Image, QRect(captionArea.left(), y, captionArea.width(), 1), Image.pixelColor(captionArea.left(), y));
        return box;
    };
    const QRect captionInk = captionInkOf(enabled);
    QVERIFY(captionInk.left() > captionArea.left() + 3);
    QVERIFY(!captionInk.isEmpty());

    button->setEnabled(false);
    const QImage disabled = button->grab().toImage();
    QCOMPARE(Count(disabled, disabled.rect(), GlyphBadge), 0);
    const QColor grey = ClassicPalette().color(QPalette::Disabled, QPalette::ButtonText);
    // Greyed: no pixel of the caption is darker than the disabled text colour,
    // where the enabled one is black.
    const auto darkest = [&](const QImage &Image) {
        int value = 255;
        for (int y = captionArea.top(); y <= captionArea.bottom(); ++y)
            for (int x = captionArea.left(); x <= captionArea.right(); ++x)
                value = qMin(value, qGray(Image.pixel(x, y)));
        return value;
    };
    QVERIFY(darkest(enabled) < qGray(grey.rgb()));
    QVERIFY(darkest(disabled) >= qGray(grey.rgb()));
    // The grey caption stands where the black one did, not shifted into the
    // glyph's place. To a pixel: the faintest fringe of a glyph, visible in
    // black, can round to the background in grey, and how faint the fringe
    // is depends on the font rasteriser.
    const QRect greyInk = captionInkOf(disabled);
    QVERIFY2(qAbs(greyInk.left() - captionInk.left()) <= 1 && qAbs(greyInk.right() - captionInk.right()) <= 1,
             qPrintable(QStringLiteral("grey caption %1..%2, black %3..%4")
                            .arg(greyInk.left())
                            .arg(greyInk.right())
                            .arg(captionInk.left())
                            .arg(captionInk.right())));
}

TAPP_TEST_MAIN(TestBitBtn)
#include "tst_bitbtn.moc"
