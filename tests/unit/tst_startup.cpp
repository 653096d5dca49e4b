// Start-up: the window opens at its fixed size, centred, or maximised when
// whoever started the program asked for that (a shortcut set to run
// maximised), its docked controls then following the larger window.

#include "TBitBtn.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TestForm.h"
#include "WinApi.h"
#include "Window.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// Run as a child: the program's start-up, which prints how its window was
// shown (state, client width and height, whether the page fills it) and
// quits. A maximised window may reach its size only after it is shown.
constexpr const char *StartFlag = "--start";

int RunStart(int argc, char *argv[])
{
    TApplication app(argc, argv);
    auto *form = app.CreateForm<TForm1>();
    QElapsedTimer shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, form, [&] {
        if (!shown.isValid())
            shown.start();
        if (form->isMaximized() && form->width() == WindowWidth && shown.elapsed() < 10000)
            return;
        printf("%s %d %d %s\n", form->isMaximized() ? "maximised" : "normal", form->width(), form->height(),
               form->PageControl1->geometry() == form->rect() ? "fills" : "does-not-fill");
        fflush(stdout);
        poll.stop();
        form->close();
    });
    poll.start(50);
    return app.Run();
}

// What the child started with the given request printed.
QStringList StartChild(bool Maximised)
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
        return {QStringLiteral("failed"), QString::fromLocal8Bit(child.readAllStandardError())};
    return QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

// A maximised window's client area spans the screen; its frame may hang off
// the screen's edges or take the caption's height from it.
bool SpansScreen(QSize Client)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    return qAbs(Client.width() - screen.width()) <= 8 && Client.height() <= screen.height()
           && Client.height() >= screen.height() - 40;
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
    const QStringList shown = StartChild(false);
    QCOMPARE(shown, QStringList({"normal", QString::number(WindowWidth), QString::number(WindowHeight), "fills"}));
}

void TestStartup::startedMaximised()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows passes a show request in the start-up information");
#endif
    const QStringList shown = StartChild(true);
    QVERIFY2(shown.size() == 4, qPrintable(shown.join(QLatin1Char(' '))));
    QCOMPARE(shown[0], QStringLiteral("maximised"));
    QVERIFY2(SpansScreen(QSize(shown[1].toInt(), shown[2].toInt())), qPrintable(shown.join(QLatin1Char(' '))));
    QCOMPARE(shown[3], QStringLiteral("fills"));
}

// The page fills the window; the code column and the memory keep their
// widths and the button bar stays at the bottom, as docking puts them.
void TestStartup::maximisedLayoutFollows()
{
    TestForm form;
    form.ShowMaximized();
    QTRY_VERIFY2(SpansScreen(form.size()), qPrintable(QStringLiteral("%1 x %2").arg(form.width()).arg(form.height())));
    QVERIFY(form.isMaximized());
    QCOMPARE(form.minimumSize(), QSize(WindowWidth, WindowHeight));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(form.PageControl1->geometry(), form.rect());
    const QWidget *page = form.Демонстрация;
    const int grownBy = page->height() - 513;
    QVERIFY(grownBy > 0);
    QCOMPARE(form.TaskPanel->geometry(), QRect(0, 0, page->width(), 27));
    QCOMPARE(form.CodeColumns->geometry(), QRect(0, 27, 433, 444 + grownBy));
    QCOMPARE(form.MemoryPanel->geometry(), QRect(433, 27, page->width() - 433, 444 + grownBy));
    QCOMPARE(form.ButtonBar->geometry(), QRect(0, 471 + grownBy, page->width(), 42));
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
