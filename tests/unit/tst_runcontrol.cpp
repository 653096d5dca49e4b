// Run control: the button states after each command, Stop at any point, and
// automatic stepping driven by Timer1.

#include "Intervals.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QTest>

namespace {

const QString Closing = QStringLiteral("Программа закончена...");

// A form whose timer ticks quickly, so that automatic runs take milliseconds.
struct FastForm : TestForm
{
    FastForm() { Timer1->SetInterval(5); }
};

} // namespace

class TestRunControl : public QObject
{
    Q_OBJECT

private slots:
    void freshWindow();
    void buttonStates_data();
    void buttonStates();
    void stopInMidRun();
    void runEndsExactlyOnce();
    void automaticRun();
    void timerIsOffWhileAsking();
    void commandsWaitForTheAnswer_data();
    void commandsWaitForTheAnswer();
    void pauseSwitchesModes();
};

void TestRunControl::freshWindow()
{
    TestForm form;
    QCOMPARE(form.RunState(), TestForm::AsStopLeaves);
    QCOMPARE(form.Timer1->Interval(), 1000);
    QVERIFY(form.ScreenLines().isEmpty());
}

// Commands pressed in order on a fresh window; the buttons (Start, Next,
// Stop, Auto, Pause), the mode and the timer afterwards. Then a click on a
// button that is off, as a user makes it, changes nothing at all.
void TestRunControl::buttonStates_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<QString>("off");

    QTest::newRow("fresh window") << QStringList{} << "10010" << false << false << "Next";
    QTest::newRow("Start") << QStringList{"Start"} << "01101" << false << false << "Start";
    QTest::newRow("Start, Next") << QStringList{"Start", "Next"} << "01101" << false << false << "Auto";
    QTest::newRow("Auto") << QStringList{"Auto"} << "00101" << true << true << "Next";
    QTest::newRow("Auto, Pause") << QStringList{"Auto", "Pause"} << "01101" << false << false << "Start";
    QTest::newRow("Auto, Pause, Pause") << QStringList{"Auto", "Pause", "Pause"} << "00101" << true << true << "Next";
    QTest::newRow("Start, Pause") << QStringList{"Start", "Pause"} << "00101" << true << true << "Next";
    QTest::newRow("Start, Pause, Pause") << QStringList{"Start", "Pause", "Pause"} << "01101" << false << false
                                         << "Auto";
    QTest::newRow("Start, Stop") << QStringList{"Start", "Stop"} << "10010" << false << false << "Stop";
    QTest::newRow("Auto, Stop") << QStringList{"Auto", "Stop"} << "10010" << false << false << "Pause";
    QTest::newRow("Start, Pause, Stop") << QStringList{"Start", "Pause", "Stop"} << "10010" << false << false
                                        << "Next";
}

void TestRunControl::buttonStates()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, buttons);
    QFETCH(bool, automatic);
    QFETCH(bool, timer);
    QFETCH(QString, off);

    TestForm form; // the real 1000 ms interval: no tick arrives during the test
    ScriptedInput input({Ok("120")});
    for (const QString &command : commands)
        form.Press(command);
    QCOMPARE(form.Buttons(), buttons);
    QCOMPARE(form.isAuto(), automatic);
    QCOMPARE(form.Timer1->Enabled(), timer);

    const TRunState was = form.state();
    const TStep step = form.nextStep();
    form.Press(off);
    QVERIFY2(form.state() == was, qPrintable(off + QStringLiteral(" acted while off")));
    QCOMPARE(form.nextStep(), step);
}

void TestRunControl::stopInMidRun()
{
    TestForm form;
    ScriptedInput input({Ok("120")});
    form.Press("Start");
    for (int i = 0; i < 4; ++i) // into the loop body: line 10, loop coloured
        form.Press("Next");
    QCOMPARE(form.HighlightedLines(), QList<int>{10});
    QVERIFY(!form.LoopLines().isEmpty());

    form.Press("Stop");
    QCOMPARE(form.RunState(), TestForm::AsStopLeaves);
    QCOMPARE(form.ScreenLines(), (QStringList{QStringLiteral("Введите N: 120"), Closing}));

    // The screen is cleared only when the next run starts.
    form.Press("Start");
    QCOMPARE(form.ScreenLines(), QStringList{QStringLiteral("Введите N: ")});
}

