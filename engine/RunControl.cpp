// Run control: the five commands, the timer tick and the button states.
// Automatic stepping arms Timer1 once per step, at the step's end, so the
// next step follows one interval after the previous one finished; time spent
// in the input dialog is not counted.

#include "TBitBtn.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TTimer.h"
#include "Unit1.h"

void TForm1::InitRunState()
{
    NextStep = 0;
    // Auto stays enabled as designed, and Auto is already off.
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbPauseAuto->setEnabled(false);
}

void TForm1::bbStartClick(QObject *)
{
    bbStart->setEnabled(false);
    bbNext->setEnabled(true);
    bbStop->setEnabled(true);
    bbAuto->setEnabled(false);
    bbPauseAuto->setEnabled(true);
    HighlightLine(0);
    Auto = false;
    NextStep = 0;
    DoStep();
}

void TForm1::bbNextClick(QObject *)
{
    DoStep();
}

void TForm1::bbAutoClick(QObject *)
{
    bbStart->setEnabled(false);
    bbNext->setEnabled(false);
    bbStop->setEnabled(true);
    bbAuto->setEnabled(false);
    bbPauseAuto->setEnabled(true);
    Auto = true;
    NextStep = 0;
    DoStep();
    Timer1->SetEnabled(true);
}

void TForm1::bbPauseAutoClick(QObject *)
{
    if (Auto) {
        Auto = false;
        if (Timer1->Enabled())
            Timer1->SetEnabled(false);
        bbNext->setEnabled(true);
        AnnounceRunStands();
    } else {
        bbNext->setEnabled(false);
        Auto = true;
        Timer1->SetEnabled(true);
    }
}

void TForm1::Timer1Timer(QObject *)
{
    Timer1->SetEnabled(false);
    DoStep();
}

void TForm1::bbStopClick(QObject *)
{
    Timer1->SetEnabled(false);
    Auto = false;
    NextStep = 0;
    HighlightLine(0);
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbAuto->setEnabled(true);
    bbPauseAuto->setEnabled(false);
    const QString unknown = QStringLiteral("?!");
    SetCellValue(z_a, unknown, false);
    SetCellValue(z_n, unknown, false);
    SetCellValue(z_n2, unknown, false);
    MarkCellIdle(z_a);
    MarkCellIdle(z_n);
    MarkCellIdle(z_n2);
    MarkLoopLines({});
    mOut->Lines().Add(QStringLiteral("Программа закончена..."));
    AnnounceStep();
}
