// Thirty students at one keyboard: whatever is typed into the dialog is
// answered by a value or by asking again, never by a crash, a hang or a lost
// prompt.

#include "Reference.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TestForm.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

constexpr int Strings = 10000;
constexpr quint32 Seed = 4;

// Random text of up to 255 UTF-16 units from the characters that trip
// conversions: digits, signs, hexadecimal prefixes, blanks, tabs, Cyrillic,
// an emoji (a surrogate pair, never split) and NUL.
QString RandomText(QRandomGenerator &Random)
{
    static const QString Pieces[] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("9"),
        QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("$"), QStringLiteral("x"),
        QStringLiteral("X"), QStringLiteral("F"), QStringLiteral(" "), QStringLiteral("\t"),
        QStringLiteral("Ж"), QStringLiteral("я"), QStringLiteral("😀"), QString(QChar(0)),
    };
    const int length = Random.bounded(256);
    QString text;
    while (text.size() < length) {
        const QString &piece = Pieces[Random.bounded(static_cast<int>(std::size(Pieces)))];
        if (text.size() + piece.size() > length)
            break;
        text += piece;
    }
    return text;
}

// A loose superset of what the conversion can accept as a non-negative
// number; random texts that match are drawn again, so that only the last
// answer of the test may end the dialog.
bool MightBeANumber(const QString &Text)
{
    static const QRegularExpression Loose(QStringLiteral("^ *[+-]?(\\$|0?[xX])?[0-9A-Fa-f]+$"));
    return Loose.match(Text).hasMatch();
}

} // namespace

class TestRandomInput : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandStrings();
};

void TestRandomInput::tenThousandStrings()
{
    QRandomGenerator random(Seed);
    QList<Answer> answers;
    QStringList confirmed;
    while (confirmed.size() < Strings) {
        if (random.bounded(20) == 0) {
            answers << Cancel();
            continue;
        }
        QString text = RandomText(random);
        if (MightBeANumber(text))
            continue;
        answers << Ok(text);
        confirmed << text;
    }
    const QString last = QStringLiteral(" +0x7fffFFFF");
    answers << Ok(last);

    TestForm form;
    ScriptedInput input(answers);
    form.bbStart->click();
    form.bbNext->click();

    QCOMPARE(input.Remaining(), 0);
    QVERIFY(!input.Exhausted);
    QCOMPARE(input.Prefills.size(), answers.size());
    // Each dialog opens with the last confirmed text, whatever it held.
    QString expectedPrefill;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (input.Prefills[i] != expectedPrefill)
            QFAIL(qPrintable(QStringLiteral("dialog %1 opened with the wrong text").arg(i)));
        if (answers[i].Ok)
            expectedPrefill = answers[i].Text;
    }

    for (int guard = 0; form.Buttons() != QLatin1String("10010") && guard < 100; ++guard)
        form.bbNext->click();
    QCOMPARE(form.ScreenLines(), WholeRunScreen(last, 2147483647));
}

TAPP_TEST_MAIN(TestRandomInput)
#include "tst_randominput.moc"
