#include "TestForm.h"

#include "ButtonTable.h"
#include "CellTable.h"

#include "TAnnouncer.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TTimer.h"

QList<int> TestForm::HighlightedLines() const
{
    return state().Line ? QList<int>{state().Line} : QList<int>{};
}

QList<int> TestForm::LoopLines() const
{
    QList<int> lines;
    if (!state().Loop)
        return lines;
    for (int line = 1; line <= static_cast<int>(std::size(Program)); ++line) {
        if (state().Loop->test(static_cast<size_t>(line)))
            lines << line;
    }
    return lines;
}

QString TestForm::Buttons() const
{
    QString flags;
    for (const TButtonInfo &button : ButtonTable)
        flags += state().Buttons.*button.Enabled ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void TestForm::Press(const QString &Command)
{
    for (const TButtonInfo &button : ButtonTable) {
        if (Command == QLatin1String(button.Caption)) {
            (this->*button.Button)->click();
            return;
        }
    }
    if (Command == QLatin1String("Tick"))
        Timer1Timer(Timer1);
    else
        QFAIL(qPrintable(QStringLiteral("unknown command ") + Command));
}

QString TestForm::LatestNews() const
{
    return announcer()->Held().isEmpty() ? announcer()->Text() : announcer()->Held();
}

QString TestForm::RunState() const
{
    const auto lines = [](const QList<int> &Lines) {
        QStringList numbers;
        for (int line : Lines)
            numbers << QString::number(line);
        return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(QLatin1Char(' '));
    };
    QStringList parts{QStringLiteral("buttons ") + Buttons(),
                      QStringLiteral("step %1").arg(static_cast<int>(nextStep())),
                      isAuto() ? QStringLiteral("automatic") : QStringLiteral("by hand"),
                      Timer1->Enabled() ? QStringLiteral("Timer1 on") : QStringLiteral("Timer1 off"),
                      QStringLiteral("highlighted ") + lines(HighlightedLines()),
                      QStringLiteral("loop ") + lines(LoopLines())};
    for (const TCell cell : AllCells) {
        const TCellMark mark = Mark(cell);
        const QString shown = mark == TCellMark::Read      ? QStringLiteral("read")
                              : mark == TCellMark::Idle    ? QStringLiteral("idle")
                              : mark == TCellMark::Written ? QStringLiteral("written")
                                                           : QStringLiteral("unknown");
        parts << (this->*CellInfo(cell).Panel)->objectName() + QLatin1Char(' ') + Value(cell) + QLatin1Char(' ') + shown;
    }
    return parts.join(QStringLiteral(", "));
}