void TestRunControl::runEndsExactlyOnce()
{
    TestForm form;
    ScriptedInput input({Ok("5")});
    form.Press("Start");
    while (form.state().Buttons.Next)
        form.Press("Next");
    QCOMPARE(form.ScreenLines().count(Closing), 1);
    QCOMPARE(form.ScreenLines().last(), Closing);
    // The end of a run is the end Stop makes.
    QCOMPARE(form.RunState(), TestForm::AsStopLeaves);
}

void TestRunControl::automaticRun()
{
    FastForm form;
    ScriptedInput input({Ok("120")});
    form.Press("Auto");
    // Step 0 is shown at once, before any tick.
    QCOMPARE(form.ScreenLines(), QStringList{QStringLiteral("Введите N: ")});
    QCOMPARE(form.nextStep(), TStep::ReadN);

    QTRY_COMPARE_WITH_TIMEOUT(form.Buttons(), QStringLiteral("10010"), 10000);
    QCOMPARE(form.ScreenLines(),
             (QStringList{QStringLiteral("Введите N: 120"), QStringLiteral("Новое число = 21"), Closing}));
    QCOMPARE(form.RunState(), TestForm::AsStopLeaves);
    QVERIFY(!input.Exhausted);
}

// The dialog waits as long as it needs: no tick may arrive while it is open,
// and the next step is armed only once the number is in.
void TestRunControl::timerIsOffWhileAsking()
{
    FastForm form;
    bool timerWhileAsking = true;
    Answer answer = Ok("3");
    answer.Before = [&] {
        timerWhileAsking = form.Timer1->Enabled();
        QVERIFY(ServeIntervals(5, 10)); // ten intervals pass while the user thinks
    };
    ScriptedInput input({answer});
    form.Press("Auto");
    QTRY_COMPARE_WITH_TIMEOUT(form.nextStep(), TStep::ZeroN2, 5000);
    QVERIFY(!timerWhileAsking);
    QVERIFY(form.Timer1->Enabled());
    QCOMPARE(input.Prefills.size(), 1);
}

void TestRunControl::commandsWaitForTheAnswer_data()
{
    QTest::addColumn<QString>("command");
    // The buttons enabled while the dialog of a run by hand is open.
    QTest::newRow("Next") << QStringLiteral("Next");
    QTest::newRow("Stop") << QStringLiteral("Stop");
    QTest::newRow("Pause") << QStringLiteral("Pause");
}

// A command that reaches the window while the dialog is open, or on its way
// out (in a browser a key pressed right after Enter arrives before the
// dialog's loop has returned), leaves the step to finish as if it never came:
// no second dialog, the answer written once.
void TestRunControl::commandsWaitForTheAnswer()
{
    QFETCH(QString, command);
    TestForm form;
    Answer answer = Ok("120");
    answer.Before = [&] { form.Press(command); };
    ScriptedInput input({answer});
    form.Press("Start");
    form.Press("Next");

    QCOMPARE(input.Prefills.size(), 1);
    QVERIFY(!input.Exhausted);
    QCOMPARE(form.ScreenLines(), QStringList{QStringLiteral("Введите N: 120")});
    QCOMPARE(form.Value(TCell::N), QStringLiteral("120"));
    QCOMPARE(form.nextStep(), TStep::ZeroN2);
    QCOMPARE(form.Buttons(), QStringLiteral("01101"));
    QVERIFY(!form.isAuto());
    QVERIFY(!form.Timer1->Enabled());
}

void TestRunControl::pauseSwitchesModes()
{
    TestForm form;
    form.Timer1->SetInterval(40); // slow enough to pause within the run
    ScriptedInput input({Ok("120")});
    form.Press("Start");
    QCOMPARE(form.nextStep(), TStep::ReadN);

    // Pause right after Start: automatic from here on.
    form.Press("Pause");
    QCOMPARE(form.Buttons(), QStringLiteral("00101"));
    QTRY_VERIFY_WITH_TIMEOUT(form.nextStep() != TStep::ReadN, 5000);
    QVERIFY(form.state().Buttons.Stop); // still inside the run

    // Pause again: by hand; no tick comes any more.
    form.Press("Pause");
    const TStep step = form.nextStep();
    QVERIFY(ServeIntervals(40, 2));
    QCOMPARE(form.nextStep(), step);
    QCOMPARE(form.Buttons(), QStringLiteral("01101"));

    form.Press("Next");
    QVERIFY(form.nextStep() != step);
}

TAPP_TEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
