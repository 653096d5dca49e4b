#include "RunState.h"

void TRunState::HighlightLine(int Number)
{
    Line = CanBeCurrent(Number) ? Number : 0;
}

void TRunState::MarkLoopLines(TLineSet Lines)
{
    Loop = Lines;
}

void TRunState::MarkCell(TCell Which, TCellMark Mark)
{
    Cell(Which).Mark = Mark;
    News.Cell(Which) = Mark;
}

void TRunState::SetCellValue(TCell Which, const QString &Text, bool Written)
{
    Cell(Which).Value = Text;
    if (Written)
        MarkCell(Which, TCellMark::Written);
}

void TRunState::ClearScreen()
{
    Screen.clear();
}

void TRunState::AppendScreenLine(const QString &Text)
{
    Screen.append(Text);
    News.Printed.append(Text);
}

void TRunState::ReplaceLastScreenLine(const QString &Text)
{
    if (Screen.isEmpty())
        AppendScreenLine(Text);
    else
        Screen.last() = Text;
}

namespace {

void Apply(bool &Enabled, TButtonState State)
{
    if (State != TButtonState::Kept)
        Enabled = State == TButtonState::On;
}

} // namespace

void TRunState::SetButtons(const TButtonRow &Row)
{
    Apply(Buttons.Start, Row.Start);
    Apply(Buttons.Next, Row.Next);
    Apply(Buttons.Stop, Row.Stop);
    Apply(Buttons.Auto, Row.Auto);
    Apply(Buttons.PauseAuto, Row.PauseAuto);
}
