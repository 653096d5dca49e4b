// The code view: one row per line of the traced program. The row being
// executed gets the current line's background; the loop's rows get the loop
// colour.

#include "Look.h"
#include "TLabel.h"
#include "Unit1.h"

TLabel *TForm1::CurrentRow(int Line) const
{
    if (CanBeCurrent(Line) && Line <= ACodeString.size())
        return ACodeString[Line - 1];
    return nullptr;
}

void TForm1::HighlightLine(int Line)
{
    Run.HighlightLine(Line);
    ShowCurrentLine();
    NameCodeView();
}

void TForm1::MarkLoopLines(TLineSet Lines)
{
    Run.MarkLoopLines(Lines);
    ShowLoopLines();
}

void TForm1::ShowCurrentLine()
{
    for (qsizetype i = 0; i < ACodeString.size(); ++i)
        ACodeString[i]->SetColor(i + 1 == Run.Line ? Look::CurrentLineBackground : Look::CodeBackground);
}

void TForm1::ShowLoopLines()
{
    // Until a step colours the loop, the rows keep the system's text colour.
    if (!Run.Loop)
        return;
    for (qsizetype i = 0; i < ACodeString.size(); ++i) {
        const qsizetype line = i + 1;
        const bool inLoop = line < static_cast<qsizetype>(Run.Loop->size()) && Run.Loop->test(static_cast<size_t>(line));
        ACodeString[i]->SetFontColor(inLoop ? Look::LoopText : Look::PlainText);
    }
}
