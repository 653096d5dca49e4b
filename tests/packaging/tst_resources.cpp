// The shipped pictures: glyphs as the buttons need them, icons as the
// desktops need them, and the committed files the same pictures as the
// drawing program makes today.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

const QString ResourcesDir = QStringLiteral(RESOURCES_DIR);
const QString AppId = QStringLiteral(APP_ID);
constexpr QRgb Magenta = 0xFFFF00FF;

bool IsWhitish(QRgb Pixel)
{
    return qRed(Pixel) > 0xE0 && qGreen(Pixel) > 0xE0 && qBlue(Pixel) > 0xE0;
}

bool IsMagentaTinted(QRgb Pixel)
{
    return qRed(Pixel) > qGreen(Pixel) + 0x30 && qBlue(Pixel) > qGreen(Pixel) + 0x30;
}

// The Windows build's Qt leaves out the reader of .ico files, which the
// program never reads; there the icon's pictures are checked by the Linux
// build, and what Windows reads from the executable by the probe of the
// Windows tests.
bool CanReadIco()
{
    return QImageReader::supportedImageFormats().contains("ico");
}
constexpr const char *NoIcoReader = "this Qt has no reader of .ico files";

// Every image a picture file holds (an .ico holds several), premultiplied.
QList<QImage> Decode(const QString &Path)
{
    QList<QImage> images;
    QImageReader reader(Path);
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    } while (reader.jumpToNextImage());
    return images;
}

// The icons are drawn anti-aliased over a gradient, and Qt's raster engine
// blends with other SIMD code on other processors: the same drawing comes
// out a rounding step apart here and there, 1 in one channel of the
// premultiplied value. Storing straight alpha and reading it back rounds once
// more, so a channel may differ by 2. A drawing that really changed differs
// by far more where it changed: a shape moved by a pixel, or a colour, moves
// edge and fill pixels by tens of levels.
constexpr int RoundingTolerance = 2;

// Empty when the two lists are the same pictures within Tolerance per
// channel; otherwise where they first differ.
QString PictureDifference(const QList<QImage> &Expected, const QList<QImage> &Actual, int Tolerance)
{
    if (Expected.size() != Actual.size())
        return QStringLiteral("%1 images instead of %2").arg(Actual.size()).arg(Expected.size());
    for (qsizetype i = 0; i < Expected.size(); ++i) {
        const QImage &a = Expected[i];
        const QImage &b = Actual[i];
        if (a.size() != b.size())
            return QStringLiteral("image %1 is %2x%3 instead of %4x%5")
                .arg(i).arg(b.width()).arg(b.height()).arg(a.width()).arg(a.height());
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb pa = a.pixel(x, y);
                const QRgb pb = b.pixel(x, y);
                const int worst = std::max({std::abs(qAlpha(pa) - qAlpha(pb)), std::abs(qRed(pa) - qRed(pb)),
                                            std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))});
                if (worst > Tolerance)
                    return QStringLiteral("image %1 at %2,%3: #%4 instead of #%5")
                        .arg(i).arg(x).arg(y).arg(pb, 8, 16, QLatin1Char('0')).arg(pa, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void glyph_data();
    void glyph();
    void icons_data();
    void icons();
    void windowsIcon();
    void committedFilesAreTheDrawingsOutput();
    void pictureComparison_data();
    void pictureComparison();
};

void TestResources::glyph_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    for (const char *name : {"start", "next", "stop", "auto", "pause"}) {
        const QString base = QString::fromLatin1(name);
        QTest::newRow(name) << base + QStringLiteral(".bmp") << 24;
        QTest::newRow(qPrintable(base + QStringLiteral("@2x"))) << base + QStringLiteral("@2x.bmp") << 48;
    }
}

void TestResources::glyph()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    const QString path = QStringLiteral(":/glyphs/") + file;

    QFile raw(path);
    QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(path + QStringLiteral(" is not among the resources")));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.startsWith("BM") && bytes.size() > 30);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));

    QVERIFY(!QPixmap(path).isNull());
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.pixel(0, size - 1), Magenta);

    int white = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb px = image.pixel(x, y);
            QVERIFY2(qRed(px) + qGreen(px) + qBlue(px) > 0, "pure black would survive into the disabled image");
            // A colour key cannot blend: a smoothed badge edge would show pink.
            if (IsMagentaTinted(px))
                QVERIFY2(px == Magenta, qPrintable(QStringLiteral("blend with magenta at %1,%2").arg(x).arg(y)));
            if (!IsWhitish(px))
                continue;
            ++white;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = QPoint(x, y) + d;
                QVERIFY2(image.pixel(n) != Magenta, "the symbol must sit on the badge");
            }
        }
    }
    QVERIFY2(white >= size * size / 20, "no white symbol");
    // The badge: a dark grey disc reaching close to the edges.
    const int in = size / 24 + 1;
    for (const QPoint p : {QPoint(size / 2, in), QPoint(in, size / 2), QPoint(size - 1 - in, size / 2),
                           QPoint(size / 2, size - 1 - in)}) {
        const QRgb px = image.pixel(p);
        QVERIFY2(px != Magenta && qRed(px) == qGreen(px) && qGreen(px) == qBlue(px) && qRed(px) < 0x80,
                 qPrintable(QStringLiteral("no dark grey badge at %1,%2").arg(p.x()).arg(p.y())));
    }
}

