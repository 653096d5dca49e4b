#include "TPageControl.h"

#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The classic page control keeps a fixed frame around its sheets whatever
// the style: the row of tabs takes the top 20 pixels, the sheet's frame
// starts there, and a sheet sits 4 pixels inside it on every side. Qt's
// styles size the frame from their own metrics (Fusion leaves 850 x 516 of
// 854 x 541), so this style puts the tab row, frame and sheet there instead.
class TPageStyle : public QProxyStyle
{
public:
    static constexpr int TabRowHeight = 20;
    static constexpr int SheetInset = 4;

    QRect subElementRect(SubElement Element, const QStyleOption *Option, const QWidget *Widget) const override
    {
        const QRect whole = Option ? Option->rect : QRect();
        switch (Element) {
        case SE_TabWidgetTabPane:
            return whole.adjusted(0, TabRowHeight, 0, 0);
        case SE_TabWidgetTabContents:
            return whole.adjusted(SheetInset, TabRowHeight + SheetInset, -SheetInset, -SheetInset);
        case SE_TabWidgetTabBar: {
            QRect bar = QProxyStyle::subElementRect(Element, Option, Widget);
            bar.moveTopLeft(whole.topLeft() + QPoint(2, 0));
            bar.setHeight(qMin(bar.height(), TabRowHeight + 2));
            return bar;
        }
        default:
            return QProxyStyle::subElementRect(Element, Option, Widget);
        }
    }
};

} // namespace

TTabSheet::TTabSheet(QWidget *Parent)
    : QWidget(Parent)
{
}

TPageControl::TPageControl(QWidget *Parent)
    : QTabWidget(Parent)
{
    setDocumentMode(false);
    auto *pageStyle = new TPageStyle;
    pageStyle->setParent(this);
    setStyle(pageStyle);
}

void TPageControl::AddSheet(TTabSheet *Sheet, const QString &Caption)
{
    addTab(Sheet, Caption);
}

void TPageControl::SetActivePage(TTabSheet *Sheet)
{
    setCurrentWidget(Sheet);
}
