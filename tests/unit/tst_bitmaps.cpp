// Reading bitmap files without the image plugins: the glyphs read exactly as
// Qt's own reader reads them, both row orders and row padding are honoured,
// and a damaged or unexpected file gives a null image, never a read past
// its end (the sanitized build checks that).

#include "Bitmaps.h"
#include "TestForm.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <climits>

namespace {

struct Header
{
    qint32 Width = 3;
    qint32 Height = 2;
    quint16 Bits = 24;
    quint32 Compression = 0;
    quint32 HeaderSize = 40;
    quint16 Planes = 1;
};

// A bitmap file whose pixel at (x, y), counted from the top, is
// (10x + y, 100 + x, 200 - y); the rows are written in the file's order.
QByteArray MakeBitmap(const Header &H)
{
    const bool topDown = H.Height < 0;
    const int rows = topDown ? -H.Height : H.Height;
    const int bytes = H.Bits / 8;
    const int stride = (H.Width * bytes + 3) & ~3;
    QByteArray data(14 + int(H.HeaderSize) + stride * rows, '\0');
    auto *d = reinterpret_cast<uchar *>(data.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(data.size()), d + 2);
    qToLittleEndian<quint32>(14 + H.HeaderSize, d + 10);
    qToLittleEndian<quint32>(H.HeaderSize, d + 14);
    qToLittleEndian<qint32>(H.Width, d + 18);
    qToLittleEndian<qint32>(H.Height, d + 22);
    qToLittleEndian<quint16>(H.Planes, d + 26);
    qToLittleEndian<quint16>(H.Bits, d + 28);
    qToLittleEndian<quint32>(H.Compression, d + 30);
    for (int y = 0; y < rows; ++y) {
        uchar *row = d + 14 + H.HeaderSize + stride * (topDown ? y : rows - 1 - y);
        for (int x = 0; x < H.Width; ++x) {
            row[x * bytes + 0] = uchar(200 - y); // blue
            row[x * bytes + 1] = uchar(100 + x); // green
            row[x * bytes + 2] = uchar(10 * x + y); // red
        }
        // Padding that must not be read as a pixel.
        for (int pad = H.Width * bytes; pad < stride; ++pad)
            row[pad] = 0xEE;
    }
    return data;
}

} // namespace

class TestBitmaps : public QObject
{
    Q_OBJECT

private slots:
    void glyphsReadAsQtReadsThem_data();
    void glyphsReadAsQtReadsThem();
    void rowOrderAndPadding_data();
    void rowOrderAndPadding();
    void damagedOrUnexpectedGivesNull_data();
    void damagedOrUnexpectedGivesNull();
    void otherImagesGoToQtsReaders();
};

void TestBitmaps::glyphsReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("path");
    for (const char *glyph : {"start", "next", "stop", "auto", "pause"}) {
        const QString name = QStringLiteral(":/glyphs/%1").arg(QLatin1String(glyph));
        QTest::newRow(glyph) << name + QStringLiteral(".bmp");
        QTest::newRow(qPrintable(QStringLiteral("%1@2x").arg(QLatin1String(glyph)))) << name + QStringLiteral("@2x.bmp");
    }
}

void TestBitmaps::glyphsReadAsQtReadsThem()
{
    QFETCH(QString, path);
    QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());
    // Qt's reader also takes a pixel ratio from an "@2x" in the name; the
    // button sets its high-density glyph's ratio itself.
    expected.setDevicePixelRatio(1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read by our reader itself, not by the fallback.
    const QImage ours = ReadBitmap(file.readAll());
    QCOMPARE(ours.format(), QImage::Format_RGB32);
    QCOMPARE(ours, expected);
    QCOMPARE(LoadBitmap(path), expected);
}

void TestBitmaps::rowOrderAndPadding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::newRow("24 bits, bottom-up, 3 bytes of padding") << 3 << 2 << 24;
    QTest::newRow("24 bits, top-down, 1 byte of padding") << 5 << -4 << 24;
    QTest::newRow("24 bits, no padding") << 4 << 3 << 24;
    QTest::newRow("32 bits, bottom-up") << 3 << 2 << 32;
    QTest::newRow("32 bits, top-down") << 2 << -3 << 32;
    QTest::newRow("one pixel") << 1 << 1 << 24;
}

void TestBitmaps::rowOrderAndPadding()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    Header header;
    header.Width = width;
    header.Height = height;
    header.Bits = quint16(bits);
    const QImage image = ReadBitmap(MakeBitmap(header));
    QCOMPARE(image.size(), QSize(width, qAbs(height)));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgb(10 * x + y, 100 + x, 200 - y));
    }
    // Qt's reader agrees (it reads these kinds too).
    QCOMPARE(image, QImage::fromData(MakeBitmap(header), "BMP").convertToFormat(QImage::Format_RGB32));
}

void TestBitmaps::damagedOrUnexpectedGivesNull_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = MakeBitmap({});
    auto with = [](auto change) {
        Header header;
        change(header);
        return MakeBitmap(header);
    };
    auto patched = [&good](int at, quint32 value) {
        QByteArray data = good;
        qToLittleEndian<quint32>(value, data.data() + at);
        return data;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("headers cut short") << good.left(53);
    QTest::newRow("last pixel row cut short") << good.chopped(1);
    QTest::newRow("not BM") << QByteArray("XM").append(good.mid(2));
    QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1a\n", 8).append(good.mid(8));
    QTest::newRow("pixels before the headers end") << patched(10, 14 + 39);
    QTest::newRow("pixels past the end") << patched(10, quint32(good.size()));
    QTest::newRow("pixel offset near 4 GiB") << patched(10, 0xFFFFFFF0u);
    QTest::newRow("core header (12 bytes)") << patched(14, 12);
    QTest::newRow("header size near 4 GiB") << patched(14, 0xFFFFFFFFu);
    QTest::newRow("width 0") << patched(18, 0);
    QTest::newRow("width negative") << patched(18, quint32(-3));
    QTest::newRow("width too large") << patched(18, 100000);
    QTest::newRow("height 0") << patched(22, 0);
    QTest::newRow("height INT_MIN") << patched(22, quint32(INT_MIN));
    QTest::newRow("height too large") << patched(22, 100000);
    QTest::newRow("16 bits") << with([](Header &h) { h.Bits = 16; });
    QTest::newRow("8 bits, palette") << with([](Header &h) { h.Bits = 8; });
    QTest::newRow("run-length compressed") << with([](Header &h) { h.Compression = 1; });
    QTest::newRow("bit fields") << with([](Header &h) {
        h.Bits = 32;
        h.Compression = 3;
    });
    QTest::newRow("two planes") << with([](Header &h) { h.Planes = 2; });
}

void TestBitmaps::damagedOrUnexpectedGivesNull()
{
    QFETCH(QByteArray, data);
    QVERIFY(ReadBitmap(data).isNull());
}

void TestBitmaps::otherImagesGoToQtsReaders()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(png, "PNG"));
    QCOMPARE(LoadBitmap(png), picture);

    // A kind this reader leaves to Qt: 16-bit, written by Qt itself.
    const QString bmp16 = dir.filePath(QStringLiteral("16bit.bmp"));
    Header header;
    header.Bits = 16;
    QFile file(bmp16);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(MakeBitmap(header));
    file.close();
    QCOMPARE(LoadBitmap(bmp16).isNull(), QImage(bmp16).isNull());

    QVERIFY(LoadBitmap(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
}

TAPP_TEST_MAIN(TestBitmaps)
#include "tst_bitmaps.moc"
