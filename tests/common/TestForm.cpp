#include "TestForm.h"

#include "TAnnouncer.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TTimer.h"

QList<int> TestForm::HighlightedLines() const
{
    QList<int> lines;
    for (qsizetype i = 0; i < codeRows().size(); ++i) {
        if (codeRows()[i]->Color() == QColor(0xFF, 0xFF, 0x00))
            lines << static_cast<int>(i + 1);
    }
    return lines;
}

QList<int> TestForm::LoopLines() const
{
    QList<int> lines;
    for (qsizetype i = 0; i < codeRows().size(); ++i) {
        if (codeRows()[i]->FontColor() == QColor(0x00, 0x00, 0xFF))
            lines << static_cast<int>(i + 1);
    }
    return lines;
}

int TestForm::CellState(const TPanel *Cell) const
{
    const QColor color = Cell->Color();
    if (color == QColor(0xFF, 0xC2, 0x80))
        return CellRead;
    if (color == Cell->palette().color(QPalette::ToolTipBase))
        return CellIdle;
    if (color == QColor(0xFF, 0xFF, 0x00))
        return CellWritten;
    return 2;
}

QString TestForm::CellText(const TPanel *Cell) const
{
    return Cell->Caption();
}

QStringList TestForm::ScreenLines() const
{
    return mOut->Lines().Strings();
}

QString TestForm::Buttons() const
{
    QString flags;
    for (const TBitBtn *button : {bbStart, bbNext, bbStop, bbAuto, bbPauseAuto})
        flags += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void TestForm::Press(const QString &Command)
{
    if (Command == QLatin1String("Start"))
        bbStartClick(bbStart);
    else if (Command == QLatin1String("Next"))
        bbNextClick(bbNext);
    else if (Command == QLatin1String("Stop"))
        bbStopClick(bbStop);
    else if (Command == QLatin1String("Auto"))
        bbAutoClick(bbAuto);
    else if (Command == QLatin1String("Pause"))
        bbPauseAutoClick(bbPauseAuto);
    else if (Command == QLatin1String("Tick"))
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
                      QStringLiteral("step %1").arg(nextStep()),
                      isAuto() ? QStringLiteral("automatic") : QStringLiteral("by hand"),
                      Timer1->Enabled() ? QStringLiteral("Timer1 on") : QStringLiteral("Timer1 off"),
                      QStringLiteral("highlighted ") + lines(HighlightedLines()),
                      QStringLiteral("loop ") + lines(LoopLines())};
    for (const TPanel *cell : {z_n, z_a, z_n2}) {
        const int state = CellState(cell);
        const QString shown = state == CellRead      ? QStringLiteral("read")
                              : state == CellIdle    ? QStringLiteral("idle")
                              : state == CellWritten ? QStringLiteral("written")
                                                     : QStringLiteral("unknown");
        parts << cell->objectName() + QLatin1Char(' ') + CellText(cell) + QLatin1Char(' ') + shown;
    }
    return parts.join(QStringLiteral(", "));
}
