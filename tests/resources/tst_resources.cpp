// The shipped pictures: glyphs as the buttons need them, icons as the
// desktops need them, and the committed files equal to what the drawing
// program makes today.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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
        QFile fresh(drawn);
        QFile committed(ResourcesDir + QLatin1Char('/') + relative);
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(relative + QStringLiteral(" is not committed")));
        QVERIFY2(fresh.readAll() == committed.readAll(),
                 qPrintable(relative + QStringLiteral(" differs: run cmake --build build --target resources")));
        ++compared;
    }
    QVERIFY(compared > 0);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
