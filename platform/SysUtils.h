// Conversions between text and 32-bit integers, with the rules the run-time
// library of our toolkit layer promises: exact, locale-free and total.
#pragma once

#include <QString>
#include <cstdint>

// Reads Text as a whole as a signed 32-bit integer; returns Default when it is
// not one. Accepted: leading blanks (U+0020 only), then at most one '+' or '-'
// directly before the number, then either decimal digits within the 32-bit
// range, or a hexadecimal pattern after "$", "x", "X", "0x" or "0X" with one to
// eight significant digits, taken as 32-bit two's complement and negated
// modulo 2^32 after a '-'. Nothing may follow the number.
int32_t StrToIntDef(const QString &Text, int32_t Default);

// Decimal text: '-' before negative numbers, no leading zeros or blanks.
QString IntToStr(int32_t Value);

// Replaces the one "%d" in Pattern by the decimal text of Value.
QString Format(const QString &Pattern, int32_t Value);
