// The button bar's Enabled flags, set a row of the button-state table at a
// time, and Timer1, which presses on in automatic mode.

#include "ButtonTable.h"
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
    for (const TButtonInfo &button : ButtonTable)
        (this->*button.Button)->setEnabled(Run.Buttons.*button.Enabled);
    // A run is under way exactly while Stop can end it.
    SetWorkInProgress(Run.Buttons.Stop);
}

void TForm1::SetTimer1Enabled(bool Enabled)
{
    Timer1->SetEnabled(Enabled);
}
