// The screen mOut, which plays the traced program's console: drawn from the
// run state's lines, as the cells are from theirs.

#include "TMemo.h"
#include "Unit1.h"

void TForm1::ClearScreen()
{
    Run.ClearScreen();
    ShowScreen();
}

void TForm1::AppendScreenLine(const QString &Line)
{
    Run.AppendScreenLine(Line);
    ShowScreen();
}

void TForm1::ReplaceLastScreenLine(const QString &Line)
{
    Run.ReplaceLastScreenLine(Line);
    ShowScreen();
}

void TForm1::ShowScreen()
{
    // The memo lays out its whole text anew at any change of its lines.
    mOut->Lines().SetText(Run.Screen);
}
