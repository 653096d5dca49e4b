// The step machine: each DoStep performs one statement of the traced program,
// the step NextStep names, on the line engine/TracedProgram.h gives it.

#include "InputQuery.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TracedProgram.h"
#include "Unit1.h"

#include <QScopedValueRollback>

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
    // Until the answer is in, the commands wait (RunCommand), even one that
    // arrives while the dialog is on its way out (a key pressed right after
    // Enter, which a browser hands over before the dialog's loop has
    // returned): a second step begun here would ask again and write its
    // answer twice.
    const QScopedValueRollback asking(Asking, true);
    QString typed;
    x_n = NoNumber;
    // NoNumber is negative too.
    while (x_n < 0) {
        // Once the application is asked to quit, the dialog can never be
        // answered again: give up the run and let the message loop end.
        if (Application && Application->Terminated())
            return false;
        if (InputQuery(InputCaption, Prompt, typed))
            x_n = StrToIntDef(typed, NoNumber);
    }
    SetCellValue(TCell::N, IntToStr(x_n), true);
    ReplaceLastScreenLine(Run.LastScreenLine() + typed);
    return true;
}

void TForm1::DoStep()
{
    using enum TStep;
    const TStep step = NextStep;
    const int line = LineOf(step);
    if (line == 0) {
        // End, the one step without a line: Stop is the end of every run,
        // and it tells screen readers itself. Any other value is no step.
        if (step == End)
            bbStopClick(nullptr);
        return;
    }
    Run.News = {};
    HighlightLine(line);
    switch (step) {
    case WritePrompt:
        ClearScreen();
        AppendScreenLine(Prompt);
        NextStep = ReadN;
        break;
    case ReadN:
        if (!ReadNumber())
            return;
        NextStep = ZeroN2;
        break;
    case ZeroN2:
        MarkCellIdle(TCell::N);
        x_n2 = 0;
        SetCellValue(TCell::N2, QStringLiteral("0"), true);
        NextStep = LoopTest;
        break;
    case LoopTest:
        MarkLoopLines(LoopLineSet());
        MarkCellIdle(TCell::N2);
        MarkCellRead(TCell::N);
        NextStep = x_n > 0 ? TakeDigit : WriteResult;
        break;
    case TakeDigit:
        x_a = x_n % 10;
        SetCellValue(TCell::A, IntToStr(x_a), true);
        MarkCellRead(TCell::N);
        NextStep = AppendDigit;
        break;
    case AppendDigit:
        x_n2 = WrapMulAdd(x_n2, 10, x_a);
        SetCellValue(TCell::N2, IntToStr(x_n2), true);
        MarkCellRead(TCell::A);
        MarkCellIdle(TCell::N);
        NextStep = DropDigit;
        break;
    case DropDigit:
        x_n = x_n / 10;
        SetCellValue(TCell::N, IntToStr(x_n), true);
        MarkCellIdle(TCell::N2);
        MarkCellIdle(TCell::A);
        NextStep = LoopTest;
        break;
    case WriteResult:
        MarkLoopLines({});
        MarkCellIdle(TCell::N);
        MarkCellRead(TCell::N2);
        AppendScreenLine(Format(ResultPattern, x_n2));
        NextStep = End;
        break;
    case End:
        return;
    }
    AnnounceStep();
    if (Auto)
        SetTimer1Enabled(true);
}
