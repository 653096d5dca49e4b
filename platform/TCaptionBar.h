// The frame that the program draws itself where the platform leaves it to
// the program: on Wayland proper (no XWayland), where GNOME and weston draw
// no frame and Qt's stand-in offers minimise and maximise whatever the window
// asks for. A caption bar with the title and a close button only, along the
// top of a window or of a dialog shown inside one, and a one-pixel border.
#pragma once

#include <QWidget>

// Whether windows on this platform get their frame from the program.
bool DrawsOwnFrame();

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
