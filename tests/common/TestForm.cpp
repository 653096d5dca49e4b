#include "TestForm.h"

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
    const TButtonStates &on = state().Buttons;
    for (const bool enabled : {on.Start, on.Next, on.Stop, on.Auto, on.PauseAuto})
        flags += enabled ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void TestForm::Press(const QString &Command)
{
    const QList<std::pair<QString, TBitBtn *>> buttons{
        {QStringLiteral("Start"), bbStart}, {QStringLiteral("Next"), bbNext}, {QStringLiteral("Stop"), bbStop},
        {QStringLiteral("Auto"), bbAuto},   {QStringLiteral("Pause"), bbPauseAuto},
    };
    for (const auto &[caption, button] : buttons) {
        if (Command == caption) {
            button->click();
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
                      state().Timer1 ? QStringLiteral("Timer1 on") : QStringLiteral("Timer1 off"),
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
