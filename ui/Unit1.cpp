#include "Unit1.h"

#include "Look.h"
#include "SysUtils.h"
#include "TAlignLayout.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"

TLineSet LineRange(int First, int Last)
{
    TLineSet lines;
    for (int line = qMax(First, 0); line <= Last && line < static_cast<int>(lines.size()); ++line)
        lines.set(static_cast<size_t>(line));
    return lines;
}

QStringList TracedProgram()
{
    return {
        QStringLiteral("program lab;"),
        QStringLiteral("var "),
        QStringLiteral("  a, n, n2: integer;"),
        QStringLiteral("begin"),
        QStringLiteral("  write('Введите N: ');"),
        QStringLiteral("  readln(n);"),
        QStringLiteral("  n2 := 0;"),
        QStringLiteral("  while n>0 do"),
        QStringLiteral("  begin"),
        QStringLiteral("    a := n mod 10;"),
        QStringLiteral("    n2 := n2 * 10 + a;"),
        QStringLiteral("    n := n div 10;"),
        QStringLiteral("  end;"),
        QStringLiteral("  writeln('Новое число = ', n2);"),
        QStringLiteral("end."),
    };
}

TForm1::TForm1(QWidget *Parent)
    : TForm(Parent)
{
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
