// Start-up: the window opens at its fixed size, centred, or maximised when
// whoever started the program asked for that (a shortcut set to run
// maximised), its docked controls then following the larger window.

#include "TBitBtn.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TestForm.h"

#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>

#ifdef Q_OS_WIN
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

// Run as a child: the program's start-up, which prints how its window was
// shown and quits.
constexpr const char *StartFlag = "--start";

int RunStart(int argc, char *argv[])
{
    TApplication app(argc, argv);
    auto *form = app.CreateForm<TForm1>();
    QTimer::singleShot(0, &app, [form] {
        const QSize frame = form->frameGeometry().size();
        printf("%s, frame %dx%d, client %dx%d, %s\n", form->isMaximized() ? "maximised" : "normal", frame.width(),
               frame.height(), form->width(), form->height(),
               form->PageControl1->geometry() == form->rect() ? "page fills it" : "page does not fill it");
        fflush(stdout);
        form->close();
    });
    return app.Run();
}

// What the child started with the given request printed.
QString StartChild(bool Maximised)
{
    QProcess child;
#ifdef Q_OS_WIN
    child.setCreateProcessArgumentsModifier([Maximised](QProcess::CreateProcessArguments *Arguments) {
        if (Maximised) {
            Arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            Arguments->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
        }
    });
#else
    Q_UNUSED(Maximised);
#endif
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(StartFlag)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(child.readAllStandardError());
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void plainStartIsFixedSize();
    void startedMaximised();
    void maximisedLayoutFollows();
};

void TestStartup::plainStartIsFixedSize()
{
    const QString shown = StartChild(false);
    QVERIFY2(shown.startsWith(QStringLiteral("normal, frame ")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral(", client 854x541, page fills it")), qPrintable(shown));
}

void TestStartup::startedMaximised()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows passes a show request in the start-up information");
#endif
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QString shown = StartChild(true);
    QVERIFY2(shown.startsWith(QStringLiteral("maximised, frame %1x%2, ").arg(screen.width()).arg(screen.height())),
             qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral(", page fills it")), qPrintable(shown));
}

// The page fills the window; the code column and the memory keep their
// widths and the button bar stays at the bottom, as docking puts them.
void TestStartup::maximisedLayoutFollows()
{
    TestForm form;
    form.ShowMaximized();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(form.frameGeometry(), screen);
    QVERIFY(form.isMaximized());
    QCOMPARE(form.minimumSize(), QSize(854, 541));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(form.PageControl1->geometry(), form.rect());
    const QWidget *page = form.Демонстрация;
    const int grownBy = page->height() - 513;
    QVERIFY(grownBy > 0);
    QCOMPARE(form.Panel7->geometry(), QRect(0, 0, page->width(), 27));
    QCOMPARE(form.Panel8->geometry(), QRect(0, 27, 433, 444 + grownBy));
    QCOMPARE(form.Panel2->geometry(), QRect(433, 27, page->width() - 433, 444 + grownBy));
    QCOMPARE(form.Panel6->geometry(), QRect(0, 471 + grownBy, page->width(), 42));
    QCOMPARE(form.bbStart->geometry(), QRect(0, 1, 81, 40));
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], StartFlag) == 0)
        return RunStart(argc, argv);
    // The headless platform's screen is 800 x 600, narrower than the window:
    // this test and its children get a 1280 x 800 one. The platform's
    // options are split at colons, so the file is named relative to the
    // working directory, without a drive letter.
    QTemporaryFile screens(QStringLiteral("tst_startup-XXXXXX.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1280, "height": 800}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFileInfo(screens.fileName()).fileName().toLocal8Bit());
    }
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStartup tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startup.moc"
