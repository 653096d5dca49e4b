// A lesson's worth of use in one go: a hundred whole runs back to back on one
// window, in Auto and by hand, with Pauses, Stops at random points and random
// answers, good and bad. Every run must end in the state Stop leaves, and the
// last run must leave only its own lines on the screen.

#include "Intervals.h"
#include "Reference.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr int Runs = 100;
constexpr quint32 DefaultSeed = 20261215;
const QString Closing = QStringLiteral("Программа закончена...");

// SOAK_SEED replays another sequence; a failure names the seed it ran with.
quint32 Seed()
{
    bool ok = false;
    const uint seed = qEnvironmentVariable("SOAK_SEED").toUInt(&ok);
    return ok ? seed : DefaultSeed;
}

// Answers the protocol must refuse: not a number, negative, out of range,
// or the marker that means "nothing read yet".
const QStringList Refused = {
    QString(),
    QStringLiteral("abc"),
    QStringLiteral("-5"),
    QStringLiteral("-32001"),
    QStringLiteral("2147483648"),
    QStringLiteral("-2147483648"),
    QStringLiteral("12 "),
    QStringLiteral("- 5"),
    QStringLiteral("$"),
    QStringLiteral("\t12"),
    QStringLiteral("$FFFFFFFF"),
    QStringLiteral("1.5"),
    QStringLiteral("Сто"),
};

struct Batch
{
    QList<Answer> Answers;
    QString Typed;
    int32_t N = 0;
};

// Refused answers and Cancels, then one number in one of its accepted spellings.
Batch RandomBatch(QRandomGenerator &Random)
{
    Batch batch;
    for (int i = Random.bounded(4); i > 0; --i) {
        if (Random.bounded(3) == 0)
            batch.Answers << Cancel();
        else
            batch.Answers << Ok(Refused[Random.bounded(static_cast<int>(Refused.size()))]);
    }
    switch (Random.bounded(5)) {
    case 0:
        batch.N = 0;
        break;
    case 1:
        batch.N = Random.bounded(1, 10);
        break;
    case 2:
        batch.N = Random.bounded(100000);
        break;
    case 3:
        batch.N = 2147483647;
        break;
    default:
        batch.N = static_cast<int32_t>(Random.bounded(2147483647u));
        break;
    }
    const QString decimal = QString::number(batch.N);
    const QString hex = QString::number(batch.N, 16).toUpper();
    const QStringList spellings = {
        decimal,
        QStringLiteral("   ") + decimal,
        QStringLiteral("+") + decimal,
        QStringLiteral("000") + decimal,
        QStringLiteral("$") + hex,
        QStringLiteral("0x") + hex.toLower(),
        QStringLiteral("X") + hex,
    };
    batch.Typed = spellings[Random.bounded(static_cast<int>(spellings.size()))];
    batch.Answers << Ok(batch.Typed);
    return batch;
}

// Serves events until Done holds or Milliseconds pass; wakes on every event
// rather than polling, so a 1 ms timer is followed at its own pace. The
// limit only tells a stall from a slow machine.
template <typename Predicate>
bool WaitUntil(Predicate Done, int Milliseconds)
{
    const QDeadlineTimer deadline(Milliseconds);
    QTimer wakeUp;
    wakeUp.start(20);
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void hundredRuns();

private:
    quint32 FSeed = Seed();
};

void TestSoak::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("soak seed %u (set SOAK_SEED=%u to replay)", FSeed, FSeed);
}

void TestSoak::hundredRuns()
{
    QRandomGenerator random(FSeed);
    TestForm form;
    form.Timer1->SetInterval(1);
    form.show();
    ScriptedInput input;

    Batch pending;
    for (int run = 0; run < Runs; ++run) {
        const QString where = QStringLiteral("run %1, seed %2").arg(run).arg(FSeed);
        if (input.Remaining() == 0) {
            pending = RandomBatch(random);
            input.Append(pending.Answers);
        }
        // The last run always ends by itself, so its screen is known in full.
        const int stopAfter = run + 1 < Runs && random.bounded(3) == 0 ? random.bounded(1, 40) : -1;

        (random.bounded(2) == 0 ? form.bbAuto : form.bbStart)->click();
        int steps = 1;
        while (form.Buttons() != QLatin1String("10010")) {
            if (steps == stopAfter) {
                form.bbStop->click();
                break;
            }
            if (random.bounded(8) == 0) {
                form.bbPauseAuto->click();
            } else if (form.isAuto()) {
                const TStep before = form.nextStep();
                QVERIFY2(WaitUntil([&] { return form.nextStep() != before; }, 30000),
                         qPrintable(where + QStringLiteral(": Auto stalled at step %1").arg(static_cast<int>(before))));
                ++steps;
            } else {
                QVERIFY2(form.state().Buttons.Next, qPrintable(where + QStringLiteral(": Next is off by hand")));
                form.bbNext->click();
                ++steps;
            }
        }
        QVERIFY2(!input.Exhausted, qPrintable(where + QStringLiteral(": asked more often than answered")));

        // Every run, finished or stopped, ends as Stop leaves the window.
        QVERIFY2(form.RunState() == TestForm::AsStopLeaves, qPrintable(where + QStringLiteral(": ") + form.RunState()));
        const QStringList screen = form.ScreenLines();
        QVERIFY2(screen.count(Closing) == 1 && screen.constLast() == Closing,
                 qPrintable(where + QStringLiteral(": ") + screen.join(QLatin1Char('|'))));
        if (input.Remaining() > 0) {
            // Stopped before the number was read.
            QCOMPARE(screen, QStringList({QStringLiteral("Введите N: "), Closing}));
        } else if (stopAfter < 0 || steps < stopAfter) {
            QCOMPARE(screen, WholeRunScreen(pending.Typed, pending.N));
        } else {
            const QStringList whole = WholeRunScreen(pending.Typed, pending.N);
            QCOMPARE(screen.mid(0, screen.size() - 1), whole.mid(0, screen.size() - 1));
        }
    }

    // Nothing stirs after the last run: no stray tick starts another step.
    const QStringList last = form.ScreenLines();
    QVERIFY(ServeIntervals(1, 30));
    QCOMPARE(form.ScreenLines(), last);
    QCOMPARE(form.ScreenLines(), WholeRunScreen(pending.Typed, pending.N));
    QCOMPARE(form.Buttons(), QStringLiteral("10010"));
}

TAPP_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
