// Docking of child controls to the sides of their parent, in the toolkit's
// classic order: all top ones first (in the order they were docked), then
// bottom, left, right, and last the one that fills what is left. Each docked
// control keeps its own height (top, bottom) or width (left, right) and
// stretches across the other direction; margins are kept around it.
// Controls that are not docked keep the place they were given.
#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

class QWidget;

enum class TAlign { None, Top, Bottom, Left, Right, Client };

class TAlignLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TAlignLayout(QWidget *Parent);
    ~TAlignLayout() override;

    void AddControl(QWidget *Control, TAlign Align, QMargins Margins = {});

    void addItem(QLayoutItem *Item) override;
    QLayoutItem *itemAt(int Index) const override;
    QLayoutItem *takeAt(int Index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &Rect) override;

private:
    struct Docked
    {
        QLayoutItem *Item;
        TAlign Align;
        QMargins Margins;
    };
    QList<Docked> FItems;
};

// Docks Control in its parent, creating the parent's layout on first use.
void SetAlign(QWidget *Control, TAlign Align, QMargins Margins = {});

// Places every docked control below Root now, parents before children,
// without waiting for the window to be shown.
void Realign(QWidget *Root);
