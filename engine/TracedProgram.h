// The traced program in one place: its fifteen lines as they are listed, the
// step of the step machine that runs each statement, and the lines of the
// loop. Every line number the demonstration uses is found here, by its step.
#pragma once

#include <QString>
#include <QStringList>
#include <bitset>
#include <cstdint>
#include <optional>

// The steps of the step machine, by the number NextStep holds. The numbers
// are labels, not positions: the loop body is 10, 15 and 20, the loop test 30.
enum class TStep : int32_t {
    WritePrompt = 0, // write('Введите N: ')
    ReadN = 1,       // readln(n)
    ZeroN2 = 2,      // n2 := 0
    TakeDigit = 10,  // a := n mod 10
    AppendDigit = 15, // n2 := n2 * 10 + a
    DropDigit = 20,  // n := n div 10
    LoopTest = 30,   // while n>0 do
    WriteResult = 40, // writeln('Новое число = ', n2)
    End = 70,        // the run is over: Stop
};

// A set of line numbers from 0 to 255.
using TLineSet = std::bitset<256>;

struct TProgramLine
{
    // Exactly as listed, blanks included ("var " ends in one).
    const char *Text;
    // The step that runs this line's statement, if one does.
    std::optional<TStep> Step = std::nullopt;
    // Part of the while loop, coloured while it runs.
    bool InLoop = false;
};

// Marks a line of the while loop in the table below.
inline constexpr bool LoopLine = true;

inline constexpr TProgramLine Program[] = {
    {"program lab;"},
    {"var "},
    {"  a, n, n2: integer;"},
    {"begin"},
    {"  write('Введите N: ');", TStep::WritePrompt},
    {"  readln(n);", TStep::ReadN},
    {"  n2 := 0;", TStep::ZeroN2},
    {"  while n>0 do", TStep::LoopTest, LoopLine},
    {"  begin", std::nullopt, LoopLine},
    {"    a := n mod 10;", TStep::TakeDigit, LoopLine},
    {"    n2 := n2 * 10 + a;", TStep::AppendDigit, LoopLine},
    {"    n := n div 10;", TStep::DropDigit, LoopLine},
    {"  end;", std::nullopt, LoopLine},
    {"  writeln('Новое число = ', n2);", TStep::WriteResult},
    {"end."},
};

// The line (counted from 1) whose statement Step runs; 0 for none (End).
constexpr int LineOf(TStep Step)
{
    for (int i = 0; i < static_cast<int>(std::size(Program)); ++i) {
        if (Program[i].Step == Step)
            return i + 1;
    }
    return 0;
}

// Whether Line can be the current line: only lines before the last can, as
// no step runs "end.". The run state, the code view and the sentences all
// ask this.
constexpr bool CanBeCurrent(int Line)
{
    return Line > 0 && Line < static_cast<int>(std::size(Program));
}

// The lines of the loop, from the loop test to its end.
TLineSet LoopLineSet();

// The traced program, line by line, exactly as it is listed.
QStringList TracedProgram();
