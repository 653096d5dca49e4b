// The screen mOut, which plays the traced program's console: its lines as
// the step machine and Stop use them.

#include "TMemo.h"
#include "Unit1.h"

void TForm1::ClearScreen()
{
    mOut->Lines().Clear();
}

void TForm1::AppendScreenLine(const QString &Line)
{
    mOut->Lines().Add(Line);
}

QString TForm1::LastScreenLine() const
{
    const TMemoLines &screen = mOut->Lines();
    return screen.Count() == 0 ? QString() : screen[screen.Count() - 1];
}

void TForm1::ReplaceLastScreenLine(const QString &Line)
{
    TMemoLines &screen = mOut->Lines();
    if (screen.Count() == 0)
        screen.Add(Line);
    else
        screen.Put(screen.Count() - 1, Line);
}
