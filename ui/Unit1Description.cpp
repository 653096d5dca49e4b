// The window description: every control that exists from the start, parent
// before child, in the order of the page, one row each: control, kind,
// parent, place and size, docking, and below it the settings. Sizes are
// pixels at 96 dpi relative to the parent's client area; the colours and
// fonts are named in Look.h. Rows assign the form's typed fields directly,
// so a misspelt control or a wrong kind does not compile.

#include "Bitmaps.h"
#include "ButtonTable.h"
#include "CellTable.h"
#include "Look.h"
#include "TAlignLayout.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TTimer.h"
#include "Unit1.h"
#include "Window.h"

#include <QPixmap>

namespace {

template <typename Control>
Control *Place(QWidget *Parent, const char *Name, QRect Rect, TAlign Align = TAlign::None, QMargins Margins = {})
{
    auto *control = new Control(Parent);
    control->setObjectName(QString::fromUtf8(Name));
    control->setGeometry(Rect);
    SetAlign(control, Align, Margins);
    return control;
}

TTabSheet *Sheet(TPageControl *Pages, const char *Name, const QString &Caption)
{
    auto *sheet = new TTabSheet(Pages);
    sheet->setObjectName(QString::fromUtf8(Name));
    Pages->AddSheet(sheet, Caption);
    return sheet;
}

// The settings, in the words of the window's design.

void TopCentred(TLabel *Label, const QString &Caption)
{
    Label->SetCaption(Caption);
    Label->SetAlignment(Qt::AlignHCenter);
}

void NoBevel(TPanel *Panel)
{
    Panel->SetBevelOuter(TBevelCut::None);
}

// Without it a panel paints no fill and its parent shows through.
void OwnBackground(TPanel *Panel, const QColor &Color = {})
{
    Panel->SetParentBackground(false);
    if (Color.isValid())
        Panel->SetColor(Color);
}

void NoBevelOwnBackground(TPanel *Panel, const QColor &Color)
{
    NoBevel(Panel);
    OwnBackground(Panel, Color);
}

// Only the face, size and weight of a disabled label's font show.
void DrawnDisabled(TLabel *Label, const QString &Caption, const QFont &Font)
{
    Label->SetCaption(Caption);
    Label->setFont(Font);
    Label->setEnabled(false);
}

void MemoryCell(TPanel *Cell)
{
    Cell->SetClientEdge(true);
    Cell->SetBorderWidth(1);
    Cell->SetParentBackground(false);
    Cell->SetColor(Look::CellIdleBackground(*Cell));
    Cell->SetCaption(UnknownValue);
    Cell->setFont(Look::CellFont());
    Cell->SetFontColor(Look::CellText);
    // Ten digits and a sign do not fit at 40 px; cut off they would show a
    // different number.
    Cell->SetShrinkCaptionToFit(true);
}

void Screen(TMemo *Memo)
{
    Memo->setReadOnly(true);
    Memo->SetScrollBars(TScrollStyle::Vertical);
    Memo->SetWordWrap(true);
    Memo->SetColor(Look::ScreenBackground);
    Memo->setFont(Look::ScreenFont());
}

void ProgramText(TMemo *Memo)
{
    Memo->setReadOnly(true);
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo->SetScrollBars(TScrollStyle::Both);
    Memo->SetWordWrap(false);
    Memo->setFont(Look::ProgramTextFont());
    Memo->Lines().SetText(TracedProgram());
}

void WithGlyph(TBitBtn *Button, const QString &Caption, const char *Glyph)
{
    Button->SetCaption(Caption);
    // QPixmap never picks the @2x file by itself; name both.
    const QString name = QStringLiteral(":/glyphs/%1").arg(QLatin1String(Glyph));
    Button->SetGlyph(QPixmap::fromImage(LoadBitmap(name + QStringLiteral(".bmp"))),
                     QPixmap::fromImage(LoadBitmap(name + QStringLiteral("@2x.bmp"))));
}

} // namespace

