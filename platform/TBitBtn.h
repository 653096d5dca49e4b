// A push button with a bitmap glyph left of its caption, the two centred as
// one block. The glyph's bottom-left pixel colour is transparent. A disabled
// button shows only its caption, greyed, where it stands when enabled.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

class TBitBtn : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TBitBtn(QWidget *Parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString &Value) { setText(Value); }

    // Loads the glyph; the colour of its bottom-left pixel becomes transparent.
    // Bitmap2x, when given, is the same glyph drawn at twice the size, shown
    // in its place on screens of more than one pixel per pixel.
    void SetGlyph(const QPixmap &Bitmap, const QPixmap &Bitmap2x = {});
    const QPixmap &Glyph() const { return FGlyph; }

    // Pixels between glyph and caption.
    int Spacing() const { return FSpacing; }

    QSize sizeHint() const override;

signals:
    void OnClick(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QPixmap FGlyph;
    QPixmap FGlyph2x;
    int FSpacing = 4;
};
