#include "TracedProgram.h"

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
