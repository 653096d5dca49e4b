// Run control: the five commands, the timer tick and the button states.
// Automatic stepping arms Timer1 once per step, at the step's end, so the
// next step follows one interval after the previous one finished; time spent
// in the input dialog is not counted.

#include "Unit1.h"

namespace {

using enum TButtonState;

// The button states that result, a row per command:
//                                  bbStart bbNext bbStop bbAuto bbPauseAuto
constexpr TButtonRow AfterCreation{On,     Off,   Off,   Kept,  Off}; // Auto stays enabled as designed
constexpr TButtonRow AfterStart   {Off,    On,    On,    Off,   On};
constexpr TButtonRow AfterAuto    {Off,    Off,   On,    Off,   On};
constexpr TButtonRow PauseToHand  {Kept,   On,    Kept,  Kept,  Kept};
constexpr TButtonRow PauseToAuto  {Kept,   Off,   Kept,  Kept,  Kept};
constexpr TButtonRow AfterStop    {On,     Off,   Off,   On,    Off};

} // namespace

void TForm1::InitRunState()
{
    NextStep = TStep::WritePrompt;
    // Auto is already off: the window starts zeroed.
    SetButtons(AfterCreation);
}

void TForm1::bbStartClick(QObject *)
{
    SetButtons(AfterStart);
    HighlightLine(0);
    Auto = false;
    NextStep = TStep::WritePrompt;
    DoStep();
}

void TForm1::RunCommand(void (TForm1::*Command)(QObject *Sender), QObject *Sender)
{
    // The commands wait while the input dialog of readln(n) asks: the run
    // stands at that step until the answer is in. Every command comes this
    // way, a click or its key (Shortcuts.cpp), also one that arrives while
    // the dialog is on its way out (ReadNumber); Timer1 is off meanwhile.
    if (!Asking)
        (this->*Command)(Sender);
}

void TForm1::bbNextClick(QObject *)
{
    DoStep();
}

void TForm1::bbAutoClick(QObject *)
{
    SetButtons(AfterAuto);
    Auto = true;
    NextStep = TStep::WritePrompt;
    DoStep(); // arms Timer1, as every automatic step does
}

void TForm1::bbPauseAutoClick(QObject *)
{
    if (Auto) {
        Auto = false;
        SetTimer1Enabled(false);
        SetButtons(PauseToHand);
        AnnounceRunStands();
    } else {
        SetButtons(PauseToAuto);
        Auto = true;
        SetTimer1Enabled(true);
    }
}

void TForm1::Timer1Timer(QObject *)
{
    SetTimer1Enabled(false);
    DoStep();
}

// Stop, and the end of every run (step 70).
void TForm1::bbStopClick(QObject *)
{
    Run.News = {};
    SetTimer1Enabled(false);
    Auto = false;
    NextStep = TStep::WritePrompt;
    HighlightLine(0);
    SetButtons(AfterStop);
    SetCellValue(TCell::A, UnknownValue, false);
    SetCellValue(TCell::N, UnknownValue, false);
    SetCellValue(TCell::N2, UnknownValue, false);
    MarkCellIdle(TCell::A);
    MarkCellIdle(TCell::N);
    MarkCellIdle(TCell::N2);
    MarkLoopLines({});
    AppendScreenLine(QStringLiteral("Программа закончена..."));
    AnnounceStep();
}
