#include "TBitBtn.h"

#include "Fonts.h"
#include "TApplication.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

TBitBtn::TBitBtn(QWidget *Parent)
    : QAbstractButton(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { RunHandler([this] { emit OnClick(this); }); });
}

namespace {

QPixmap Masked(const QPixmap &Bitmap)
{
    QPixmap glyph = Bitmap;
    if (!glyph.isNull()) {
        const QImage image = glyph.toImage();
        const QColor transparent = image.pixelColor(0, image.height() - 1);
        glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
    }
    return glyph;
}

} // namespace

void TBitBtn::SetGlyph(const QPixmap &Bitmap, const QPixmap &Bitmap2x)
{
    FGlyph = Masked(Bitmap);
    // Masked before it is ever scaled, so that no transparent colour bleeds
    // into the edges.
    FGlyph2x = Masked(Bitmap2x);
    FGlyph2x.setDevicePixelRatio(2);
    update();
}

QSize TBitBtn::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {textWidth + FGlyph.width() + FSpacing + 16, qMax(FGlyph.height(), TextMetric(font()).Height()) + 10};
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QFontMetrics fm = fontMetrics();
    const int textWidth = fm.horizontalAdvance(text());
    const QSize glyph = FGlyph.isNull() ? QSize() : FGlyph.deviceIndependentSize().toSize();
    const int gap = glyph.isEmpty() || text().isEmpty() ? 0 : FSpacing;
    const int blockWidth = glyph.width() + gap + textWidth;
    QRect content = rect();
    if (isDown())
        content.translate(1, 1);
    const int left = content.left() + (content.width() - blockWidth) / 2;

    if (!glyph.isEmpty() && isEnabled()) {
        const QPixmap &bitmap = devicePixelRatioF() > 1 && !FGlyph2x.isNull() ? FGlyph2x : FGlyph;
        // Whole multiples keep every pixel sharp; only a fractional one such
        // as 48 px shown on 36 is smoothed.
        const qreal scale = devicePixelRatioF() / bitmap.devicePixelRatio();
        p.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
        p.drawPixmap(QRect(QPoint(left, content.top() + (content.height() - glyph.height()) / 2), glyph), bitmap);
    }

    const QRect textRect(left + glyph.width() + gap, content.top(), textWidth, content.height());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(TextOrigin(textRect, Qt::AlignLeft | Qt::AlignVCenter, font(), text()), text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
