// A request to quit while the number is being asked for (the desktop session
// ends, say) must end the program instead of asking again for ever.
//
// Each function ends the application for good, so CTest runs them one per
// process: `tst_quit quitWhileAsking`, `tst_quit exitWhileAsking`.

#include "InputQuery.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// A hang spins inside a handler, where no Qt timer can fire: a thread of its
// own ends the process with a message instead of waiting for CTest's limit.
class Watchdog
{
public:
    Watchdog()
        : FThread([this] {
            // A minute: long enough for a busy machine, well inside CTest's
            // limit, so that the message is seen.
            for (int i = 0; i < 1200 && !FDone; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!FDone) {
                std::fputs("FAIL: still asking a minute after the quit\n", stderr);
                std::_Exit(1);
            }
        })
    {
    }
    ~Watchdog()
    {
        FDone = true;
        FThread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

// Starts an automatic run and lets the tick perform readln's step.
void StartAndAsk(TestForm &Form)
{
    QTimer::singleShot(0, &Form, [&Form] {
        Form.Press("Auto");
        Form.Press("Tick");
    });
}

} // namespace

class TestQuit : public QObject
{
    Q_OBJECT

private slots:
    void quitWhileAsking();
    void exitWhileAsking();
};

// The quit every window agrees to, as a session's end sends it.
void TestQuit::quitWhileAsking()
{
    Watchdog watchdog;
    TestForm form;
    form.show();
    Answer quit = Cancel();
    quit.Before = [] { QCoreApplication::quit(); };
    // Ignoring the quit would ask again and find the script used up.
    ScriptedInput input({quit});
    StartAndAsk(form);
    const int code = QCoreApplication::exec();

    QCOMPARE(code, 0);
    QVERIFY(Application->Terminated());
    QVERIFY(!input.Exhausted);
    QCOMPARE(input.Prefills.size(), 1);
    QCOMPARE(form.nextStep(), TStep::ReadN); // the run was given up inside readln
    QVERIFY(!form.Timer1->Enabled());

    // The real dialog is not shown again either.
    SetInputQueryHook({});
    QString value = QStringLiteral("kept");
    QVERIFY(!InputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    QCOMPARE(value, QStringLiteral("kept"));
}

// The loop ended directly, with no quit event: the real dialog's own loop
// ends at once, and every later one would too.
void TestQuit::exitWhileAsking()
{
    Watchdog watchdog;
    TestForm form;
    form.show();
    bool dialogShown = false;
    const std::function<void()> exitOnceShown = [&] {
        if (qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            QCoreApplication::exit(0);
        } else {
            QTimer::singleShot(10, qApp, exitOnceShown);
        }
    };
    QTimer::singleShot(10, qApp, exitOnceShown);
    StartAndAsk(form);
    const int code = QCoreApplication::exec();

    QCOMPARE(code, 0);
    QVERIFY(dialogShown);
    QVERIFY(Application->Terminated());
    QCOMPARE(form.nextStep(), TStep::ReadN);
    QVERIFY(!form.Timer1->Enabled());
}

TAPP_TEST_MAIN(TestQuit)
#include "tst_quit.moc"
