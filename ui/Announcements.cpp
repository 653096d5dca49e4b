// What a screen reader says after each step: one sentence made of the step's
// news alone, whatever the order in which the step did its parts. The
// current line with its statement, each cell written with its new value,
// each cell read (cells in their order on the window), and each line added
// to the screen:
//   "Строка 10: a := n mod 10; Память A = 2, запись. Память N, чтение."
// Stop, and so the end of a run, says the screen's closing line.
//
// A screen reader queues these sentences and does not cut one short when the
// next key is pressed (the presenter keys are shortcuts, which it never
// hears), and a sentence takes seconds to say: five to eleven for a full one.
// So each sentence waits until the last one has had time to be spoken, and a
// newer one takes the place of one still waiting: whatever the pace of the
// keys or of the timer, what is heard is at most one sentence behind the
// run. In automatic mode, a step a second, the sentence is also brief (the
// line number, each cell written, each line added to the screen:
// "Строка 10. A = 2."), so that more of the steps are heard. Pause, back to
// stepping by hand, says the full sentence of the step where the run stands.

#include "CellTable.h"
#include "TAnnouncer.h"
#include "Unit1.h"

namespace {

// How long the sentences take to say: fitted to Orca 43 speaking through
// espeak-ng's Russian voice at their default rate and punctuation level,
// then made a tenth slower. A second for the word "notification" (a Russian
// one is long), then each letter, each digit (numbers are spoken as words)
// and each symbol other than a comma or a full stop (spoken by its name).
constexpr TSpeechPace RussianVoice{
    .Notification = 1200,
    .PerLetter = 120,
    .PerDigit = 400,
    .PerSymbol = 450,
};

// Each part a sentence of its own, as a screen reader pauses between them.
void AddPart(QStringList &Parts, const QString &Part)
{
    const QString part = Part.trimmed();
    if (part.isEmpty())
        return;
    static const QString Stops = QStringLiteral(".;:!?");
    Parts.append(Stops.contains(part.back()) ? part : part + QLatin1Char('.'));
}

} // namespace

void TForm1::CreateAnnouncer()
{
    Announcer = new TAnnouncer(this, RussianVoice);
}

QString TForm1::NewsText(const TRunState &Run, bool Brief)
{
    const TNews &news = Run.News;
    QStringList parts;
    if (CanBeCurrent(Run.Line)) {
        if (Brief)
            AddPart(parts, QStringLiteral("Строка %1").arg(Run.Line));
        else
            AddPart(parts, QStringLiteral("Строка %1: %2")
                               .arg(Run.Line)
                               .arg(QString::fromUtf8(Program[Run.Line - 1].Text).trimmed()));
    }
    for (const TCell cell : AllCells) {
        if (news.Cell(cell) != TCellMark::Written)
            continue;
        const TCellInfo &info = CellInfo(cell);
        const QString &value = Run.Cell(cell).Value;
        if (Brief)
            AddPart(parts, QStringLiteral("%1 = %2").arg(QString::fromUtf8(info.ShortName), value));
        else
            AddPart(parts, QStringLiteral("%1 = %2, запись").arg(QString::fromUtf8(info.SpokenName), value));
    }
    if (!Brief) {
        for (const TCell cell : AllCells) {
            if (news.Cell(cell) == TCellMark::Read)
                AddPart(parts, QStringLiteral("%1, чтение").arg(QString::fromUtf8(CellInfo(cell).SpokenName)));
        }
    }
    for (const QString &line : news.Printed)
        AddPart(parts, line);
    return parts.join(QLatin1Char(' '));
}

void TForm1::AnnounceStep()
{
    const QString text = NewsText(Run, isAuto());
    if (!text.isEmpty())
        Announcer->AnnounceWhenFree(text);
}

void TForm1::AnnounceRunStands()
{
    const QString text = NewsText(Run, false);
    if (!text.isEmpty())
        Announcer->Announce(text);
}
