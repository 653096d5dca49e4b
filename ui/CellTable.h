// The three memory cells: the panel that shows each and the three names it
// goes by.
#pragma once

#include "RunState.h"
#include "Unit1.h"

struct TCellInfo
{
    TPanel *TForm1::*Panel;
    // On the label above the cell.
    const char *Caption;
    // In the brief sentence of automatic mode.
    const char *ShortName;
    // The cell's name for screen readers.
    const char *SpokenName;
};

inline constexpr TCellInfo CellTable[] = {
    {&TForm1::z_n, "N:", "N", "Память N"},
    {&TForm1::z_a, "A:", "A", "Память A"},
    {&TForm1::z_n2, "N2:", "N2", "Память N2"},
};
static_assert(std::size(CellTable) == std::size(AllCells));

inline const TCellInfo &CellInfo(TCell Cell)
{
    return CellTable[static_cast<size_t>(Cell)];
}

inline QString CellCaption(TCell Cell)
{
    return QString::fromUtf8(CellInfo(Cell).Caption);
}
