#include "TBitBtn.h"

#include "Fonts.h"

#include <QBitmap>
#include <QImage>
#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(QWidget *Parent)
    : QAbstractButton(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { emit OnClick(this); });
}

void TBitBtn::SetGlyph(const QPixmap &Bitmap)
{
    FGlyph = Bitmap;
    if (!FGlyph.isNull()) {
        const QImage image = FGlyph.toImage();
        const QColor transparent = image.pixelColor(0, image.height() - 1);
        FGlyph.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
    }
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

    if (!glyph.isEmpty() && isEnabled())
        p.drawPixmap(left, content.top() + (content.height() - glyph.height()) / 2, FGlyph);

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
