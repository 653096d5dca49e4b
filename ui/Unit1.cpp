/*
 * Builds the window in a fixed order: controls, presenter keys, code rows, then screen-reader
 * names. The rows are made from the lines of Memo1, so the code view and the second tab show the
 * same program. FormCreate sets the run's first state only once those rows exist.
 */
#include "Unit1.h"

#include "Look.h"
#include "SysUtils.h"
#include "TAlignLayout.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"

TForm1::TForm1(QWidget *Parent)
    : TForm(Parent)
{
    // Must come first: the calls below use the buttons, panels and memo, which are null until now.
    LoadDescription();
    BindShortcuts();
    FormCreate(this);
    DescribeForScreenReaders();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject *)
{
    const TMemoLines &program = Memo1->Lines();
    const int count = program.Count();
    ACodeString.resize(count);
    for (int i = 0; i < count; ++i) {
        auto *row = new TLabel(CodePanel);
        row->setFont(Look::CodeRowFont());
        row->setObjectName(QStringLiteral("CodeRow%1").arg(i + 1));
        row->resize(CodePanel->contentsRect().width(), row->TextHeight());
        SetAlign(row, TAlign::Top);
        row->SetTransparent(false);
        row->SetColor(Look::CodeBackground);
        row->SetCaption(program[i]);
        ACodeString[i] = row;

        auto *number = new TLabel(NPanel);
        number->setFont(row->font());
        number->SetFontColor(Look::LineNumberText);
        number->setObjectName(QStringLiteral("LineNumber%1").arg(i + 1));
        number->resize(NPanel->contentsRect().width(), number->TextHeight());
        SetAlign(number, TAlign::Top);
        number->SetAlignment(Qt::AlignRight);
        number->SetTransparent(false);
        number->SetColor(Look::CodeBackground);
        number->SetCaption(IntToStr(i + 1));
    }
    Realign(this);

    InitRunState();
}
