// The window description: every control that exists from the start, parent
// before child, in the order of the page, one row each: control, kind,
// parent, place and size, docking, and below it the settings. Sizes are
// pixels at 96 dpi relative to the parent's client area; the colours and
// fonts are named in Look.h. Rows assign the form's typed fields directly,
// so a misspelt control or a wrong kind does not compile.

#include "Bitmaps.h"
#include "Look.h"
#include "TAlignLayout.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TTimer.h"
#include "Unit1.h"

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
    Cell->SetCaption(QStringLiteral("?!"));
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
    SetClientSize(854, 541);
    SetCaption(QStringLiteral("Циклы с условием. Перестановка цифр в числе в обратном порядке."));
    setFont(Look::WindowFont());

    // Control      = Kind                (Parent,       Name,           {left, top, w,  h},   docking, margins)
    //                 settings
    PageControl1 = Place<TPageControl>(this,         "PageControl1", {  0,   0, 854, 541}, TAlign::Client);

    Демонстрация = Sheet(PageControl1, "Демонстрация", QStringLiteral("Демонстрация"));
    Panel7       = Place<TPanel>      (Демонстрация, "Panel7",       {  0,   0, 846,  27}, TAlign::Top);
    Label4       = Place<TLabel>      (Panel7,       "Label4",       {  1,   1, 844,  25}, TAlign::Client);
                   TopCentred(Label4, QStringLiteral("Задание: переставить цифры в числе в обратном порядке."));
    Panel8       = Place<TPanel>      (Демонстрация, "Panel8",       {  0,  27, 433, 444}, TAlign::Left);
    NPanel       = Place<TPanel>      (Panel8,       "NPanel",       {  1,   1,  30, 442}, TAlign::Left);
                   NoBevelOwnBackground(NPanel, Look::CodeBackground);
    Panel1       = Place<TPanel>      (Panel8,       "Panel1",       { 31,   1,  15, 442}, TAlign::Left);
                   NoBevelOwnBackground(Panel1, Look::CodeBackground);
    CodePanel    = Place<TPanel>      (Panel8,       "CodePanel",    { 46,   1, 386, 442}, TAlign::Client);
                   NoBevelOwnBackground(CodePanel, Look::CodeBackground);
    Panel2       = Place<TPanel>      (Демонстрация, "Panel2",       {433,  27, 413, 444}, TAlign::Client);
                   OwnBackground(Panel2);
    Label3       = Place<TLabel>      (Panel2,       "Label3",       {  4,   2, 407,  23}, TAlign::Top, {3, 1, 1, 1});
                   DrawnDisabled(Label3, QStringLiteral("Память:"), Look::HeadingFont());
    Label2       = Place<TLabel>      (Panel2,       "Label2",       { 11,  37,  28,  29});
                   DrawnDisabled(Label2, QStringLiteral("N:"), Look::CellNameFont());
    Label1       = Place<TLabel>      (Panel2,       "Label1",       {145,  37,  25,  29});
                   DrawnDisabled(Label1, QStringLiteral("A:"), Look::CellNameFont());
    Label5       = Place<TLabel>      (Panel2,       "Label5",       {279,  37,  43,  29});
                   DrawnDisabled(Label5, QStringLiteral("N2:"), Look::CellNameFont());
    z_n          = Place<TPanel>      (Panel2,       "z_n",          {  6,  71, 134,  81});
                   MemoryCell(z_n);
    z_a          = Place<TPanel>      (Panel2,       "z_a",          {140,  71, 134,  81});
                   MemoryCell(z_a);
    z_n2         = Place<TPanel>      (Panel2,       "z_n2",         {274,  71, 134,  81});
                   MemoryCell(z_n2);
    Panel5       = Place<TPanel>      (Panel2,       "Panel5",       {  1, 177, 411, 266}, TAlign::Bottom);
                   NoBevel(Panel5);
    Label8       = Place<TLabel>      (Panel5,       "Label8",       {  3,   1, 407,  23}, TAlign::Top, {3, 1, 1, 1});
                   DrawnDisabled(Label8, QStringLiteral("Экран:"), Look::HeadingFont());
    mOut         = Place<TMemo>       (Panel5,       "mOut",         {  0,  25, 411, 241}, TAlign::Client);
                   Screen(mOut);
    Panel6       = Place<TPanel>      (Демонстрация, "Panel6",       {  0, 471, 846,  42}, TAlign::Bottom);
    bbStart      = Place<TBitBtn>     (Panel6,       "bbStart",      {  0,   1,  81,  40});
                   WithGlyph(bbStart, QStringLiteral("Start"), "start");
    bbNext       = Place<TBitBtn>     (Panel6,       "bbNext",       { 81,   1,  75,  40});
                   WithGlyph(bbNext, QStringLiteral("Next"), "next");
    bbStop       = Place<TBitBtn>     (Panel6,       "bbStop",       {156,   1,  75,  40});
                   WithGlyph(bbStop, QStringLiteral("Stop"), "stop");
    bbAuto       = Place<TBitBtn>     (Panel6,       "bbAuto",       {249,   1,  81,  40});
                   WithGlyph(bbAuto, QStringLiteral("Auto"), "auto");
    bbPauseAuto  = Place<TBitBtn>     (Panel6,       "bbPauseAuto",  {330,   1,  81,  40});
                   WithGlyph(bbPauseAuto, QStringLiteral("Pause"), "pause");

    TabSheet2    = Sheet(PageControl1, "TabSheet2", QStringLiteral("Скопировать текст программы"));
    Memo1        = Place<TMemo>       (TabSheet2,    "Memo1",        {  0,   0, 846, 513}, TAlign::Client);
                   ProgramText(Memo1);

    PageControl1->SetActivePage(Демонстрация);

    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(bbStart, &TBitBtn::OnClick, this, &TForm1::bbStartClick);
    connect(bbNext, &TBitBtn::OnClick, this, &TForm1::bbNextClick);
    connect(bbStop, &TBitBtn::OnClick, this, &TForm1::bbStopClick);
    connect(bbAuto, &TBitBtn::OnClick, this, &TForm1::bbAutoClick);
    connect(bbPauseAuto, &TBitBtn::OnClick, this, &TForm1::bbPauseAutoClick);
    connect(Timer1, &TTimer::OnTimer, this, &TForm1::Timer1Timer);

    // The tabs, not the page control: ordering the page control would order
    // every control on its pages after it.
    setTabOrder(PageControl1->Tabs(), mOut);
    setTabOrder(mOut, bbStart);
    setTabOrder(bbStart, bbNext);
    setTabOrder(bbNext, bbStop);
    setTabOrder(bbStop, bbAuto);
    setTabOrder(bbAuto, bbPauseAuto);
    setTabOrder(bbPauseAuto, Memo1);
    // The window opens with the tabs focused, so no caret blinks in a memo.
    PageControl1->setFocus();
}