void TForm1::LoadDescription()
{
    setObjectName(QStringLiteral("Form1"));
    SetClientSize(WindowWidth, WindowHeight);
    SetCaption(QString::fromUtf8(WindowCaption));
    setFont(Look::WindowFont());

    // Control      = Kind               (Parent,        Name,           {left, top, w,  h},   docking, margins)
    //                settings
    PageControl1  = Place<TPageControl>(this,          "PageControl1", {  0,   0, 854, 541}, TAlign::Client);

    Демонстрация  = Sheet(PageControl1, "Демонстрация", QStringLiteral("Демонстрация"));
    TaskPanel     = Place<TPanel>      (Демонстрация,  "Panel7",       {  0,   0, 846,  27}, TAlign::Top);
    TaskLabel     = Place<TLabel>      (TaskPanel,     "Label4",       {  1,   1, 844,  25}, TAlign::Client);
                    TopCentred(TaskLabel, QStringLiteral("Задание: переставить цифры в числе в обратном порядке."));
    CodeColumns   = Place<TPanel>      (Демонстрация,  "Panel8",       {  0,  27, 433, 444}, TAlign::Left);
    NPanel        = Place<TPanel>      (CodeColumns,   "NPanel",       {  1,   1,  30, 442}, TAlign::Left);
                    NoBevelOwnBackground(NPanel, Look::CodeBackground);
    CodeGap       = Place<TPanel>      (CodeColumns,   "Panel1",       { 31,   1,  15, 442}, TAlign::Left);
                    NoBevelOwnBackground(CodeGap, Look::CodeBackground);
    CodePanel     = Place<TPanel>      (CodeColumns,   "CodePanel",    { 46,   1, 386, 442}, TAlign::Client);
                    NoBevelOwnBackground(CodePanel, Look::CodeBackground);
    MemoryPanel   = Place<TPanel>      (Демонстрация,  "Panel2",       {433,  27, 413, 444}, TAlign::Client);
                    OwnBackground(MemoryPanel);
    MemoryHeading = Place<TLabel>      (MemoryPanel,   "Label3",       {  4,   2, 407,  23}, TAlign::Top, {3, 1, 1, 1});
                    DrawnDisabled(MemoryHeading, QStringLiteral("Память:"), Look::HeadingFont());
    NLabel        = Place<TLabel>      (MemoryPanel,   "Label2",       { 11,  37,  28,  29});
                    DrawnDisabled(NLabel, CellCaption(TCell::N), Look::CellNameFont());
    ALabel        = Place<TLabel>      (MemoryPanel,   "Label1",       {145,  37,  25,  29});
                    DrawnDisabled(ALabel, CellCaption(TCell::A), Look::CellNameFont());
    N2Label       = Place<TLabel>      (MemoryPanel,   "Label5",       {279,  37,  43,  29});
                    DrawnDisabled(N2Label, CellCaption(TCell::N2), Look::CellNameFont());
    z_n           = Place<TPanel>      (MemoryPanel,   "z_n",          {  6,  71, 134,  81});
                    MemoryCell(z_n);
    z_a           = Place<TPanel>      (MemoryPanel,   "z_a",          {140,  71, 134,  81});
                    MemoryCell(z_a);
    z_n2          = Place<TPanel>      (MemoryPanel,   "z_n2",         {274,  71, 134,  81});
                    MemoryCell(z_n2);
    ScreenPanel   = Place<TPanel>      (MemoryPanel,   "Panel5",       {  1, 177, 411, 266}, TAlign::Bottom);
                    NoBevel(ScreenPanel);
    ScreenHeading = Place<TLabel>      (ScreenPanel,   "Label8",       {  3,   1, 407,  23}, TAlign::Top, {3, 1, 1, 1});
                    DrawnDisabled(ScreenHeading, QStringLiteral("Экран:"), Look::HeadingFont());
    mOut          = Place<TMemo>       (ScreenPanel,   "mOut",         {  0,  25, 411, 241}, TAlign::Client);
                    Screen(mOut);
    ButtonBar     = Place<TPanel>      (Демонстрация,  "Panel6",       {  0, 471, 846,  42}, TAlign::Bottom);
    for (const TButtonInfo &button : ButtonTable) { // bbStart ... bbPauseAuto
        this->*button.Button = Place<TBitBtn>(ButtonBar, button.Name, button.Place);
        WithGlyph(this->*button.Button, QString::fromUtf8(button.Caption), button.Glyph);
    }

    TabSheet2     = Sheet(PageControl1, "TabSheet2", QStringLiteral("Скопировать текст программы"));
    Memo1         = Place<TMemo>       (TabSheet2,     "Memo1",        {  0,   0, 846, 513}, TAlign::Client);
                    ProgramText(Memo1);

    PageControl1->SetActivePage(Демонстрация);

    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    for (const TButtonInfo &button : ButtonTable) {
        connect(this->*button.Button, &TBitBtn::OnClick, this,
                [this, handler = button.OnClick](QObject *Sender) { RunCommand(handler, Sender); });
    }
    connect(Timer1, &TTimer::OnTimer, this, &TForm1::Timer1Timer);

    // The tabs, not the page control: ordering the page control would order
    // every control on its pages after it.
    setTabOrder(PageControl1->Tabs(), mOut);
    QWidget *previous = mOut;
    for (const TButtonInfo &button : ButtonTable) {
        setTabOrder(previous, this->*button.Button);
        previous = this->*button.Button;
    }
    setTabOrder(previous, Memo1);
    // The window opens with the tabs focused, so no caret blinks in a memo.
    PageControl1->setFocus();
}
