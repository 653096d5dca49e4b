#include "TLabel.h"

#include "Fonts.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(QWidget *Parent)
    : QWidget(Parent)
{
}

void TLabel::SetCaption(const QString &Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    update();
}

void TLabel::SetAlignment(Qt::Alignment Value)
{
    FAlignment = Value;
    update();
}

void TLabel::SetTransparent(bool Value)
{
    FTransparent = Value;
    update();
}

QColor TLabel::Color() const
{
    return FColor.isValid() ? FColor : palette().color(QPalette::Button);
}

void TLabel::SetColor(const QColor &Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

QColor TLabel::FontColor() const
{
    return FFontColor.isValid() ? FFontColor : palette().color(QPalette::WindowText);
}

void TLabel::SetFontColor(const QColor &Value)
{
    if (Value == FFontColor)
        return;
    FFontColor = Value;
    update();
}

int TLabel::TextHeight() const
{
    return TextMetric(font()).Height();
}

void TLabel::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(Event);
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!FTransparent)
        p.fillRect(rect(), Color());
    p.setFont(font());
    const QPoint origin = TextOrigin(rect(), FAlignment & Qt::AlignHorizontal_Mask, font(), FCaption);
    if (isEnabled()) {
        p.setPen(FontColor());
        p.drawText(origin, FCaption);
        return;
    }
    p.setPen(palette().color(QPalette::Active, QPalette::Light));
    p.drawText(origin + QPoint(1, 1), FCaption);
    p.setPen(palette().color(QPalette::Active, QPalette::Dark));
    p.drawText(origin, FCaption);
}
