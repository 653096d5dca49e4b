// What a whole run must print, worked out apart from the form's own code.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The traced program's result for n >= 0: the digits of n reversed, the
// number built in 32-bit two's complement that wraps on overflow.
inline int32_t ReversedDigits(int32_t N)
{
    uint32_t reversed = 0;
    for (uint32_t rest = static_cast<uint32_t>(N); rest > 0; rest /= 10)
        reversed = reversed * 10u + rest % 10u;
    return static_cast<int32_t>(reversed);
}

// The screen after a whole run in which Typed was the accepted answer for N.
inline QStringList WholeRunScreen(const QString &Typed, int32_t N)
{
    return {QStringLiteral("Введите N: ") + Typed,
            QStringLiteral("Новое число = ") + QString::number(ReversedDigits(N)),
            QStringLiteral("Программа закончена...")};
}
