#include "TPanel.h"

#include "Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

namespace {
constexpr int ClientEdgeWidth = 2;
constexpr int BevelWidth = 1;
} // namespace

TPanel::TPanel(QWidget *Parent)
    : QWidget(Parent)
{
    UpdateMargins();
}

void TPanel::SetCaption(const QString &Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    update();
}

QColor TPanel::Color() const
{
    return FColor.isValid() ? FColor : palette().color(QPalette::Button);
}

void TPanel::SetColor(const QColor &Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TPanel::SetParentBackground(bool Value)
{
    FParentBackground = Value;
    update();
}

QColor TPanel::FontColor() const
{
    return FFontColor.isValid() ? FFontColor : palette().color(QPalette::WindowText);
}

void TPanel::SetFontColor(const QColor &Value)
{
    FFontColor = Value;
    update();
}

void TPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    UpdateMargins();
    update();
}

void TPanel::SetClientEdge(bool Value)
{
    FClientEdge = Value;
    UpdateMargins();
    update();
}

void TPanel::SetBorderWidth(int Value)
{
    FBorderWidth = qMax(Value, 0);
    UpdateMargins();
    update();
}

void TPanel::UpdateMargins()
{
    const int m = (FClientEdge ? ClientEdgeWidth : 0) + (FBevelOuter != TBevelCut::None ? BevelWidth : 0) + FBorderWidth;
    setContentsMargins(m, m, m, m);
}

void TPanel::SetShrinkCaptionToFit(bool Value)
{
    FShrinkCaptionToFit = Value;
    update();
}

QFont TPanel::CaptionFont() const
{
    QFont captionFont = font();
    if (!FShrinkCaptionToFit || captionFont.pixelSize() <= 0)
        return captionFont;
    const int room = contentsRect().width();
    constexpr int SmallestSize = 8;
    for (int size = captionFont.pixelSize();
         size > SmallestSize && QFontMetrics(captionFont).horizontalAdvance(FCaption) > room; --size)
        captionFont.setPixelSize(size - 1);
    return captionFont;
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    if (!FParentBackground)
        p.fillRect(r, Color());
    if (FClientEdge) {
        qDrawWinPanel(&p, r, palette(), true);
        r.adjust(ClientEdgeWidth, ClientEdgeWidth, -ClientEdgeWidth, -ClientEdgeWidth);
    }
    if (FBevelOuter != TBevelCut::None) {
        qDrawShadePanel(&p, r, palette(), FBevelOuter == TBevelCut::Lowered, BevelWidth);
        r.adjust(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    }
    r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    if (!FCaption.isEmpty()) {
        p.setClipRect(r);
        p.setPen(FontColor());
        const QFont captionFont = CaptionFont();
        p.setFont(captionFont);
        p.drawText(TextOrigin(r, Qt::AlignCenter, captionFont, FCaption), FCaption);
    }
}
