// Draws every picture the program ships: the five button glyphs (24 px and
// 48 px for high-density screens) and the application icon (PNGs for the
// hicolor theme, one .ico for Windows).
//
//   drawresources <resources folder>
//
// The output depends on nothing but this file: no fonts, no system colours,
// so the committed files can be checked against a fresh run.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <vector>

namespace {

const QString AppId = QStringLiteral(APP_ID);

// The transparent colour of a glyph; the button reads it from the bottom-left
// pixel.
constexpr QRgb Magenta = 0xFFFF00FF;

// ---- Glyphs ----------------------------------------------------------------
//
// A glyph is a white symbol on a dark grey round badge over magenta. The badge
// is drawn pixel by pixel without smoothing: a transparent colour key cannot
// blend, and a pixel half way between grey and magenta would show as a pink
// fringe. The symbol is smoothed, but only against the badge's grey. No pixel
// is pure black, because the disabled image keeps only pure black pixels and a
// disabled button must show no glyph.

using Symbol = std::function<void(QPainter &)>;

QColor BadgeColor(double Y, double Size)
{
    // A little light from above keeps the badge from looking like a hole.
    const double t = Y / Size;
    const int level = static_cast<int>(std::lround(0x5C - t * (0x5C - 0x34)));
    return QColor(level, level, level);
}

QImage Glyph(int Size, const Symbol &DrawSymbol)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Magenta);
    const double centre = Size / 2.0;
    const double radius = Size * 11.0 / 24.0;
    const double rim = radius - Size / 24.0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= rim)
                image.setPixelColor(x, y, BadgeColor(y + 0.5, Size));
            else if (d <= radius)
                image.setPixel(x, y, qRgb(0x2A, 0x2A, 0x2A));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Size / 24.0, Size / 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    DrawSymbol(p);
    return image;
}

void PlaySymbol(QPainter &P)
{
    const QPointF triangle[] = {{9.0, 6.5}, {9.0, 17.5}, {18.0, 12.0}};
    P.drawPolygon(triangle, 3);
}

void ChevronSymbol(QPainter &P)
{
    const QPointF chevron[] = {{8.5, 6.0}, {12.0, 6.0}, {17.0, 12.0}, {12.0, 18.0}, {8.5, 18.0}, {13.5, 12.0}};
    P.drawPolygon(chevron, 6);
}

void SquareSymbol(QPainter &P)
{
    P.drawRect(QRectF(8, 8, 8, 8));
}

void ClockSymbol(QPainter &P)
{
    QPen ring(Qt::white, 1.6);
    P.setPen(ring);
    P.setBrush(Qt::NoBrush);
    P.drawEllipse(QPointF(12, 12), 6.6, 6.6);
    QPen hand(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap);
    P.setPen(hand);
    P.drawLine(QPointF(12, 12), QPointF(12, 7.6));
    P.drawLine(QPointF(12, 12), QPointF(15.2, 13.8));
}

void BarsSymbol(QPainter &P)
{
    P.drawRect(QRectF(8, 7, 3, 10));
    P.drawRect(QRectF(13, 7, 3, 10));
}

// ---- Application icon ------------------------------------------------------
//
// A blue tile with the digits 1 2 above an arrow that turns back: the
// number read backwards. Digits are drawn as strokes so that no font is
// involved. The smallest sizes keep fewer, thicker strokes to stay legible.

QPainterPath DigitOne(double X, double Top, double W, double H)
{
    QPainterPath path;
    path.moveTo(X + W * 0.15, Top + H * 0.25);
    path.lineTo(X + W * 0.6, Top);
    path.lineTo(X + W * 0.6, Top + H);
    return path;
}

QPainterPath DigitTwo(double X, double Top, double W, double H)
{
    QPainterPath path;
    path.moveTo(X, Top + H * 0.27);
    path.cubicTo(X + W * 0.05, Top - H * 0.05, X + W * 0.95, Top - H * 0.05, X + W, Top + H * 0.27);
    path.cubicTo(X + W * 1.02, Top + H * 0.48, X + W * 0.6, Top + H * 0.62, X, Top + H);
    path.lineTo(X + W, Top + H);
    return path;
}

