// The run's state as one plain value: what the engine decided, which the
// window shows and screen readers are told of (whether Timer1 is armed is
// the timer's own). The engine writes it (through
// the operations of TForm1 that engine/ calls); ui/ draws the window from it.
#pragma once

#include "TracedProgram.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <optional>

// The three memory cells, in their order on the window.
enum class TCell : int { N, A, N2 };
inline constexpr TCell AllCells[] = {TCell::N, TCell::A, TCell::N2};

// What a cell shows before a run's first value and after Stop.
inline const QString UnknownValue = QStringLiteral("?!");

// A cell's mark: the current statement reads it, writes it, or neither.
enum class TCellMark : int { Read = -1, Idle = 0, Written = 1 };

struct TCellState
{
    QString Value = UnknownValue;
    TCellMark Mark = TCellMark::Idle;

    bool operator==(const TCellState &) const = default;
};

// The Enabled flags of the five buttons; all on as the window is made.
struct TButtonStates
{
    bool Start = true, Next = true, Stop = true, Auto = true, PauseAuto = true;

    bool operator==(const TButtonStates &) const = default;
};

// A row of the button-state table: Start, Next, Stop, Auto and Pause, each
// switched on, switched off, or left as it is.
enum class TButtonState : char { Off, On, Kept };
struct TButtonRow
{
    TButtonState Start, Next, Stop, Auto, PauseAuto;
};

// What one step (or Stop) did beside running the current line: the mark it
// left on each cell, and the lines it added to the screen. A cell marked
// twice in one step is news once, as it ends up; a cell the step left alone,
// or marked idle, is no news. What is said of a step is made from this alone,
// whatever the order of the operations that made it.
struct TNews
{
    std::array<TCellMark, std::size(AllCells)> Cells{TCellMark::Idle, TCellMark::Idle, TCellMark::Idle};
    QStringList Printed;

    TCellMark &Cell(TCell Which) { return Cells[static_cast<size_t>(Which)]; }
    TCellMark Cell(TCell Which) const { return Cells[static_cast<size_t>(Which)]; }

    bool operator==(const TNews &) const = default;
};

struct TRunState
{
    // The line being executed, 0 for none (CanBeCurrent).
    int Line = 0;
    // The lines coloured as the loop; none until the first step that says.
    std::optional<TLineSet> Loop;
    std::array<TCellState, std::size(AllCells)> Cells;
    // The screen, the traced program's console, a line at a time.
    QStringList Screen;
    // Its last line, empty when there is none.
    QString LastScreenLine() const { return Screen.isEmpty() ? QString() : Screen.last(); }
    TButtonStates Buttons;
    // What the latest step did; the engine starts it afresh at each step.
    TNews News;

    TCellState &Cell(TCell Which) { return Cells[static_cast<size_t>(Which)]; }
    const TCellState &Cell(TCell Which) const { return Cells[static_cast<size_t>(Which)]; }

    // The operations of the step machine and run control, as they change
    // the state; TForm1's operations of the same names show each change.
    void HighlightLine(int Number);
    void MarkLoopLines(TLineSet Lines);
    void MarkCell(TCell Which, TCellMark Mark);
    // Written also marks the cell written, as MarkCell does.
    void SetCellValue(TCell Which, const QString &Text, bool Written);
    void ClearScreen();
    void AppendScreenLine(const QString &Text);
    void ReplaceLastScreenLine(const QString &Text);
    void SetButtons(const TButtonRow &Row);

    bool operator==(const TRunState &) const = default;
};
