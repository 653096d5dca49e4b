// Screen readers: a Russian name for everything a user meets, the code view
// named after the line being executed, the memory cells read by their caption
// with their mark as description. Each change to the run is kept up here as
// it is shown; what a screen reader says at the end of a step is made from
// the step's news (ui/Announcements.cpp).

#include "CellTable.h"
#include "TAccessible.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "Unit1.h"

void TForm1::DescribeForScreenReaders()
{
    mOut->setAccessibleName(QStringLiteral("Экран"));
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    for (const TCellInfo &cell : CellTable)
        (this->*cell.Panel)->setAccessibleName(QString::fromUtf8(cell.SpokenName));
    NameCodeView();
    CreateAnnouncer();
}

void TForm1::NameCodeView()
{
    if (const TLabel *row = CurrentRow(Run.Line))
        CodePanel->setAccessibleName(QStringLiteral("Строка %1: %2").arg(Run.Line).arg(row->Caption()));
    else
        CodePanel->setAccessibleName(QStringLiteral("Код программы"));
}

void TForm1::NotifyCellValueChanged(TCell Cell, const QString &Shown)
{
    NotifyCaptionChanged(CellPanel(Cell), Shown);
}

void TForm1::DescribeCellMark(TCell Cell)
{
    switch (Run.Cell(Cell).Mark) {
    case TCellMark::Read:
        CellPanel(Cell)->setAccessibleDescription(QStringLiteral("чтение"));
        break;
    case TCellMark::Written:
        CellPanel(Cell)->setAccessibleDescription(QStringLiteral("запись"));
        break;
    case TCellMark::Idle:
        CellPanel(Cell)->setAccessibleDescription(QString());
        break;
    }
}
