// What a screen reader says after each step: one sentence made of what the
// step did, in the order it did it. The current line with its statement,
// each cell written with its new value, each cell read, and each line added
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
#include "TLabel.h"
#include "TPanel.h"
#include "Unit1.h"

#include <utility>

namespace {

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

QString TForm1::NewsText(const TStepNews &Step, bool Brief) const
{
    QStringList parts;
    if (const TLabel *row = CurrentRow(Step.Line)) {
        if (Brief)
            AddPart(parts, QStringLiteral("Строка %1").arg(Step.Line));
        else
            AddPart(parts, QStringLiteral("Строка %1: %2").arg(Step.Line).arg(row->Caption().trimmed()));
    }
    for (const TStepNews::TCellMark &mark : Step.Cells) {
        if (Brief) {
            const TCellInfo *cell = CellInfo(*this, mark.Cell);
            const QString name = cell ? QString::fromUtf8(cell->ShortName) : QString();
            if (mark.State == CellWritten)
                AddPart(parts, QStringLiteral("%1 = %2").arg(name, mark.Cell->Caption()));
        } else if (mark.State == CellWritten) {
            AddPart(parts, QStringLiteral("%1 = %2, запись").arg(mark.Cell->accessibleName(), mark.Cell->Caption()));
        } else {
            AddPart(parts, QStringLiteral("%1, чтение").arg(mark.Cell->accessibleName()));
        }
    }
    for (const QString &line : Step.Screen)
        AddPart(parts, line);
    return parts.join(QLatin1Char(' '));
}

void TForm1::AnnounceStep()
{
    const TStepNews step = std::exchange(News, {});
    const QString text = NewsText(step, isAuto());
    if (text.isEmpty())
        return;
    LastNews = step;
    Announcer->AnnounceWhenFree(text);
}

void TForm1::AnnounceRunStands()
{
    const QString text = NewsText(LastNews, false);
    if (!text.isEmpty())
        Announcer->Announce(text);
}
