// The window at twice the scale (QT_SCALE_FACTOR=2, as on a projector or a
// 200 % desktop): the same 96-dpi layout, every place and size doubled, and
// glyphs drawn from their 48 x 48 versions, pixel for pixel.

#include "TBitBtn.h"
#include "TPageControl.h"
#include "TestForm.h"
#include "Window.h"

#include <QImage>
#include <QProcess>
#include <QTest>

namespace {

constexpr int Scale = 2;
const char *const LayoutFlag = "--layout";

// Every widget of the window, named by its path from the window, with its
// place and size in device pixels. Left out are parts that are hidden on
// purpose, such as a scroll bar not needed, whose size means nothing; the
// second tab's page counts, though hidden while the first is shown.
QStringList Layout(const QWidget &Form)
{
    QStringList lines;
    const qreal ratio = Form.devicePixelRatioF();
    const QList<QWidget *> widgets = Form.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        QStringList path;
        bool shown = true;
        for (const QWidget *w = widget; w && w != &Form; w = w->parentWidget()) {
            shown = shown && (!w->isHidden() || qobject_cast<const TTabSheet *>(w));
            const QWidget *parent = w->parentWidget();
            const auto siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            path.prepend(w->objectName().isEmpty()
                             ? QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(siblings.indexOf(w))
                             : w->objectName());
        }
        if (!shown)
            continue;
        const QRectF rect(QPointF(widget->mapTo(&Form, QPoint(0, 0))) * ratio, QSizeF(widget->size()) * ratio);
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(path.join(QLatin1Char('/')))
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    }
    lines.sort();
    return lines;
}

// Shown and laid out, each tab once: a page never shown keeps some parts
// (a memo's scroll bars) where Qt first put them.
bool ShowBothTabs(TestForm &Form)
{
    Form.show();
    if (!QTest::qWaitForWindowExposed(&Form))
        return false;
    Form.PageControl1->SetActivePage(Form.TabSheet2);
    QCoreApplication::processEvents();
    Form.PageControl1->SetActivePage(Form.Демонстрация);
    QCoreApplication::processEvents();
    return true;
}

QStringList Doubled(const QStringList &Lines)
{
    QStringList doubled;
    for (const QString &line : Lines) {
        QStringList fields = line.split(QLatin1Char(' '));
        for (int i = 1; i < fields.size(); ++i)
            fields[i] = QString::number(fields[i].toDouble() * Scale);
        doubled << fields.join(QLatin1Char(' '));
    }
    return doubled;
}

// Where Glyph appears in Image pixel for pixel, its transparent colour (its
// bottom-left pixel) showing anything but itself; (-1, -1) if nowhere.
QPoint FindExact(const QImage &Image, const QImage &Glyph)
{
    const QRgb transparent = Glyph.pixel(0, Glyph.height() - 1);
    for (int y = 0; y + Glyph.height() <= Image.height(); ++y) {
        for (int x = 0; x + Glyph.width() <= Image.width(); ++x) {
            bool same = true;
            for (int gy = 0; same && gy < Glyph.height(); ++gy) {
                for (int gx = 0; same && gx < Glyph.width(); ++gx) {
                    const QRgb want = Glyph.pixel(gx, gy);
                    const QRgb got = Image.pixel(x + gx, y + gy);
                    same = want == transparent ? got != transparent : got == want;
                }
            }
            if (same)
                return {x, y};
        }
    }
    return {-1, -1};
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void layoutIsDoubled();
    void glyphsAreSharp_data();
    void glyphsAreSharp();
};

// The 1x layout comes from this program run again at scale 1.
void TestScaling::layoutIsDoubled()
{
    TestForm form;
    QVERIFY(ShowBothTabs(form));
    QCOMPARE(form.devicePixelRatioF(), qreal(Scale));
    QCOMPARE(form.grab().toImage().size(), QSize(WindowWidth, WindowHeight) * Scale);

    QProcess single;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    single.setProcessEnvironment(environment);
    // Text mode: a Windows program ends its printed lines with CR LF.
    single.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(LayoutFlag)},
                 QIODevice::ReadWrite | QIODevice::Text);
    QVERIFY(single.waitForFinished(60000));
    QCOMPARE(single.exitCode(), 0);
    const QStringList original = QString::fromUtf8(single.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(original.size() > 60); // every control, code row and line number
    QCOMPARE(Layout(form), Doubled(original));
}

void TestScaling::glyphsAreSharp_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("Start") << "bbStart" << "start";
    QTest::newRow("Next") << "bbNext" << "next";
    QTest::newRow("Stop") << "bbStop" << "stop";
    QTest::newRow("Auto") << "bbAuto" << "auto";
    QTest::newRow("Pause") << "bbPauseAuto" << "pause";
}

// Every pixel of the 48 x 48 drawing is on screen unchanged, edges included:
// an enlarged 24 x 24 glyph or a smoothed one would not match. It stands on
// whole logical pixels, where the 1x glyph stands doubled.
void TestScaling::glyphsAreSharp()
{
    QFETCH(QString, button);
    QFETCH(QString, glyph);

    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *target = form.findChild<TBitBtn *>(button);
    target->setEnabled(true);

    const QImage shown = target->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), target->size() * Scale);
    const QImage dense = QImage(QStringLiteral(":/glyphs/%1@2x.bmp").arg(glyph)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(dense.size(), QSize(48, 48));

    const QPoint at = FindExact(shown, dense);
    QVERIFY2(at != QPoint(-1, -1), "the 48 x 48 glyph is not shown pixel for pixel");
    QCOMPARE(at.x() % Scale, 0);
    QCOMPARE(at.y() % Scale, 0);
}

int main(int argc, char *argv[])
{
    // The scale is read once, when the application starts.
    const bool layoutOnly = argc > 1 && qstrcmp(argv[1], LayoutFlag) == 0;
    if (!layoutOnly)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale));
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (layoutOnly) {
        TestForm form;
        if (!ShowBothTabs(form))
            return 1;
        // UTF-8, as the parent reads it: the local 8-bit code page of a
        // Windows console has no Cyrillic for the controls' names.
        for (const QString &line : Layout(form))
            printf("%s\n", line.toUtf8().constData());
        return 0;
    }
    TestScaling tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_scaling.moc"
