// Screen readers: a Russian name for everything a user meets, the code view
// named after the line being executed, the memory cells read by their caption
// with their state as description. Every change the view operations make is
// announced as an event, and noted for the sentence that a screen reader
// says at the end of the step (ui/Announcements.cpp).

#include "CellTable.h"
#include "TAccessible.h"
#include "TAnnouncer.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "Unit1.h"

#include <QAccessible>
#include <algorithm>

void TForm1::DescribeForScreenReaders()
{
    mOut->setAccessibleName(QStringLiteral("Экран"));
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    for (const TCellInfo &cell : CellTable)
        (this->*cell.Panel)->setAccessibleName(QString::fromUtf8(cell.SpokenName));
    AnnounceLine(0);
    Announcer = new TAnnouncer(this);
    connect(mOut, &TMemo::LineAdded, this, [this](const QString &Line) { News.Screen.append(Line); });
    News = {};
}

void TForm1::AnnounceLine(int Line)
{
    News.Line = Line;
    if (const TLabel *row = CurrentRow(Line))
        CodePanel->setAccessibleName(QStringLiteral("Строка %1: %2").arg(Line).arg(row->Caption()));
    else
        CodePanel->setAccessibleName(QStringLiteral("Код программы"));
}

void TForm1::AnnounceCellValue(TPanel *Cell, const QString &Shown)
{
    NotifyCaptionChanged(Cell, Shown);
}

void TForm1::AnnounceCellState(TPanel *Cell, int State)
{
    // A cell marked twice in one step is told of once, as it ends up.
    auto marked = std::find_if(News.Cells.begin(), News.Cells.end(),
                               [Cell](const TStepNews::TCellMark &Mark) { return Mark.Cell == Cell; });
    if (State == CellIdle) {
        if (marked != News.Cells.end())
            News.Cells.erase(marked);
    } else if (marked != News.Cells.end()) {
        marked->State = State;
    } else {
        News.Cells.append({Cell, State});
    }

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
