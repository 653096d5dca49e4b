// Screen readers: a Russian name for everything a user meets, the code view
// named after the line being executed, the memory cells read by their caption
// with their state as description. Every change the view operations make is
// announced, so a screen reader can follow a run step by step.

#include "TAccessible.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "Unit1.h"

#include <QAccessible>

void TForm1::DescribeForScreenReaders()
{
    mOut->setAccessibleName(QStringLiteral("Экран"));
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    z_n->setAccessibleName(QStringLiteral("Память N"));
    z_a->setAccessibleName(QStringLiteral("Память A"));
    z_n2->setAccessibleName(QStringLiteral("Память N2"));
    AnnounceLine(0);
}

void TForm1::AnnounceLine(int Line)
{
    // The same rule as the highlight: the last line is never current.
    if (Line > 0 && Line < ACodeString.size())
        CodePanel->setAccessibleName(QStringLiteral("Строка %1: %2").arg(Line).arg(ACodeString[Line - 1]->Caption()));
    else
        CodePanel->setAccessibleName(QStringLiteral("Код программы"));
}

void TForm1::AnnounceCellValue(TPanel *Cell, const QString &Shown)
{
    NotifyCaptionChanged(Cell, Shown);
}

void TForm1::AnnounceCellState(TPanel *Cell, int State)
{
    switch (State) {
    case CellRead:
        Cell->setAccessibleDescription(QStringLiteral("чтение"));
        break;
    case CellWritten:
        Cell->setAccessibleDescription(QStringLiteral("запись"));
        break;
    default:
        Cell->setAccessibleDescription(QString());
        break;
    }
}
