// The memory cells: a caption for the value and a background for the mark
// (read, idle or written).

#include "CellTable.h"
#include "Look.h"
#include "TPanel.h"
#include "Unit1.h"

TPanel *TForm1::CellPanel(TCell Cell) const
{
    // The table holds a pointer to a member, so the panel is looked up in this form at each call;
    // it is null until LoadDescription has placed the cells.
    return this->*CellInfo(Cell).Panel;
}

void TForm1::ShowCell(TCell Cell)
{
    TPanel *panel = CellPanel(Cell);
    const TCellState &cell = Run.Cell(Cell);
    panel->SetCaption(cell.Value);
    switch (cell.Mark) {
    case TCellMark::Read:
        panel->SetColor(Look::CellReadBackground);
        break;
    case TCellMark::Idle:
        panel->SetColor(Look::CellIdleBackground(*panel));
        break;
    case TCellMark::Written:
        panel->SetColor(Look::CellWrittenBackground);
        break;
    }
}

void TForm1::SetCellState(TCell Cell, TCellMark Mark)
{
    switch (Mark) {
    case TCellMark::Read:
    case TCellMark::Idle:
    case TCellMark::Written:
        break;
    default:
        return; // no mark: nothing changes
    }
    // Run takes the mark first, because ShowCell and DescribeCellMark both read it back from Run
    // and would otherwise show the old one.
    Run.MarkCell(Cell, Mark);
    ShowCell(Cell);
    DescribeCellMark(Cell);
}

void TForm1::MarkCellRead(TCell Cell)
{
    SetCellState(Cell, TCellMark::Read);
}

void TForm1::MarkCellIdle(TCell Cell)
{
    SetCellState(Cell, TCellMark::Idle);
}

void TForm1::MarkCellWritten(TCell Cell)
{
    SetCellState(Cell, TCellMark::Written);
}

void TForm1::SetCellValue(TCell Cell, const QString &Text, bool Written)
{
    const QString shown = Run.Cell(Cell).Value;
    // Written, the cell is marked so (MarkCellWritten) before it is drawn:
    // the new value and its colour in one painting.
    Run.SetCellValue(Cell, Text, Written);
    ShowCell(Cell);
    NotifyCellValueChanged(Cell, shown);
    if (Written)
        DescribeCellMark(Cell);
}
