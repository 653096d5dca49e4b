// The screen mOut, which plays the traced program's console: its lines as
// the step machine and Stop use them.

#include "TMemo.h"
#include "Unit1.h"

void TForm1::ClearScreen()
{
    Run.ClearScreen();
    mOut->Lines().Clear();
}

void TForm1::AppendScreenLine(const QString &Line)
{
    Run.AppendScreenLine(Line);
    mOut->Lines().Add(Run.Screen.last());
}

QString TForm1::LastScreenLine() const
{
    return Run.Screen.isEmpty() ? QString() : Run.Screen.last();
}

void TForm1::ReplaceLastScreenLine(const QString &Line)
{
    Run.ReplaceLastScreenLine(Line);
    TMemoLines &screen = mOut->Lines();
    if (screen.Count() < Run.Screen.size())
        screen.Add(Run.Screen.last());
    else
        screen.Put(screen.Count() - 1, Run.Screen.last());
}
