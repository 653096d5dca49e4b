// Fuzzes the text-to-integer conversion of the input dialog's answers.
//
// The input is read as UTF-8 (invalid sequences become U+FFFD, NUL bytes
// stay) and checked against a reference parser written here from the rule
// alone, plus properties that must hold for every text:
//   - the result is the default unless the text matches the rule;
//   - a decimal text in range gives its decimal value;
//   - the hexadecimal form of any result reads back as that result;
//   - leading spaces never change the result;
//   - any other leading white space gives the default.

#include "SysUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

void Fail(const char *What, const QString &Text)
{
    std::fprintf(stderr, "property broken: %s\ntext (UTF-16 units):", What);
    for (QChar c : Text)
        std::fprintf(stderr, " %04X", c.unicode());
    std::fprintf(stderr, "\n");
    std::abort();
}

// The rule, read straight from its wording, on UTF-16 text.
std::optional<int32_t> Reference(std::u16string_view Text)
{
    while (!Text.empty() && Text.front() == u' ')
        Text.remove_prefix(1);
    bool negative = false;
    if (!Text.empty() && (Text.front() == u'+' || Text.front() == u'-')) {
        negative = Text.front() == u'-';
        Text.remove_prefix(1);
    }

    for (std::u16string_view prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (Text.substr(0, prefix.size()) != prefix)
            continue;
        std::u16string_view digits = Text.substr(prefix.size());
        if (digits.empty())
            return std::nullopt;
        for (char16_t c : digits) {
            const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
            if (!hex)
                return std::nullopt;
        }
        while (!digits.empty() && digits.front() == u'0')
            digits.remove_prefix(1);
        if (digits.size() > 8)
            return std::nullopt;
        uint32_t pattern = 0;
        for (char16_t c : digits) {
            const uint32_t value = c <= u'9' ? uint32_t(c - u'0') : uint32_t((c | 0x20) - u'a' + 10);
            pattern = pattern * 16u + value;
        }
        if (negative)
            pattern = ~pattern + 1u;
        return static_cast<int32_t>(pattern);
    }

    if (Text.empty())
        return std::nullopt;
    for (char16_t c : Text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    while (Text.size() > 1 && Text.front() == u'0')
        Text.remove_prefix(1);
    if (Text.size() > 10)
        return std::nullopt;
    int64_t magnitude = 0;
    for (char16_t c : Text)
        magnitude = magnitude * 10 + (c - u'0');
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool IsDecimal(std::u16string_view Text)
{
    while (!Text.empty() && Text.front() == u' ')
        Text.remove_prefix(1);
    if (!Text.empty() && (Text.front() == u'+' || Text.front() == u'-'))
        Text.remove_prefix(1);
    if (Text.empty())
        return false;
    for (char16_t c : Text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Two defaults apart, so that "gave the default" is never confused with a
// value that happens to equal it.
constexpr int32_t DefaultA = -32001;
constexpr int32_t DefaultB = 7;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    const std::u16string_view units(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size()));

    const int32_t a = StrToIntDef(text, DefaultA);
    const int32_t b = StrToIntDef(text, DefaultB);
    const std::optional<int32_t> expected = Reference(units);

    if (!expected) {
        if (a != DefaultA || b != DefaultB)
            Fail("a text outside the rule must give the default", text);
    } else {
        if (a != *expected || b != *expected)
            Fail("the value differs from the rule's", text);
        if (IsDecimal(units) && a != std::strtoll(text.toLatin1().constData(), nullptr, 10))
            Fail("a decimal text must give its decimal value", text);
        const QString hex = QStringLiteral("$") + QString::number(static_cast<uint32_t>(a), 16);
        if (StrToIntDef(hex, DefaultA) != a || StrToIntDef(hex, DefaultB) != a)
            Fail("the hexadecimal form of the value must read back as the value", text);
    }

    for (const char *blanks : {" ", "   "}) {
        if (StrToIntDef(QLatin1String(blanks) + text, DefaultA) != a)
            Fail("leading spaces must not change the result", text);
    }
    for (char16_t space : {u'\t', u'\n', u'\v', u'\f', u'\r', u'\u00A0', u'\u2003', u'\u3000'}) {
        const QString led = QChar(space) + text;
        if (StrToIntDef(led, DefaultA) != DefaultA || StrToIntDef(QLatin1Char(' ') + led, DefaultB) != DefaultB)
            Fail("other leading white space must give the default", text);
    }
    return 0;
}
