// The window as a person sees it: faces that really resolved, texts that fit,
// controls that stay inside their parents, and the colours that carry the
// lesson, read back from the rendered window.

#include "ButtonTable.h"
#include "CellTable.h"
#include "Fonts.h"
#include "Look.h"
#include "Pixels.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

namespace {

// Where the visible ink of Text lies around the left end of its baseline; a
// faint antialiasing fringe does not count.
QRect RenderedInk(const QFont &Font, const QString &Text)
{
    const QFontMetrics metrics(Font);
    const QPoint origin(50, 2 * metrics.height());
    QImage image(metrics.horizontalAdvance(Text) + 100, 4 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(Font);
    p.setPen(Qt::black);
    p.drawText(origin, Text);
    p.end();
    return BoxOf(image, image.rect(), [](QRgb Pixel) { return qGray(Pixel) < 192; }).translated(-origin);
}

QString Describe(const QWidget *Control)
{
    return Control->objectName().isEmpty() ? QString::fromLatin1(Control->metaObject()->className())
                                           : Control->objectName();
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void designedColours_data();
    void designedColours();
    void windowShowsTheState();

    void facesResolve_data();
    void facesResolve();
    void boldTahomaIsHeavy();
    void fixedTextsFit();

    void codeRowsStackLevelWithNumbers();
    void controlsStayInsideParentsWithoutOverlap();

    void startLooksAsDesigned();
    void drawnDisabledLabelsAreEmbossed();
    void midRunColours();

    void disabledButtonsShowNoGlyph();

    void screenAndProgramText();

private:
    std::unique_ptr<TestForm> form;
};

void TestLook::initTestCase()
{
    QApplication::setPalette(ClassicPalette());
}

void TestLook::init()
{
    form = std::make_unique<TestForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestLook::cleanup()
{
    form.reset();
}

// The colours of the design, written out here; everything else that is drawn
// is compared with Look's names for them.
void TestLook::designedColours_data()
{
    QTest::addColumn<QColor>("named");
    QTest::addColumn<QColor>("designed");
    QTest::newRow("code background") << Look::CodeBackground << QColor(0xFF, 0xFF, 0xFF);
    QTest::newRow("current line") << Look::CurrentLineBackground << QColor(0xFF, 0xFF, 0x00);
    QTest::newRow("loop text") << Look::LoopText << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("plain text") << Look::PlainText << QColor(0x00, 0x00, 0x00);
    QTest::newRow("line numbers") << Look::LineNumberText << QColor(0xE9, 0xE9, 0xE9);
    QTest::newRow("cell read") << Look::CellReadBackground << QColor(0xFF, 0xC2, 0x80);
    QTest::newRow("cell written") << Look::CellWrittenBackground << QColor(0xFF, 0xFF, 0x00);
    QTest::newRow("cell value") << Look::CellText << QColor(0x80, 0x00, 0x00);
    QTest::newRow("screen") << Look::ScreenBackground << QColor(0xFF, 0xFB, 0xF0);
}

void TestLook::designedColours()
{
    QFETCH(QColor, named);
    QFETCH(QColor, designed);
    QCOMPARE(named, designed);
}

// Through a whole run by hand, after every step, the code rows, the cells
// and the buttons show what the run's state holds, no more and no less.
void TestLook::windowShowsTheState()
{
    ScriptedInput input({Ok(QStringLiteral("120"))});
    form->Press("Start");
    int steps = 1;
    do {
        const TRunState &run = form->state();
        for (int line = 1; line <= form->codeRows().size(); ++line) {
            const TLabel *row = form->codeRows()[line - 1];
            const QString where = QStringLiteral("step %1, line %2").arg(steps).arg(line);
            QVERIFY2(row->Color() == (line == run.Line ? Look::CurrentLineBackground : Look::CodeBackground),
                     qPrintable(where));
            if (run.Loop) {
                QVERIFY2(row->FontColor() == (run.Loop->test(size_t(line)) ? Look::LoopText : Look::PlainText),
                         qPrintable(where));
            }
        }
        for (const TCell cell : AllCells) {
            const TPanel *panel = form.get()->*CellInfo(cell).Panel;
            const TCellState &shown = run.Cell(cell);
            const QColor fill = shown.Mark == TCellMark::Read      ? Look::CellReadBackground
                                : shown.Mark == TCellMark::Written ? Look::CellWrittenBackground
                                                                   : Look::CellIdleBackground(*panel);
            QCOMPARE(panel->Caption(), shown.Value);
            QVERIFY2(panel->Color() == fill, qPrintable(QStringLiteral("step %1, %2").arg(steps).arg(panel->objectName())));
        }
        for (const TButtonInfo &button : ButtonTable)
            QCOMPARE((form.get()->*button.Button)->isEnabled(), run.Buttons.*button.Enabled);
        QCOMPARE(form->mOut->Lines().Strings(), run.Screen);
        if (!run.Buttons.Next)
            break;
        form->Press("Next");
        ++steps;
    } while (steps < 100);
    QCOMPARE(steps, 18);
}

void TestLook::facesResolve_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("window default") << "Form1" << "Tahoma" << 11 << false;
    QTest::newRow("code row") << "CodeRow14" << "Tahoma" << 24 << true;
    QTest::newRow("line number") << "LineNumber14" << "Tahoma" << 24 << true;
    QTest::newRow("memory heading") << "Label3" << "Tahoma" << 19 << false;
    QTest::newRow("cell name") << "Label5" << "Tahoma" << 24 << true;
    QTest::newRow("cell caption") << "z_n2" << "Tahoma" << 40 << true;
    QTest::newRow("program text") << "Memo1" << "Tahoma" << 24 << false;
    // Courier New is answered by its metric twin where it is not installed.
    QTest::newRow("screen") << "mOut" << "Courier New|Liberation Mono" << 27 << true;
}

void TestLook::facesResolve()
{
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    const QWidget *widget = control == QLatin1String("Form1") ? form.get() : form->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    const QFontInfo resolved(widget->font());
    QVERIFY2(family.split(QLatin1Char('|')).contains(resolved.family()),
             qPrintable(QStringLiteral("resolved to %1").arg(resolved.family())));
    QCOMPARE(resolved.pixelSize(), pixelSize);
    QCOMPARE(resolved.bold(), bold);
}

// The bold face must look bold, not only set wider: a bold Tahoma whose
// outlines are the regular ones made the code rows look regular.
void TestLook::boldTahomaIsHeavy()
{
    const auto ink = [](bool Bold) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(24);
        font.setBold(Bold);
        QImage image(400, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(2, 30), QStringLiteral("lllll IIIII nnnnn"));
        p.end();
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    const qint64 regular = ink(false);
    const qint64 bold = ink(true);
    QVERIFY2(bold * 10 >= regular * 14, qPrintable(QStringLiteral("ink regular %1, bold %2").arg(regular).arg(bold)));
}

// A text fits when its ink, placed where the control draws it, stays inside
// the control's room: nothing of it is clipped.
void TestLook::fixedTextsFit()
{
    const auto fits = [](const QWidget *Control, const QString &Text, const QFont &Font, const QRect &Room,
                         Qt::Alignment Align) {
        const QRect ink = RenderedInk(Font, Text).translated(TextOrigin(Room, Align, Font, Text));
        QVERIFY2(Room.contains(ink), qPrintable(QStringLiteral("%1 \"%2\" inks %3,%4 %5 x %6 outside %7,%8 %9 x %10")
                                                   .arg(Describe(Control), Text)
                                                   .arg(ink.x())
                                                   .arg(ink.y())
                                                   .arg(ink.width())
                                                   .arg(ink.height())
                                                   .arg(Room.x())
                                                   .arg(Room.y())
                                                   .arg(Room.width())
                                                   .arg(Room.height())));
    };
    for (const TLabel *label : form->findChildren<TLabel *>())
        fits(label, label->Caption(), label->font(), label->rect(), label->Alignment());
    for (const TPanel *cell : {form->z_n, form->z_a, form->z_n2})
        fits(cell, cell->Caption(), cell->font(), cell->contentsRect(), Qt::AlignCenter);
    for (const TBitBtn *button : form->findChildren<TBitBtn *>()) {
        // What is left beside the glyph and the gap, inside a 2 px bevel.
        const int captionWidth = button->fontMetrics().horizontalAdvance(button->Caption());
        const int left = (button->width() - 24 - button->Spacing() - captionWidth) / 2;
        QVERIFY2(left >= 2, qPrintable(Describe(button)));
        const QRect room = button->rect().adjusted(left + 24 + button->Spacing(), 2, -2, -2);
        fits(button, button->Caption(), button->font(), room, Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QTabBar *tabs = form->PageControl1->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        fits(tabs, tabs->tabText(i), tabs->font(), tabs->tabRect(i), Qt::AlignCenter);
}

void TestLook::codeRowsStackLevelWithNumbers()
{
    // One line of bold 24 px Tahoma is as tall as the cell names set in it.
    const int lineHeight = form->NLabel->height();
    const QList<TLabel *> numbers = form->NPanel->findChildren<TLabel *>();
    QCOMPARE(numbers.size(), form->codeRows().size());
    for (qsizetype i = 0; i < form->codeRows().size(); ++i) {
        const TLabel *row = form->codeRows()[i];
        QCOMPARE(row->geometry(), QRect(0, int(i) * lineHeight, 386, lineHeight));
        QCOMPARE(numbers[i]->geometry(), QRect(0, int(i) * lineHeight, 30, lineHeight));
    }
}

void TestLook::controlsStayInsideParentsWithoutOverlap()
{
    const QList<QWidget *> controls = form->findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        if (control->objectName().startsWith(QLatin1String("qt_")) || !control->isVisible())
            continue;
        const QWidget *parent = control->parentWidget();
        QVERIFY2(parent->rect().contains(control->geometry()),
                 qPrintable(QStringLiteral("%1 leaves %2").arg(Describe(control), Describe(parent))));
        if (qobject_cast<const TPanel *>(parent) == nullptr && qobject_cast<const TTabSheet *>(parent) == nullptr)
            continue;
        for (const QObject *sibling : parent->children()) {
            const auto *other = qobject_cast<const QWidget *>(sibling);
            if (!other || other == control || !other->isVisible())
                continue;
            QVERIFY2(!control->geometry().intersects(other->geometry()),
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(Describe(control), Describe(other))));
        }
    }
}

void TestLook::startLooksAsDesigned()
{
    const QImage shot = form->Shot();
    const QPalette pal = ClassicPalette();
    const auto colourAt = [&](const QWidget *Control, QPoint Local) { return shot.pixelColor(form->On(Control).topLeft() + Local); };

    QCOMPARE(form->PageControl1->currentWidget(), form->Демонстрация);
    // The columns are white below the last row; the screen is cream.
    for (const TPanel *column : {form->NPanel, form->CodeGap, form->CodePanel})
        QCOMPARE(colourAt(column, {column->width() / 2, column->height() - 3}), Look::CodeBackground);
    QCOMPARE(Count(shot, form->On(form->CodePanel), Look::CurrentLineBackground), 0);
    const QRect screen = form->On(form->mOut->viewport());
    QCOMPARE(Count(shot, screen, Look::ScreenBackground), screen.width() * screen.height());
    // MemoryPanel fills with the button face; ScreenPanel has no fill and shows it; the
    // button bar has none either and shows the tab page.
    QCOMPARE(colourAt(form->MemoryPanel, {2, 30}), pal.color(QPalette::Button));
    QCOMPARE(colourAt(form->ScreenPanel, {1, 10}), pal.color(QPalette::Button));
    // The page is what the page control paints there on its own, children
    // left out: the palette's window colour here, a visual style's themed
    // page on Windows.
    QImage page(form->PageControl1->size(), QImage::Format_RGB32);
    page.fill(Qt::magenta);
    form->PageControl1->render(&page, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor pageColour = page.pixelColor(form->ButtonBar->mapTo(form->PageControl1, QPoint(500, 20)));
    QVERIFY(pageColour != QColor(Qt::magenta));
    QCOMPARE(colourAt(form->ButtonBar, {500, 20}), pageColour);
    // Raised 1-pixel bevels.
    QCOMPARE(colourAt(form->ButtonBar, {0, 0}), pal.color(QPalette::Light));
    QCOMPARE(colourAt(form->ButtonBar, {form->ButtonBar->width() - 1, form->ButtonBar->height() - 1}), pal.color(QPalette::Dark));
    // The task line sits centred at the top of its label.
    const QRect task = InkBox(shot, form->On(form->TaskLabel), pal.color(QPalette::Window));
    QVERIFY(!task.isEmpty());
    QVERIFY2(qAbs(task.center().x() - form->On(form->TaskLabel).center().x()) <= 2, "task not centred");
    QVERIFY2(task.top() - form->On(form->TaskLabel).top() <= 5, "task not at the top");
}

// The headings are the labels drawn embossed (tst_label has how an embossed
// label is drawn): in the shadow and highlight colours, never in black.
void TestLook::drawnDisabledLabelsAreEmbossed()
{
    const QImage shot = form->Shot();
    const QPalette pal = ClassicPalette();
    for (const TLabel *label : {form->MemoryHeading, form->NLabel, form->ALabel, form->N2Label, form->ScreenHeading}) {
        const QRect box = form->On(label);
        QVERIFY2(Count(shot, box, pal.color(QPalette::Dark)) > 0 && Count(shot, box, pal.color(QPalette::Light)) > 0,
                 qPrintable(Describe(label)));
        QVERIFY2(Count(shot, box, Qt::black) == 0, qPrintable(Describe(label)));
    }
}

void TestLook::midRunColours()
{
    // A run with n = 120 stopped at step 30: line 8 executing, the loop blue.
    ScriptedInput input({Ok(QStringLiteral("120"))});
    form->Press("Start");
    for (int i = 0; i < 3; ++i)
        form->Press("Next");
    QCOMPARE(form->HighlightedLines(), QList<int>{8});

    const QImage shot = form->Shot();
    for (int line = 1; line <= 15; ++line) {
        const QRect row = form->On(form->codeRows()[line - 1]);
        const QColor back = line == 8 ? Look::CurrentLineBackground : Look::CodeBackground;
        QCOMPARE(shot.pixelColor(row.right() - 1, row.center().y()), back);
        const bool loop = line >= 8 && line <= 13;
        QVERIFY2((Count(shot, row, Look::LoopText) > 20) == loop, qPrintable(QStringLiteral("line %1").arg(line)));
        QVERIFY2((Count(shot, row, Look::PlainText) > 20) == !loop, qPrintable(QStringLiteral("line %1").arg(line)));
        // The numbers stay light grey on white whatever their line shows.
        const QRect number = form->On(form->NPanel).intersected(QRect(0, row.top(), 2000, row.height()));
        QCOMPARE(Count(shot, number, Look::CurrentLineBackground), 0);
        QVERIFY2(Count(shot, number, Look::LineNumberText) > 5, qPrintable(QStringLiteral("line %1").arg(line)));
    }
    const QRect n = form->On(form->z_n);
    const QRect n2 = form->On(form->z_n2);
    QCOMPARE(shot.pixelColor(n.topLeft() + QPoint(3, 3)), Look::CellReadBackground);
    QCOMPARE(shot.pixelColor(n2.topLeft() + QPoint(3, 3)), Look::CellIdleBackground(*form->z_n2));
    QVERIFY(Count(shot, n, Look::CellText) > 100);
}

void TestLook::disabledButtonsShowNoGlyph()
{
    const QList<TBitBtn *> buttons{form->bbStart, form->bbNext, form->bbStop, form->bbAuto, form->bbPauseAuto};
    for (TBitBtn *button : buttons) {
        QCOMPARE(button->Glyph().deviceIndependentSize(), QSizeF(24, 24));
        // A glyph of one known colour makes its absence measurable.
        button->SetGlyph(FixtureGlyph());
    }
    const QImage shot = form->Shot();
    for (const TBitBtn *button : buttons) {
        const bool shown = Count(shot, form->On(button), GlyphBadge) > 0;
        QVERIFY2(shown == button->isEnabled(), qPrintable(Describe(button)));
    }
}

void TestLook::screenAndProgramText()
{
    // The screen wraps a long line onto a second row and never scrolls
    // sideways; the user cannot type into it.
    form->mOut->Lines().Add(QStringLiteral("Новое число = -1126087180"));
    QCOMPARE(form->mOut->document()->firstBlock().layout()->lineCount(), 2);
    QVERIFY(!form->mOut->horizontalScrollBar()->isVisible());
    QVERIFY(form->mOut->verticalScrollBar()->isVisible());
    form->mOut->setFocus();
    QTest::keyClicks(form->mOut, QStringLiteral("7"));
    QCOMPARE(form->mOut->toPlainText(), QStringLiteral("Новое число = -1126087180"));

    // The program text cannot be edited, but it can be selected and copied.
    form->PageControl1->SetActivePage(form->TabSheet2);
    // Its lines stand as far apart as the classic control sets 24 px Tahoma,
    // the height of the cell names' labels.
    const QAbstractTextDocumentLayout *layout = form->Memo1->document()->documentLayout();
    const QTextBlock first = form->Memo1->document()->firstBlock();
    QCOMPARE(layout->blockBoundingRect(first.next()).top() - layout->blockBoundingRect(first).top(),
             qreal(form->NLabel->height()));
    QVERIFY(form->Memo1->horizontalScrollBar()->isVisible());
    QVERIFY(form->Memo1->verticalScrollBar()->isVisible());
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, QStringLiteral("x"));
    QTest::keyClick(form->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Memo1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), TracedProgram().join(QLatin1Char('\n')));
}

TAPP_TEST_MAIN(TestLook)
#include "tst_look.moc"
