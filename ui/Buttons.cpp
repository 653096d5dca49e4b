// The button bar's Enabled flags, set a row of the button-state table at a
// time, and Timer1, which presses on in automatic mode.

#include "TBitBtn.h"
#include "TTimer.h"
#include "Unit1.h"

namespace {

void Apply(TBitBtn *Button, TButtonState State)
{
    if (State != TButtonState::Kept)
        Button->setEnabled(State == TButtonState::On);
}

} // namespace

void TForm1::SetButtons(const TButtonRow &Row)
{
    Apply(bbStart, Row.Start);
    Apply(bbNext, Row.Next);
    Apply(bbStop, Row.Stop);
    Apply(bbAuto, Row.Auto);
    Apply(bbPauseAuto, Row.PauseAuto);
}

void TForm1::SetTimer1Enabled(bool Enabled)
{
    Timer1->SetEnabled(Enabled);
}

bool TForm1::Timer1Enabled() const
{
    return Timer1->Enabled();
}
