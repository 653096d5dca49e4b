// The code view: one row per line of the traced program. The row being
// executed gets the current line's background; the loop's rows get the loop
// colour.

#include "Look.h"
#include "TLabel.h"
#include "Unit1.h"

TLabel *TForm1::CurrentRow(int Line) const
{
    // Only rows before the last can be current; no step marks the last line.
    if (Line > 0 && Line < ACodeString.size())
        return ACodeString[Line - 1];
    return nullptr;
}

void TForm1::HighlightLine(int Line)
{
    for (TLabel *row : std::as_const(ACodeString))
        row->SetColor(Look::CodeBackground);
    if (TLabel *row = CurrentRow(Line))
        row->SetColor(Look::CurrentLineBackground);
    AnnounceLine(Line);
}

void TForm1::MarkLoopLines(TLineSet Lines)
{
    for (qsizetype i = 0; i < ACodeString.size(); ++i) {
        const qsizetype line = i + 1;
        const bool inLoop = line < static_cast<qsizetype>(Lines.size()) && Lines.test(static_cast<size_t>(line));
        ACodeString[i]->SetFontColor(inLoop ? Look::LoopText : Look::PlainText);
    }
}
