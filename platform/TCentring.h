// Centres a top-level window, frame included, when it is first shown: on the
// whole desktop (every monitor together) or on the work area of its screen.
#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

class TCentring : public QObject
{
    Q_OBJECT

public:
    enum class TArea { Desktop, Screen };

    // Watches Window, which owns it.
    TCentring(QWidget *Window, TArea Area);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Centre();

    QWidget *FWindow;
    TArea FArea;
    enum class TStage { NotYet, Estimated, Done };
    TStage FStage = TStage::NotYet;
    QMargins FCentredFrame;
};
