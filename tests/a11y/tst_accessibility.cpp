// What Qt's accessibility layer hands to screen readers: names, roles, the
// cells' values and states, the disabled buttons. The events of a run are
// checked for real, over AT-SPI, by a11y_run.py.

#include "ButtonTable.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TestForm.h"
#include "Window.h"

#include <QAccessible>
#include <QTest>

namespace {

QAccessibleInterface *Describe(QObject *Object)
{
    return QAccessible::queryAccessibleInterface(Object);
}

QString Name(QObject *Object)
{
    return Describe(Object)->text(QAccessible::Name);
}

QString Description(QObject *Object)
{
    return Describe(Object)->text(QAccessible::Description);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void cellsReadTheirCaption_data();
    void cellsReadTheirCaption();
    void codeViewNamesTheCurrentLine_data();
    void codeViewNamesTheCurrentLine();
    void disabledButtons();
};

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    QTest::newRow("window") << "Form1" << QString::fromUtf8(WindowCaption) << int(QAccessible::Window);
    QTest::newRow("Start") << "bbStart" << "Start" << int(QAccessible::Button);
    QTest::newRow("Next") << "bbNext" << "Next" << int(QAccessible::Button);
    QTest::newRow("Stop") << "bbStop" << "Stop" << int(QAccessible::Button);
    QTest::newRow("Auto") << "bbAuto" << "Auto" << int(QAccessible::Button);
    QTest::newRow("Pause") << "bbPauseAuto" << "Pause" << int(QAccessible::Button);
    QTest::newRow("screen") << "mOut" << "Экран" << int(QAccessible::EditableText);
    QTest::newRow("program text") << "Memo1" << "Текст программы" << int(QAccessible::EditableText);
    QTest::newRow("cell n") << "z_n" << "Память N" << int(QAccessible::StaticText);
    QTest::newRow("cell a") << "z_a" << "Память A" << int(QAccessible::StaticText);
    QTest::newRow("cell n2") << "z_n2" << "Память N2" << int(QAccessible::StaticText);
    QTest::newRow("code view, no line") << "CodePanel" << "Код программы" << int(QAccessible::Pane);
    QTest::newRow("code row keeps its blanks") << "CodeRow8" << "  while n>0 do" << int(QAccessible::StaticText);
    QTest::newRow("task label") << "Label4" << "Задание: переставить цифры в числе в обратном порядке."
                                << int(QAccessible::StaticText);
    QTest::newRow("disabled label") << "Label8" << "Экран:" << int(QAccessible::StaticText);
}

void TestAccessibility::names()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(int, role);

    TestForm form;
    QObject *target = form.objectName() == object ? &form : form.findChild<QObject *>(object);
    QVERIFY(target);
    QCOMPARE(Name(target), name);
    QCOMPARE(int(Describe(target)->role()), role);
}

void TestAccessibility::cellsReadTheirCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TCellMark>("mark");
    QTest::addColumn<QString>("description");

    QTest::newRow("unknown, idle") << "?!" << TCellMark::Idle << "";
    QTest::newRow("written") << "120" << TCellMark::Written << "запись";
    QTest::newRow("read") << "12" << TCellMark::Read << "чтение";
    QTest::newRow("negative") << "-1126087180" << TCellMark::Written << "запись";
}

// The value is the caption as text, never a number: a numeric value
// interface would read "?!" as 0.
void TestAccessibility::cellsReadTheirCaption()
{
    QFETCH(QString, caption);
    QFETCH(TCellMark, mark);
    QFETCH(QString, description);

    TestForm form;
    form.SetCellValue(TCell::A, caption, false);
    form.SetCellState(TCell::A, mark);

    QAccessibleInterface *cell = Describe(form.z_a);
    QCOMPARE(cell->text(QAccessible::Value), caption);
    QVERIFY(!cell->valueInterface());
    QVERIFY(cell->textInterface());
    QCOMPARE(cell->textInterface()->text(0, cell->textInterface()->characterCount()), caption);
    QCOMPARE(Description(form.z_a), description);

    // A code outside the table changes neither the colour nor what is read.
    form.SetCellState(TCell::A, static_cast<TCellMark>(2));
    QCOMPARE(Description(form.z_a), description);
}

void TestAccessibility::codeViewNamesTheCurrentLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << 1 << "Строка 1: program lab;";
    QTest::newRow("loop test, blanks kept") << 8 << "Строка 8:   while n>0 do";
    QTest::newRow("result") << 14 << "Строка 14:   writeln('Новое число = ', n2);";
    QTest::newRow("the last line is never current") << 15 << "Код программы";
    QTest::newRow("none") << 0 << "Код программы";
}

// The name follows the highlight, including when it is taken away again.
void TestAccessibility::codeViewNamesTheCurrentLine()
{
    QFETCH(int, line);
    QFETCH(QString, name);

    TestForm form;
    form.HighlightLine(12);
    form.HighlightLine(line);
    QCOMPARE(Name(form.CodePanel), name);
}

void TestAccessibility::disabledButtons()
{
    TestForm form;
    QCOMPARE(form.Buttons(), QStringLiteral("10010"));
    for (int i = 0; i < int(std::size(ButtonTable)); ++i)
        QCOMPARE(bool(Describe(form.*ButtonTable[i].Button)->state().disabled), form.Buttons()[i] == QLatin1Char('0'));

    ScriptedInput input;
    form.bbStart->click();
    QCOMPARE(form.Buttons(), QStringLiteral("01101"));
    for (int i = 0; i < int(std::size(ButtonTable)); ++i)
        QCOMPARE(bool(Describe(form.*ButtonTable[i].Button)->state().disabled), form.Buttons()[i] == QLatin1Char('0'));
    // The tooltip naming the key becomes the button's description.
    QVERIFY(Description(form.bbNext).contains(QLatin1String("F8")));
}

TAPP_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
