// The one window of the demonstration and everything it does.
//
// Map of the class, one concern per file:
//   ui/Unit1.cpp            construction, FormCreate (code rows, first state)
//   ui/Unit1Description.cpp the fixed window description: every control, its
//                           parent, place, docking, texts and settings
//   ui/Look.h               every colour and font of the window, named once
//   ui/CodeView.cpp         HighlightLine, MarkLoopLines, CurrentRow
//   ui/Cells.cpp            SetCellState and friends, SetCellValue
//   ui/Screen.cpp           the screen mOut: ClearScreen, AppendScreenLine,
//                           LastScreenLine, ReplaceLastScreenLine
//   ui/Buttons.cpp          SetButtons (a row of the button-state table),
//                           arming and disarming Timer1
//   engine/StepMachine.cpp  DoStep: the step table, one statement of the
//                           traced program a call; the input protocol
//   engine/RunControl.cpp   the button-state table, the five button handlers,
//                           the timer tick, Stop (the end of every run)
//   ui/Shortcuts.cpp        presenter keys: each a click on its button
//   ui/Accessibility.cpp    what screen readers read and when they hear of it
//   ui/Announcements.cpp    what a screen reader says after each step
// engine/ uses the window only through the operations declared here; it
// includes no control's header.
//
// How a click becomes pixels: a button's OnClick (or Timer1's tick) calls a
// run-control handler, which applies a row of the button-state table and
// calls DoStep; DoStep performs the row of the step table named by NextStep,
// calling the view operations (code rows, memory cells, the screen), and
// names the next step. In automatic mode each step arms Timer1 for the one
// after it. Step 70 ends the run by performing Stop. At the end of each step
// (and of Stop) AnnounceStep tells screen readers what the step did, as the
// view operations noted it.
#pragma once

#include "TForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <bitset>
#include <cstdint>

class TAnnouncer;
class TBitBtn;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TTabSheet;
class TTimer;

// A set of line numbers from 0 to 255.
using TLineSet = std::bitset<256>;
TLineSet LineRange(int First, int Last);

// Cell states and their codes.
enum : int { CellRead = -1, CellIdle = 0, CellWritten = 1 };

// A row of the button-state table: Start, Next, Stop, Auto and Pause, each
// switched on, switched off, or left as it is.
enum class TButtonState : char { Off, On, Kept };
struct TButtonRow
{
    TButtonState Start, Next, Stop, Auto, PauseAuto;
};

// What one step did, as the view operations noted it: the current line
// (0 for none), each cell marked read or written, in the order of marking,
// and the lines added to the screen.
struct TStepNews
{
    struct TCellMark
    {
        TPanel *Cell;
        int State;
    };
    int Line = 0;
    QList<TCellMark> Cells;
    QStringList Screen;
};

class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *Parent = nullptr);
    ~TForm1() override;

    // Controls of the window description.
    TPageControl *PageControl1 = nullptr;
    TTabSheet *Демонстрация = nullptr;
    TPanel *Panel7 = nullptr;
    TLabel *Label4 = nullptr;
    TPanel *Panel8 = nullptr;
    TPanel *NPanel = nullptr;
    TPanel *Panel1 = nullptr;
    TPanel *CodePanel = nullptr;
    TPanel *Panel2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label5 = nullptr;
    TPanel *z_n = nullptr;
    TPanel *z_a = nullptr;
    TPanel *z_n2 = nullptr;
    TPanel *Panel5 = nullptr;
    TLabel *Label8 = nullptr;
    TMemo *mOut = nullptr;
    TPanel *Panel6 = nullptr;
    TBitBtn *bbStart = nullptr;
    TBitBtn *bbNext = nullptr;
    TBitBtn *bbStop = nullptr;
    TBitBtn *bbAuto = nullptr;
    TBitBtn *bbPauseAuto = nullptr;
    TTabSheet *TabSheet2 = nullptr;
    TMemo *Memo1 = nullptr;
    TTimer *Timer1 = nullptr;

    // Event handlers bound by the window description.
    void FormCreate(QObject *Sender);
    void bbStartClick(QObject *Sender);
    void bbNextClick(QObject *Sender);
    void bbStopClick(QObject *Sender);
    void bbAutoClick(QObject *Sender);
    void bbPauseAutoClick(QObject *Sender);
    void Timer1Timer(QObject *Sender);

    // The traced program's variables.
    int32_t x_a = 0;
    int32_t x_n = 0;
    int32_t x_n2 = 0;

protected:
    void DoStep();

    void HighlightLine(int Line);
    void MarkLoopLines(TLineSet Lines);

    void SetCellState(TPanel *Cell, int State);
    void MarkCellRead(TPanel *Cell);
    void MarkCellIdle(TPanel *Cell);
    void MarkCellWritten(TPanel *Cell);
    void SetCellValue(TPanel *Cell, const QString &Text, bool Written);

    // The screen mOut as the traced program's console: a list of lines.
    void ClearScreen();
    void AppendScreenLine(const QString &Line);
    // The last line, empty when there is none.
    QString LastScreenLine() const;
    // Replaces the last line in place; on an empty screen, appends it.
    void ReplaceLastScreenLine(const QString &Line);

    // Read-only views of the run state, for forms derived from this one.
    int nextStep() const { return NextStep; }
    bool isAuto() const { return Auto; }
    const QList<TLabel *> &codeRows() const { return ACodeString; }
    const TAnnouncer *announcer() const { return Announcer; }

private:
    void LoadDescription();
    void BindShortcuts();
    void DescribeForScreenReaders();
    // The code row that HighlightLine marks for Line, or null when it marks
    // none: the last line is never current.
    TLabel *CurrentRow(int Line) const;
    // Enables and disables the five buttons as a row of the table says.
    void SetButtons(const TButtonRow &Row);
    // Arms and disarms Timer1, which starts each automatic step.
    void SetTimer1Enabled(bool Enabled);
    bool Timer1Enabled() const;
    // Tell screen readers of each change the view operations make.
    void AnnounceLine(int Line);
    void AnnounceCellValue(TPanel *Cell, const QString &Shown);
    void AnnounceCellState(TPanel *Cell, int State);
    // Tells screen readers in one sentence what the step (or Stop) just
    // did, once the last sentence has had time to be spoken, so that they
    // never lag behind the run; in automatic mode briefly.
    void AnnounceStep();
    // Tells them again of the step where the run stands, at once.
    void AnnounceRunStands();
    // The sentence for a step; a brief one names only the line, the cells
    // written and the lines added to the screen.
    QString NewsText(const TStepNews &Step, bool Brief) const;
    // The state of a fresh window: nothing running, only Start and Auto on.
    void InitRunState();
    // The input protocol of readln(n); false when the application quits first.
    bool ReadNumber();

    bool Auto = false;
    int32_t NextStep = 0;
    QList<TLabel *> ACodeString;
    TAnnouncer *Announcer = nullptr;
    // What the step in progress has done so far, and what the last one did.
    TStepNews News;
    TStepNews LastNews;
};

// The traced program, line by line, exactly as it is listed.
QStringList TracedProgram();
