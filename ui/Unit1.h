// The one window of the demonstration and everything it does.
//
// Map of the class, one concern per file:
//   engine/TracedProgram.h  the traced program: its lines, the step that runs
//                           each statement, the loop's lines
//   engine/RunState.h       the run's state as one value: current line, loop
//                           lines, cells, screen, buttons, Timer1, the step's
//                           news; and how each operation changes it
//   ui/Unit1.cpp            construction, FormCreate (code rows, first state)
//   ui/Unit1Description.cpp the fixed window description: every control, its
//                           parent, place, docking, texts and settings
//   ui/Look.h               every colour and font of the window, named once
//   ui/CellTable.h          the three memory cells and their names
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
// calling the operations on the code rows, the memory cells and the screen,
// and names the next step. Each operation changes the run's state (Run) and
// shows the change: the window is drawn from Run alone. In automatic
// mode each step arms Timer1 for the one after it. Step 70 ends the run by
// performing Stop. At the end of each step (and of Stop) AnnounceStep tells
// screen readers what the step did, from the step's news in Run.
#pragma once

#include "RunState.h"
#include "TForm.h"
#include "TracedProgram.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class TAnnouncer;
class TBitBtn;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TTabSheet;
class TTimer;

class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *Parent = nullptr);
    ~TForm1() override;

    // Controls of the window description; the object name of each, where
    // it differs, is given beside it.
    TPageControl *PageControl1 = nullptr;
    TTabSheet *Демонстрация = nullptr;
    TPanel *TaskPanel = nullptr; // "Panel7"
    TLabel *TaskLabel = nullptr; // "Label4"
    TPanel *CodeColumns = nullptr; // "Panel8"
    TPanel *NPanel = nullptr;
    TPanel *CodeGap = nullptr; // "Panel1"
    TPanel *CodePanel = nullptr;
    TPanel *MemoryPanel = nullptr; // "Panel2"
    TLabel *MemoryHeading = nullptr; // "Label3"
    TLabel *NLabel = nullptr; // "Label2"
    TLabel *ALabel = nullptr; // "Label1"
    TLabel *N2Label = nullptr; // "Label5"
    TPanel *z_n = nullptr;
    TPanel *z_a = nullptr;
    TPanel *z_n2 = nullptr;
    TPanel *ScreenPanel = nullptr; // "Panel5"
    TLabel *ScreenHeading = nullptr; // "Label8"
    TMemo *mOut = nullptr;
    TPanel *ButtonBar = nullptr; // "Panel6"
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

    void SetCellState(TCell Cell, TCellMark Mark);
    void MarkCellRead(TCell Cell);
    void MarkCellIdle(TCell Cell);
    void MarkCellWritten(TCell Cell);
    void SetCellValue(TCell Cell, const QString &Text, bool Written);

    // The screen mOut as the traced program's console: a list of lines.
    void ClearScreen();
    void AppendScreenLine(const QString &Line);
    // The last line, empty when there is none.
    QString LastScreenLine() const;
    // Replaces the last line in place; on an empty screen, appends it.
    void ReplaceLastScreenLine(const QString &Line);

    // Read-only views of the run state, for forms derived from this one.
    const TRunState &state() const { return Run; }
    TStep nextStep() const { return NextStep; }
    bool isAuto() const { return Auto; }
    const QList<TLabel *> &codeRows() const { return ACodeString; }
    const TAnnouncer *announcer() const { return Announcer; }

    // The sentence for the latest step of Run, made from its news alone; a
    // brief one names only the line, the cells written and the lines added
    // to the screen.
    static QString NewsText(const TRunState &Run, bool Brief);

private:
    void LoadDescription();
    void BindShortcuts();
    void DescribeForScreenReaders();
    // The code row that HighlightLine marks for Line, or null when it marks
    // none: the last line is never current.
    TLabel *CurrentRow(int Line) const;
    // The panel that shows a cell.
    TPanel *CellPanel(TCell Cell) const;
    // Draw a part of the window as Run has it.
    void ShowCurrentLine();
    void ShowLoopLines();
    void ShowCell(TCell Cell);
    void ShowButtons();
    // Enables and disables the five buttons as a row of the table says.
    void SetButtons(const TButtonRow &Row);
    // Arms and disarms Timer1, which starts each automatic step.
    void SetTimer1Enabled(bool Enabled);
    // What screen readers find of the run, kept up with each change: the
    // code view named after the current line, a cell's new value as a text
    // change, a cell's mark as its description.
    void NameCodeView();
    void NotifyCellValueChanged(TCell Cell, const QString &Shown);
    void DescribeCellMark(TCell Cell);
    // The announcer, paced to the voice that reads the window's Russian.
    void CreateAnnouncer();
    // Tells screen readers in one sentence what the step (or Stop) just
    // did, once the last sentence has had time to be spoken, so that they
    // never lag behind the run; in automatic mode briefly.
    void AnnounceStep();
    // Tells them again of the step where the run stands, at once.
    void AnnounceRunStands();
    // The state of a fresh window: nothing running, only Start and Auto on.
    void InitRunState();
    // The input protocol of readln(n); false when the application quits first.
    bool ReadNumber();

    bool Auto = false;
    // The input dialog of readln(n) is open: the run stands at that step
    // until the answer is in, and the commands wait with it.
    bool Asking = false;
    TStep NextStep = TStep::WritePrompt;
    // What the run is at: everything the window shows of it.
    TRunState Run;
    QList<TLabel *> ACodeString;
    TAnnouncer *Announcer = nullptr;
};
