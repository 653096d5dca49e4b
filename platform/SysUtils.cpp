/*
 * Converts between text and signed 32-bit integers by plain character arithmetic. The parser moves
 * one index through the text, past blanks, sign and hexadecimal prefix to the digits, and each
 * stage starts where the last one stopped. A failed read gives only the caller's default, so text
 * that spells the default looks the same.
 */
#include "SysUtils.h"

#include <optional>

namespace {

std::optional<int> HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

// ASCII only: QChar::isDigit would also let through digits of other scripts, which subtracting '0'
// would misread.
bool IsDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

int32_t StrToIntDef(const QString &Text, int32_t Default)
{
    qsizetype i = 0;
    const qsizetype n = Text.size();
    while (i < n && Text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (Text[i] == u'+' || Text[i] == u'-')) {
        negative = Text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && (Text[i] == u'$' || Text[i] == u'x' || Text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && Text[i] == u'0' && (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    // Stops empty text, a lone sign and a bare prefix such as "$", which would otherwise read as
    // 0.
    if (i >= n)
        return Default;

    if (hex) {
        // Leading zeros do not count towards the eight digits of the pattern.
        uint32_t pattern = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const auto digit = HexDigit(Text[i]);
            if (!digit)
                return Default;
            if (significant == 0 && *digit == 0)
                continue;
            if (++significant > 8)
                return Default;
            pattern = (pattern << 4) | static_cast<uint32_t>(*digit);
        }
        // Unsigned subtraction wraps: "-$1" becomes FFFFFFFF and reads as -1.
        if (negative)
            pattern = 0u - pattern;
        return static_cast<int32_t>(pattern);
    }

    // Magnitude kept in 64 bits and capped early, so no digit string overflows it.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!IsDecimalDigit(Text[i]))
            return Default;
        magnitude = magnitude * 10 + (Text[i].unicode() - u'0');
        // Tested after each digit, so the next step starts from at most 2147483648 and cannot
        // overflow; "-2147483648" passes, "2147483648" does not.
        if (magnitude > limit)
            return Default;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

QString IntToStr(int32_t Value)
{
    return QString::number(Value);
}

QString Format(const QString &Pattern, int32_t Value)
{
    QString result = Pattern;
    const qsizetype at = result.indexOf(QLatin1String("%d"));
    // A pattern without "%d" comes back unchanged.
    if (at >= 0)
        result.replace(at, 2, IntToStr(Value));
    return result;
}
