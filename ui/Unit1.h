// The one window of the demonstration and everything it does, one concern
// per file (the README's "Where to change" says which file for which task):
//   engine/  TracedProgram.h (the program, its steps and lines), RunState.h
//            (the run as one value), StepMachine.cpp (DoStep, readln(n)),
//            RunControl.cpp (the commands, the button-state table, Stop)
//   ui/      Unit1Description.cpp (every control), ButtonTable.h and
//            CellTable.h (the buttons and cells), Look.h (colours, fonts),
//            CodeView.cpp, Cells.cpp, Screen.cpp, Buttons.cpp (each draws its
//            part from the run state), Shortcuts.cpp (keys),
//            Accessibility.cpp and Announcements.cpp (screen readers)
// A click (or its key, or Timer1's tick) calls a command of run control,
// which applies a row of the button-state table and calls DoStep; DoStep runs
// the step NextStep names through the operations below, each of which changes
// Run and draws the change; at its end AnnounceStep says what it did. engine/
// uses the window only through these operations; it includes no control's
// header.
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
    void ShowScreen();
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
    // Runs a command's handler unless the commands wait (RunControl.cpp).
    void RunCommand(void (TForm1::*Command)(QObject *Sender), QObject *Sender);

    bool Auto = false;
    // The input dialog of readln(n) is open (RunCommand).
    bool Asking = false;
    TStep NextStep = TStep::WritePrompt;
    // What the run is at: everything the window shows of it.
    TRunState Run;
    QList<TLabel *> ACodeString;
    TAnnouncer *Announcer = nullptr;
};