void TestResources::icons_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestResources::icons()
{
    QFETCH(int, size);
    const QString path = QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(ResourcesDir).arg(size).arg(AppId);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

void TestResources::windowsIcon()
{
    const QString path = ResourcesDir + QStringLiteral("/windows/Project1.ico");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 6);
    const int count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    QVERIFY(bytes.size() > 6 + 16 * count);
    QSet<int> sizes;
    for (int i = 0; i < count; ++i) {
        const char *entry = bytes.constData() + 6 + 16 * i;
        const int width = static_cast<unsigned char>(entry[0]);
        sizes.insert(width == 0 ? 256 : width);
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16(32));
    }
    QCOMPARE(sizes, (QSet<int>{16, 24, 32, 48, 256}));

    if (!CanReadIco())
        QSKIP(NoIcoReader);
    QImageReader reader(path, "ico");
    QCOMPARE(reader.imageCount(), count);
    for (int i = 0; i < count; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    }
}

void TestResources::committedFilesAreTheDrawingsOutput()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DRAWRESOURCES), {out.path()});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    int compared = 0;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString drawn = it.next();
        const QString relative = QDir(out.path()).relativeFilePath(drawn);
        const QString committed = ResourcesDir + QLatin1Char('/') + relative;
        QVERIFY2(QFile::exists(committed), qPrintable(relative + QStringLiteral(" is not committed")));
        const QString remake = QStringLiteral(": run cmake --build build --target resources");
        if (relative.endsWith(QLatin1String(".ico")) && !CanReadIco())
            continue;
        if (relative.endsWith(QLatin1String(".bmp"))) {
            // The glyphs are drawn without anti-aliasing: exact everywhere.
            QFile fresh(drawn);
            QFile kept(committed);
            QVERIFY(fresh.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
            QVERIFY2(fresh.readAll() == kept.readAll(), qPrintable(relative + QStringLiteral(" differs") + remake));
        } else {
            const QList<QImage> expected = Decode(drawn);
            QVERIFY2(!expected.isEmpty(), qPrintable(relative));
            const QString difference = PictureDifference(expected, Decode(committed), RoundingTolerance);
            QVERIFY2(difference.isEmpty(), qPrintable(relative + QStringLiteral(" differs, ") + difference + remake));
        }
        ++compared;
    }
    QVERIFY(compared > 0);
}

// The tolerance lets rounding through and nothing else: planted changes of
// the committed icon against the icon itself.
void TestResources::pictureComparison_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("same");
    QTest::newRow("unchanged") << "none" << true;
    QTest::newRow("one rounding step") << "round1" << true;
    QTest::newRow("two rounding steps") << "round2" << true;
    QTest::newRow("moved by a pixel") << "move" << false;
    QTest::newRow("another colour") << "colour" << false;
    QTest::newRow("one stroke gone") << "stroke" << false;
    QTest::newRow("a size missing") << "size" << false;
}

void TestResources::pictureComparison()
{
    QFETCH(QString, change);
    QFETCH(bool, same);
    if (!CanReadIco())
        QSKIP(NoIcoReader);
    const QList<QImage> icon = Decode(ResourcesDir + QStringLiteral("/windows/Project1.ico"));
    QVERIFY(icon.size() > 1);

    QList<QImage> changed = icon;
    QImage &image = changed[0];
    QVERIFY(image.width() >= 32);
    const auto each = [&image](auto Change) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, Change(image.pixel(x, y)));
    };
    // A rounding step: one channel of every covered pixel up or down, as
    // far as premultiplication allows.
    const auto nudge = [](int Step) {
        return [Step](QRgb P) {
            const int a = qAlpha(P);
            const int g = qGreen(P) + Step <= a ? qGreen(P) + Step : qGreen(P) - Step;
            return a == 0 || g < 0 ? P : qRgba(qRed(P), g, qBlue(P), a);
        };
    };
    if (change == QLatin1String("round1")) {
        each(nudge(1));
    } else if (change == QLatin1String("round2")) {
        each(nudge(2));
    } else if (change == QLatin1String("move")) {
        QImage moved(image.size(), image.format());
        moved.fill(Qt::transparent);
        QPainter(&moved).drawImage(1, 0, image);
        image = moved;
    } else if (change == QLatin1String("colour")) {
        // The yellow arrow turned orange.
        each([](QRgb P) { return qRed(P) > 0x80 && qBlue(P) < 0x80 ? qRgba(qRed(P), qGreen(P) * 3 / 4, qBlue(P), qAlpha(P)) : P; });
    } else if (change == QLatin1String("stroke")) {
        // The digits' white strokes painted over with the tile's blue.
        QPainter p(&image);
        p.fillRect(QRect(image.width() / 5, image.height() / 6, image.width() / 5, image.height() / 3),
                   QColor(0x2C, 0x6B, 0xC8));
    } else if (change == QLatin1String("size")) {
        changed.removeLast();
    }

    const QString difference = PictureDifference(icon, changed, RoundingTolerance);
    QVERIFY2(difference.isEmpty() == same, qPrintable(difference.isEmpty() ? QStringLiteral("no difference found") : difference));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
