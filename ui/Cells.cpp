// The memory cells: a caption for the value and a background for the state
// (read, idle or written).

#include "Look.h"
#include "TPanel.h"
#include "Unit1.h"

void TForm1::SetCellState(TPanel *Cell, int State)
{
    switch (State) {
    case CellRead:
        Cell->SetColor(Look::CellReadBackground);
        break;
    case CellIdle:
        Cell->SetColor(Look::CellIdleBackground(*Cell));
        break;
    case CellWritten:
        Cell->SetColor(Look::CellWrittenBackground);
        break;
    default:
        return;
    }
    AnnounceCellState(Cell, State);
}

void TForm1::MarkCellRead(TPanel *Cell)
{
    SetCellState(Cell, CellRead);
}

void TForm1::MarkCellIdle(TPanel *Cell)
{
    SetCellState(Cell, CellIdle);
}

void TForm1::MarkCellWritten(TPanel *Cell)
{
    SetCellState(Cell, CellWritten);
}

void TForm1::SetCellValue(TPanel *Cell, const QString &Text, bool Written)
{
    const QString shown = Cell->Caption();
    Cell->SetCaption(Text);
    AnnounceCellValue(Cell, shown);
    if (Written)
        MarkCellWritten(Cell);
}