QImage Icon(int Size)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Size / 64.0, Size / 64.0);

    const bool small = Size < 32;
    const QRectF tile = small ? QRectF(1, 1, 62, 62) : QRectF(3, 3, 58, 58);
    QLinearGradient fill(0, tile.top(), 0, tile.bottom());
    fill.setColorAt(0, QColor(0x3D, 0x86, 0xE8));
    fill.setColorAt(1, QColor(0x1B, 0x4F, 0xA8));
    p.setPen(small ? Qt::NoPen : QPen(QColor(0x12, 0x3A, 0x80), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 11, 11);

    const double stroke = small ? 7.5 : 5.0;
    QPen digits(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(digits);
    p.setBrush(Qt::NoBrush);
    const double top = small ? 9 : 10;
    const double height = small ? 24 : 22;
    p.drawPath(DigitOne(small ? 10 : 13, top, small ? 14 : 13, height));
    p.drawPath(DigitTwo(small ? 32 : 34, top, small ? 20 : 17, height));

    // The arrow runs under the digits from right to left: the last digit
    // comes first.
    const QColor arrowColor(0xFF, 0xD2, 0x3C);
    const double y = small ? 47 : 45;
    const double left = small ? 17 : 16;
    const double right = small ? 50 : 49;
    QPainterPath arc;
    arc.moveTo(right - 4, top + height + (small ? 3 : 4));
    arc.cubicTo(right + 4, y - 2, right, y + 8, right - 10, y + 4);
    arc.lineTo(left + 4, y + 4);
    p.setPen(QPen(arrowColor, small ? 6.5 : 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arc);
    const double head = small ? 9 : 8;
    const QPointF tip(left - (small ? 5 : 3), y + 4);
    const QPointF arrowHead[] = {tip, {tip.x() + head * 1.2, tip.y() - head}, {tip.x() + head * 1.2, tip.y() + head}};
    p.setPen(Qt::NoPen);
    p.setBrush(arrowColor);
    p.drawPolygon(arrowHead, 3);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---- Writing ---------------------------------------------------------------

bool Save(const QImage &Image, const QString &Path, const char *Format)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    if (Image.save(Path, Format))
        return true;
    QTextStream(stderr) << "cannot write " << Path << '\n';
    return false;
}

void PutLe16(QByteArray &Out, int Value)
{
    char bytes[2];
    qToLittleEndian<quint16>(static_cast<quint16>(Value), bytes);
    Out.append(bytes, 2);
}

void PutLe32(QByteArray &Out, qint64 Value)
{
    char bytes[4];
    qToLittleEndian<quint32>(static_cast<quint32>(Value), bytes);
    Out.append(bytes, 4);
}

// One image of an .ico: a bottom-up 32-bit DIB of double height (colour, then
// the 1-bit mask) for the classic sizes, PNG data for 256 px.
QByteArray IcoImage(const QImage &Image)
{
    QByteArray data;
    if (Image.width() >= 256) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        Image.save(&buffer, "PNG");
        return data;
    }
    const int size = Image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    PutLe32(data, 40);
    PutLe32(data, size);
    PutLe32(data, size * 2);
    PutLe16(data, 1);
    PutLe16(data, 32);
    PutLe32(data, 0);
    PutLe32(data, size * size * 4 + maskStride * size);
    for (int i = 0; i < 4; ++i)
        PutLe32(data, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb px = Image.pixel(x, y);
            data.append(static_cast<char>(qBlue(px)));
            data.append(static_cast<char>(qGreen(px)));
            data.append(static_cast<char>(qRed(px)));
            data.append(static_cast<char>(qAlpha(px)));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(Image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        data.append(row);
    }
    return data;
}

bool SaveIco(const std::vector<QImage> &Images, const QString &Path)
{
    std::vector<QByteArray> bodies;
    for (const QImage &image : Images)
        bodies.push_back(IcoImage(image));
    QByteArray out;
    PutLe16(out, 0);
    PutLe16(out, 1);
    PutLe16(out, static_cast<int>(Images.size()));
    qint64 offset = 6 + 16 * static_cast<qint64>(Images.size());
    for (size_t i = 0; i < Images.size(); ++i) {
        const int size = Images[i].width();
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0');
        out.append('\0');
        PutLe16(out, 1);
        PutLe16(out, 32);
        PutLe32(out, bodies[i].size());
        PutLe32(out, offset);
        offset += bodies[i].size();
    }
    for (const QByteArray &body : bodies)
        out.append(body);
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile file(Path);
    if (file.open(QIODevice::WriteOnly) && file.write(out) == out.size())
        return true;
    QTextStream(stderr) << "cannot write " << Path << '\n';
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: drawresources <resources folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    const struct
    {
        const char *Name;
        Symbol Draw;
    } glyphs[] = {
        {"start", PlaySymbol}, {"next", ChevronSymbol}, {"stop", SquareSymbol},
        {"auto", ClockSymbol}, {"pause", BarsSymbol},
    };
    for (const auto &glyph : glyphs) {
        const QString name = QString::fromLatin1(glyph.Name);
        ok &= Save(Glyph(24, glyph.Draw), root.filePath(QStringLiteral("glyphs/%1.bmp").arg(name)), "BMP");
        ok &= Save(Glyph(48, glyph.Draw), root.filePath(QStringLiteral("glyphs/%1@2x.bmp").arg(name)), "BMP");
    }

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
        ok &= Save(Icon(size), root.filePath(path), "PNG");
    }
    ok &= SaveIco({Icon(48), Icon(32), Icon(24), Icon(16), Icon(256)}, root.filePath(QStringLiteral("windows/Project1.ico")));

    return ok ? 0 : 1;
}
