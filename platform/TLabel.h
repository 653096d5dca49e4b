// A label: one line of text, left, right or centred, at the top of its box.
// Opaque labels fill their box with Color first. A disabled label is drawn
// embossed: the text in the button-shadow colour over a copy in the
// button-highlight colour one pixel to the right and down.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class TLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TLabel(QWidget *Parent);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);

    void SetTransparent(bool Value);
    QColor Color() const;
    void SetColor(const QColor &Value);

    QColor FontColor() const;
    void SetFontColor(const QColor &Value);

    // Height of one line of the label's font: the height an auto-sized
    // label takes.
    int TextHeight() const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    QString FCaption;
    QColor FColor;
    QColor FFontColor;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FTransparent = true;
};
