// The code view: one row per line of the traced program. The row being
// executed gets a yellow background; the loop's rows get blue text.

#include "TLabel.h"
#include "Unit1.h"

void TForm1::HighlightLine(int Line)
{
    for (TLabel *row : std::as_const(ACodeString))
        row->SetColor(Qt::white);
    // Only rows before the last can be marked; no step marks the last line.
    if (Line > 0 && Line < ACodeString.size())
        ACodeString[Line - 1]->SetColor(Qt::yellow);
    AnnounceLine(Line);
}

void TForm1::MarkLoopLines(TLineSet Lines)
{
    for (qsizetype i = 0; i < ACodeString.size(); ++i) {
        const qsizetype line = i + 1;
        const bool inLoop = line < static_cast<qsizetype>(Lines.size()) && Lines.test(static_cast<size_t>(line));
        ACodeString[i]->SetFontColor(inLoop ? QColor(0x00, 0x00, 0xFF) : QColor(0x00, 0x00, 0x00));
    }
}
