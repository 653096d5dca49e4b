#include "Bitmaps.h"

#include <QFile>
#include <QtEndian>

QImage ReadBitmap(const QByteArray &Data)
{
    // The file header (14 bytes), then the 40-byte information header or a
    // longer, later one that begins the same way.
    constexpr qsizetype Headers = 14 + 40;
    if (Data.size() < Headers || !Data.startsWith("BM"))
        return {};
    const auto *data = reinterpret_cast<const uchar *>(Data.constData());
    const auto pixels = qFromLittleEndian<quint32>(data + 10);
    const auto headerSize = qFromLittleEndian<quint32>(data + 14);
    const auto width = qFromLittleEndian<qint32>(data + 18);
    const auto height = qFromLittleEndian<qint32>(data + 22);
    const auto planes = qFromLittleEndian<quint16>(data + 26);
    const auto bits = qFromLittleEndian<quint16>(data + 28);
    const auto compression = qFromLittleEndian<quint32>(data + 30);
    if (headerSize < 40 || planes != 1 || (bits != 24 && bits != 32) || compression != 0)
        return {};
    // Negative heights store the rows top-down. Glyphs and icons are small.
    constexpr qint64 Largest = 4096;
    const bool topDown = height < 0;
    const qint64 rows = topDown ? -qint64(height) : qint64(height);
    if (width <= 0 || width > Largest || rows == 0 || rows > Largest)
        return {};
    const int bytes = bits / 8;
    const qint64 stride = (qint64(width) * bytes + 3) & ~qint64(3);
    if (qint64(pixels) < 14 + qint64(headerSize) || qint64(pixels) + stride * rows > Data.size())
        return {};

    QImage image(width, int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (qint64 row = 0; row < rows; ++row) {
        const uchar *source = data + pixels + stride * (topDown ? row : rows - 1 - row);
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(int(row)));
        for (qint32 x = 0; x < width; ++x, source += bytes)
            target[x] = qRgb(source[2], source[1], source[0]); // stored blue, green, red
    }
    return image;
}

QImage LoadBitmap(const QString &Path)
{
    QFile file(Path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage image = ReadBitmap(file.readAll());
        if (!image.isNull())
            return image;
    }
    return QImage(Path);
}
