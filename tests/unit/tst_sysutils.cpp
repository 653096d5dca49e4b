/*
 * Checks the conversions between text and 32-bit integers, and the small formatter, against
 * literal values. The StrToIntDef rows pass through one test function that always hands over the
 * same fallback, so a rejected text is recognised by that value coming back. They cover decimal
 * and hexadecimal forms, accepted ones first and then rejected ones, with most of the weight on
 * the edges of the 32-bit range. IntToStr has its own table, and Format is checked directly.
 */
#include "SysUtils.h"

#include <QTest>

namespace {
// An ordinary number within the range, so a result equal to it does not by itself prove a
// rejection: the text "-32001" converts to the same value.
constexpr int32_t Fallback = -32001;
}

class TestSysUtils : public QObject
{
    Q_OBJECT

private slots:
    void strToIntDef_data();
    void strToIntDef();
    void intToStr_data();
    void intToStr();
    void format();
};

void TestSysUtils::strToIntDef_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Decimal.
    QTest::newRow("plain") << QStringLiteral("120") << 120;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
    QTest::newRow("leading blanks") << QStringLiteral(" 12") << 12;
    QTest::newRow("many leading blanks") << QStringLiteral("     7") << 7;
    QTest::newRow("plus") << QStringLiteral("+5") << 5;
    QTest::newRow("minus") << QStringLiteral("-5") << -5;
    QTest::newRow("minus zero") << QStringLiteral("-0") << 0;
    QTest::newRow("blank then sign") << QStringLiteral("  -12") << -12;
    QTest::newRow("max") << QStringLiteral("2147483647") << 2147483647;
    // The cast keeps the value an int, as the column was declared; a plain -2147483648 would have
    // a wider type, because its digits alone do not fit an int, and QTest checks the type of the
    // data.
    QTest::newRow("min") << QStringLiteral("-2147483648") << int(INT32_MIN);
    QTest::newRow("the marker itself") << QStringLiteral("-32001") << -32001;
    // The limit is on the value, not on the length of the text, so leading zeros must not count
    // towards an overflow.
    QTest::newRow("many zeros then max") << QStringLiteral("0000000000002147483647") << 2147483647;

    // Decimal, rejected.
    QTest::newRow("empty") << QString() << Fallback;
    QTest::newRow("blanks only") << QStringLiteral("   ") << Fallback;
    QTest::newRow("max + 1") << QStringLiteral("2147483648") << Fallback;
    QTest::newRow("min - 1") << QStringLiteral("-2147483649") << Fallback;
    // Too large even for 64 bits, so a conversion that checked the range only after summing all
    // the digits in a 64-bit integer would already have overflowed.
    QTest::newRow("twenty digits") << QStringLiteral("99999999999999999999") << Fallback;
    QTest::newRow("trailing blank") << QStringLiteral("12 ") << Fallback;
    QTest::newRow("blank after sign") << QStringLiteral("- 5") << Fallback;
    QTest::newRow("sign alone") << QStringLiteral("-") << Fallback;
    QTest::newRow("two signs") << QStringLiteral("+-5") << Fallback;
    QTest::newRow("leading tab") << QStringLiteral("\t12") << Fallback;
    // Unicode counts this as a space, and the two digits further down as digits, but leading
    // blanks and digits are accepted in their ASCII form alone.
    QTest::newRow("no-break space") << QStringLiteral("\u00A012") << Fallback;
    QTest::newRow("letters") << QStringLiteral("abc") << Fallback;
    QTest::newRow("digit then letter") << QStringLiteral("12a") << Fallback;
    QTest::newRow("decimal point") << QStringLiteral("1.5") << Fallback;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661") << Fallback;
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF11") << Fallback;
    // The length is given because a NUL would otherwise end the string. The escape takes exactly
    // four hex digits, so the three units are 1, NUL and 2; reading must not stop at the NUL and
    // return 1.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1\u00002", 3) << Fallback;

    // Hexadecimal.
    QTest::newRow("dollar") << QStringLiteral("$1F") << 31;
    QTest::newRow("0x") << QStringLiteral("0x1F") << 31;
    QTest::newRow("0X") << QStringLiteral("0X1f") << 31;
    QTest::newRow("x") << QStringLiteral("x1F") << 31;
    QTest::newRow("X") << QStringLiteral("X1f") << 31;
    QTest::newRow("hex after blanks") << QStringLiteral("  $10") << 16;
    QTest::newRow("plus hex") << QStringLiteral("+$10") << 16;
    QTest::newRow("minus hex") << QStringLiteral("-$10") << -16;
    // Hex digits give a 32-bit pattern that is then read as signed, so eight digits may yield a
    // negative number, whereas a decimal text above 2147483647 is refused.
    QTest::newRow("all ones is -1") << QStringLiteral("$FFFFFFFF") << -1;
    QTest::newRow("negated all ones is 1") << QStringLiteral("-$FFFFFFFF") << 1;
    QTest::newRow("sign bit") << QStringLiteral("$80000000") << int(INT32_MIN);
    // Negating 80000000 modulo 2^32 gives the same pattern again, so both rows expect the minimum.
    QTest::newRow("negated sign bit") << QStringLiteral("-$80000000") << int(INT32_MIN);
    QTest::newRow("max as hex") << QStringLiteral("$7FFFFFFF") << 2147483647;
    QTest::newRow("leading zeros do not count") << QStringLiteral("$000000007FFFFFFF") << 2147483647;
    QTest::newRow("hex zero") << QStringLiteral("$0") << 0;
    QTest::newRow("hex zeros") << QStringLiteral("0x0000") << 0;

    // Hexadecimal, rejected.
    QTest::newRow("dollar alone") << QStringLiteral("$") << Fallback;
    QTest::newRow("0x alone") << QStringLiteral("0x") << Fallback;
    // This is 2^32, whose low 32 bits are all zero: cutting it down to 32 bits would return 0
    // instead of the fallback.
    QTest::newRow("nine digits") << QStringLiteral("$100000000") << Fallback;
    QTest::newRow("not a hex digit") << QStringLiteral("$1G") << Fallback;
    // A sign goes before the prefix, as in "-$10", and not after it.
    QTest::newRow("sign after dollar") << QStringLiteral("$-1") << Fallback;
    QTest::newRow("blank after dollar") << QStringLiteral("$ 1") << Fallback;
    QTest::newRow("two prefixes") << QStringLiteral("0x$1") << Fallback;
    // A prefix counts only at the start of the number, after any blanks and sign; here the first 0
    // is a digit and the x then an invalid character.
    QTest::newRow("prefix after digits") << QStringLiteral("00x1") << Fallback;
    QTest::newRow("hex trailing blank") << QStringLiteral("$1F ") << Fallback;
}

void TestSysUtils::strToIntDef()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(StrToIntDef(text, Fallback), expected);
}

void TestSysUtils::intToStr_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0 << QStringLiteral("0");
    QTest::newRow("positive") << 21 << QStringLiteral("21");
    // The result that the wrapped run for 2147483647 prints.
    QTest::newRow("negative") << -1126087180 << QStringLiteral("-1126087180");
    QTest::newRow("min") << int(INT32_MIN) << QStringLiteral("-2147483648");
    QTest::newRow("max") << int(INT32_MAX) << QStringLiteral("2147483647");
}

void TestSysUtils::intToStr()
{
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(IntToStr(value), expected);
}

void TestSysUtils::format()
{
    QCOMPARE(Format(QStringLiteral("Новое число = %d"), 21), QStringLiteral("Новое число = 21"));
    QCOMPARE(Format(QStringLiteral("Новое число = %d"), -1126087180), QStringLiteral("Новое число = -1126087180"));
    // One argument fills one marker: the first %d is replaced and the second stays in the text as
    // it is.
    QCOMPARE(Format(QStringLiteral("%d%d"), 1), QStringLiteral("1%d"));
}

// No application object is created, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(TestSysUtils)
#include "tst_sysutils.moc"
