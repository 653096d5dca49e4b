// The engine's costs and the rhythm of Auto, measured on the real form:
//   oneStep        one DoStep, averaged over whole runs for n = 2147483647
//   wholeRun       a whole run by hand for n = 2147483647 through the seam
//   autoRhythm     Auto with the real 1000 ms interval: the time between the
//                  end of one automatic step and the start of the next, over
//                  20 steps (prints median, min and max; takes about 22 s)
// Not part of the test suite: nothing here is asserted about time.

#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimerEvent>
#include <algorithm>

class BenchSteps : public QObject
{
    Q_OBJECT

private slots:
    void oneStep();
    void wholeRun();
    void autoRhythm();
};

void BenchSteps::oneStep()
{
    TestForm form;
    ScriptedInput input({Ok(QStringLiteral("2147483647"))});
    form.bbStart->click();
    form.bbNext->click(); // past the dialog
    form.bbNext->click(); // into the loop
    QBENCHMARK {
        if (input.Remaining() == 0)
            input.Append({Ok(QStringLiteral("2147483647"))});
        form.DoStep();
    }
}

void BenchSteps::wholeRun()
{
    TestForm form;
    QBENCHMARK {
        ScriptedInput input({Ok(QStringLiteral("2147483647"))});
        form.bbStart->click();
        while (form.bbNext->isEnabled())
            form.bbNext->click();
    }
}

namespace {

// Sees the tick of the form's timer arrive, before any handler runs.
class TickWatch : public QObject
{
public:
    QList<qint64> Starts;
    QElapsedTimer Clock;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Timer) {
            auto *timer = qobject_cast<QTimer *>(Watched);
            if (timer && timer->interval() == 1000)
                Starts << Clock.nsecsElapsed();
        }
        return false;
    }
};

} // namespace

void BenchSteps::autoRhythm()
{
    TestForm form;
    form.show();
    ScriptedInput input({Ok(QStringLiteral("2147483647"))});
    TickWatch watch;
    watch.Clock.start();
    QList<qint64> ends;
    // Connected after the form's own handler, so it runs when the step is done.
    connect(form.Timer1, &TTimer::OnTimer, &form, [&] { ends << watch.Clock.nsecsElapsed(); });
    qApp->installEventFilter(&watch);
    form.bbAuto->click();
    ends << watch.Clock.nsecsElapsed();
    // A real event loop, as the program runs: QTest::qWaitFor sleeps up to
    // 10 ms between its rounds and would add that to every gap.
    QEventLoop loop;
    connect(form.Timer1, &TTimer::OnTimer, &loop, [&] {
        if (watch.Starts.size() >= 20)
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&watch);
    QVERIFY(watch.Starts.size() >= 20);

    QList<double> gaps;
    for (int i = 0; i < 20; ++i)
        gaps << double(watch.Starts[i] - ends[i]) / 1e6;
    std::sort(gaps.begin(), gaps.end());
    qInfo("autoRhythm: end of step to start of next, 20 steps: median %.2f ms, min %.2f ms, max %.2f ms",
          (gaps[9] + gaps[10]) / 2, gaps.first(), gaps.last());
}

TAPP_TEST_MAIN(BenchSteps)
#include "bench_steps.moc"
