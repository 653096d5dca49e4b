// The button bar's Enabled flags, set a row of the button-state table at a
// time, and Timer1, which presses on in automatic mode.

#include "TBitBtn.h"
#include "TTimer.h"
#include "Unit1.h"

void TForm1::SetButtons(const TButtonRow &Row)
{
    Run.SetButtons(Row);
    ShowButtons();
}

void TForm1::ShowButtons()
{
    const TButtonStates &on = Run.Buttons;
    bbStart->setEnabled(on.Start);
    bbNext->setEnabled(on.Next);
    bbStop->setEnabled(on.Stop);
    bbAuto->setEnabled(on.Auto);
    bbPauseAuto->setEnabled(on.PauseAuto);
    // A run is under way exactly while Stop can end it.
    SetWorkInProgress(on.Stop);
}

void TForm1::SetTimer1Enabled(bool Enabled)
{
    Run.Timer1 = Enabled;
    Timer1->SetEnabled(Run.Timer1);
}
