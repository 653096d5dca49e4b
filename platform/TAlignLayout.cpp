/*
 * Docks child widgets to the edges of their parent and gives what is left to the client controls.
 * SetAlign records a control in its parent's layout, creating that layout at first use, and
 * setGeometry then cuts a strip for each control off a shrinking free rectangle. Realign does this
 * for a whole widget tree at once.
 */
#include "TAlignLayout.h"

#include <QWidget>

TAlignLayout::TAlignLayout(QWidget *Parent)
    : QLayout(Parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

TAlignLayout::~TAlignLayout()
{
    // Deletes the layout items only; the widgets belong to their parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TAlignLayout::AddControl(QWidget *Control, TAlign Align, QMargins Margins)
{
    addChildWidget(Control);
    FItems.append({new QWidgetItem(Control), Align, Margins});
    invalidate();
}

void TAlignLayout::addItem(QLayoutItem *Item)
{
    FItems.append({Item, TAlign::Client, {}});
}

QLayoutItem *TAlignLayout::itemAt(int Index) const
{
    return Index >= 0 && Index < FItems.size() ? FItems[Index].Item : nullptr;
}

QLayoutItem *TAlignLayout::takeAt(int Index)
{
    if (Index < 0 || Index >= FItems.size())
        return nullptr;
    return FItems.takeAt(Index).Item;
}

int TAlignLayout::count() const
{
    return static_cast<int>(FItems.size());
}

QSize TAlignLayout::sizeHint() const
{
    return minimumSize();
}

QSize TAlignLayout::minimumSize() const
{
    // The design is in fixed pixels; docking never asks the parent to grow.
    return {0, 0};
}

// Sides are served in a fixed order, and controls on one side in the order they were added. In a
// 100 by 80 area, a top control 20 high, a bottom one 10 high and a left one 30 wide leave the
// client 70 by 50 at (30, 20).
void TAlignLayout::setGeometry(const QRect &Rect)
{
    QLayout::setGeometry(Rect);
    QRect free = Rect;

    const auto place = [](const Docked &d, const QRect &outer) {
        if (QWidget *w = d.Item->widget())
            w->setGeometry(outer.marginsRemoved(d.Margins));
    };
    // The strip is the control's present size plus its margins, which place() takes off again, so
    // repeated layouts keep a docked control's thickness.
    const auto extent = [](const Docked &d, bool vertical) {
        const QWidget *w = d.Item->widget();
        const QSize size = w ? w->size() : d.Item->sizeHint();
        return vertical ? size.height() + d.Margins.top() + d.Margins.bottom()
                        : size.width() + d.Margins.left() + d.Margins.right();
    };

    for (TAlign side : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
        for (const Docked &d : std::as_const(FItems)) {
            if (d.Align != side)
                continue;
            QRect outer = free;
            switch (side) {
            case TAlign::Top:
                outer.setHeight(extent(d, true));
                // QRect's bottom() and right() are the last pixel inside, hence the steps of one
                // here and below.
                free.setTop(outer.bottom() + 1);
                break;
            case TAlign::Bottom:
                outer.setTop(free.bottom() + 1 - extent(d, true));
                free.setBottom(outer.top() - 1);
                break;
            case TAlign::Left:
                outer.setWidth(extent(d, false));
                free.setLeft(outer.right() + 1);
                break;
            case TAlign::Right:
                outer.setLeft(free.right() + 1 - extent(d, false));
                free.setRight(outer.left() - 1);
                break;
            // The free rectangle is not reduced, so several client controls share the same area.
            case TAlign::Client:
            case TAlign::None:
                break;
            }
            place(d, outer);
        }
    }
}

void SetAlign(QWidget *Control, TAlign Align, QMargins Margins)
{
    QWidget *parent = Control->parentWidget();
    if (!parent || Align == TAlign::None)
        return;
    auto *layout = qobject_cast<TAlignLayout *>(parent->layout());
    if (!layout)
        layout = new TAlignLayout(parent);
    layout->AddControl(Control, Align, Margins);
}

// The parent is laid out before its children, because their own layouts start from the size it has
// just given them. Child windows are left out.
void Realign(QWidget *Root)
{
    if (auto *layout = qobject_cast<TAlignLayout *>(Root->layout()))
        layout->setGeometry(Root->contentsRect());
    for (QObject *child : Root->children()) {
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            Realign(w);
    }
}
