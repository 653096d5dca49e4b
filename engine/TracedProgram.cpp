#include "TracedProgram.h"

#include <QtGlobal>

TLineSet LineRange(int First, int Last)
{
    TLineSet lines;
    for (int line = qMax(First, 0); line <= Last && line < static_cast<int>(lines.size()); ++line)
        lines.set(static_cast<size_t>(line));
    return lines;
}

TLineSet LoopLineSet()
{
    TLineSet lines;
    for (size_t i = 0; i < std::size(Program); ++i) {
        if (Program[i].InLoop)
            lines.set(i + 1);
    }
    return lines;
}

QStringList TracedProgram()
{
    QStringList lines;
    for (const TProgramLine &line : Program)
        lines << QString::fromUtf8(line.Text);
    return lines;
}
