// The step machine: each DoStep performs one statement of the traced program
//
//   1 program lab;            6   readln(n);         11     n2 := n2 * 10 + a;
//   2 var                     7   n2 := 0;           12     n := n div 10;
//   3   a, n, n2: integer;    8   while n>0 do       13   end;
//   4 begin                   9   begin              14   writeln('Новое число = ', n2);
//   5   write('Введите N: '); 10    a := n mod 10;   15 end.
//
// Step numbers are labels, not positions: 0, 1, 2 run lines 5 to 7; 30 is the
// loop test; 10, 15, 20 the loop body; 40 the result; 70 ends the run.

#include "InputQuery.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "Unit1.h"

namespace {

const QString Prompt = QStringLiteral("Введите N: ");
const QString InputCaption = QStringLiteral("Ввод целого числа");
const QString ResultPattern = QStringLiteral("Новое число = %d");

// Marks that no valid number has been read yet.
constexpr int32_t NoNumber = -32001;

// The traced program's integer arithmetic wraps in 32 bits; compute it in
// unsigned arithmetic so that C++ never sees a signed overflow.
int32_t WrapMulAdd(int32_t Value, int32_t Factor, int32_t Addend)
{
    const auto result = static_cast<uint32_t>(Value) * static_cast<uint32_t>(Factor) + static_cast<uint32_t>(Addend);
    return static_cast<int32_t>(result);
}

} // namespace

bool TForm1::ReadNumber()
{
    QString typed;
    x_n = NoNumber;
    while (x_n == NoNumber || x_n < 0) {
        // Once the application is asked to quit, the dialog can never be
        // answered again: give up the run and let the message loop end.
        if (Application && Application->Terminated())
            return false;
        if (InputQuery(InputCaption, Prompt, typed))
            x_n = StrToIntDef(typed, NoNumber);
    }
    SetCellValue(z_n, IntToStr(x_n), true);
    ReplaceLastScreenLine(LastScreenLine() + typed);
    return true;
}

void TForm1::DoStep()
{
    switch (NextStep) {
    case 0:
        HighlightLine(5);
        ClearScreen();
        AppendScreenLine(Prompt);
        NextStep = 1;
        break;
    case 1:
        HighlightLine(6);
        if (!ReadNumber())
            return;
        NextStep = 2;
        break;
    case 2:
        HighlightLine(7);
        MarkCellIdle(z_n);
        x_n2 = 0;
        SetCellValue(z_n2, QStringLiteral("0"), true);
        NextStep = 30;
        break;
    case 30:
        HighlightLine(8);
        MarkLoopLines(LineRange(8, 13));
        MarkCellIdle(z_n2);
        MarkCellRead(z_n);
        NextStep = x_n > 0 ? 10 : 40;
        break;
    case 10:
        HighlightLine(10);
        x_a = x_n % 10;
        SetCellValue(z_a, IntToStr(x_a), true);
        MarkCellRead(z_n);
        NextStep = 15;
        break;
    case 15:
        HighlightLine(11);
        x_n2 = WrapMulAdd(x_n2, 10, x_a);
        SetCellValue(z_n2, IntToStr(x_n2), true);
        MarkCellRead(z_a);
        MarkCellIdle(z_n);
        NextStep = 20;
        break;
    case 20:
        HighlightLine(12);
        x_n = x_n / 10;
        SetCellValue(z_n, IntToStr(x_n), true);
        MarkCellIdle(z_n2);
        MarkCellIdle(z_a);
        NextStep = 30;
        break;
    case 40:
        HighlightLine(14);
        MarkLoopLines({});
        MarkCellIdle(z_n);
        MarkCellRead(z_n2);
        AppendScreenLine(Format(ResultPattern, x_n2));
        NextStep = 70;
        break;
    case 70:
        // Stop is the end of every run; it tells screen readers itself.
        bbStopClick(nullptr);
        return;
    default:
        return;
    }
    AnnounceStep();
    if (Auto)
        SetTimer1Enabled(true);
}
