// The frame that the program draws itself where the environment says so
// (Environment::DrawsOwnFrame): a caption bar with the title and a close
// button only, along the top of a window or of a dialog shown inside one, and
// a one-pixel border.
#pragma once

#include <QWidget>

class TCaptionBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 30;
    static constexpr int Border = 1;

    // Frames Framed, a top-level window or a widget shown as a dialog inside
    // one: takes its top BarHeight pixels and a border of Border pixels as
    // contents margins, follows its width and its title. Framed owns it.
    explicit TCaptionBar(QWidget *Framed);

    // The width the frame needs to show the whole title beside the close
    // button, centred.
    int WidthForTitle() const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    // Drawn active while its window has the keyboard and no dialog shown
    // inside it covers what it frames.
    bool Active() const;
    QRect CloseButton() const;
    QFont TitleFont() const;
    void Place();
    void RepaintAll() const;

    QWidget *FFramed;
    QWidget *FEdges[3] = {};
    bool FHot = false;
    bool FPressed = false;
};
