// Reading rendered widgets back: a pinned palette, a stand-in glyph, and
// pixel counts and boxes over a grabbed image.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRect>

inline const QColor GlyphBadge(0x40, 0x40, 0x40);

// The system colours pinned to a classic Windows scheme, with the tab page a
// shade apart from the button face so that it can be told from it.
inline QPalette ClassicPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    pal.setColor(QPalette::Window, QColor(0xFC, 0xFC, 0xFC));
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    pal.setColor(QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
    pal.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    pal.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6D, 0x6D, 0x6D));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
    return pal;
}

// A stand-in for the shipped glyphs: a dark badge with a white bar on the
// transparent magenta.
inline QPixmap FixtureGlyph()
{
    QPixmap glyph(24, 24);
    glyph.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter p(&glyph);
    p.setPen(Qt::NoPen);
    p.setBrush(GlyphBadge);
    p.drawRect(2, 2, 20, 20);
    p.setBrush(Qt::white);
    p.drawRect(10, 6, 4, 12);
    return glyph;
}

inline int Count(const QImage &Image, const QRect &Area, const QColor &Color)
{
    int n = 0;
    const QRect area = Area.intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Image.pixelColor(x, y).rgb() == Color.rgb();
    return n;
}

// Bounding box of the pixels in Area whose colour Keep accepts.
template <typename Predicate>
QRect BoxOf(const QImage &Image, const QRect &Area, Predicate Keep)
{
    QRect box;
    const QRect area = Area.intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Keep(Image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The pixels that differ from Background, and those of exactly Color.
inline QRect InkBox(const QImage &Image, const QRect &Area, const QColor &Background)
{
    return BoxOf(Image, Area, [&](QRgb Pixel) { return Pixel != Background.rgb(); });
}

inline QRect Where(const QImage &Image, const QRect &Area, const QColor &Color)
{
    return BoxOf(Image, Area, [&](QRgb Pixel) { return Pixel == Color.rgb(); });
}

// The centre of the pixels of Area weighted by Weight(Pixel), zero for
// pixels that do not count; (-1, -1) if none counts. Unlike a bounding box
// it hardly moves when another font rasteriser makes a glyph's edges a little
// fainter or stronger.
template <typename Weight>
QPointF WeightedCentre(const QImage &Image, const QRect &Area, Weight Of)
{
    double sum = 0, x = 0, y = 0;
    const QRect area = Area.intersected(Image.rect());
    for (int py = area.top(); py <= area.bottom(); ++py) {
        for (int px = area.left(); px <= area.right(); ++px) {
            const double w = Of(Image.pixel(px, py));
            sum += w;
            x += w * px;
            y += w * py;
        }
    }
    return sum > 0 ? QPointF(x / sum, y / sum) : QPointF(-1, -1);
}
