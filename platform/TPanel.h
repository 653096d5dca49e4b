// A panel: from the outside in, an optional sunken client edge, a raised or
// lowered bevel, a border of its own colour, and a caption centred in what is
// left; the fill of its own colour is optional.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

enum class TBevelCut { None, Lowered, Raised };

class TPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TPanel(QWidget *Parent);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);

    // The fill; while ParentBackground is on the panel paints no fill and the
    // parent shows through.
    QColor Color() const;
    void SetColor(const QColor &Value);
    void SetParentBackground(bool Value);

    QColor FontColor() const;
    void SetFontColor(const QColor &Value);

    void SetBevelOuter(TBevelCut Value);
    // A 2-pixel sunken frame outside the bevel.
    void SetClientEdge(bool Value);
    // Pixels of the panel's own colour inside the bevel, around the caption.
    void SetBorderWidth(int Value);
    // A caption wider than the panel is drawn in a smaller size of its font
    // instead of being cut at both ends, so a long number reads whole.
    void SetShrinkCaptionToFit(bool Value);
    // The font the caption is drawn in: the panel's font, or a smaller size of
    // it when the caption must shrink to fit.
    QFont CaptionFont() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    void UpdateMargins();

    QString FCaption;
    QColor FColor;
    QColor FFontColor;
    bool FParentBackground = true;
    bool FClientEdge = false;
    int FBorderWidth = 0;
    bool FShrinkCaptionToFit = false;
    TBevelCut FBevelOuter = TBevelCut::Raised;
};
