#include "TCaptionBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int ButtonSize = 22;
constexpr int ButtonMargin = (TCaptionBar::BarHeight - TCaptionBar::Border - ButtonSize) / 2;
constexpr int TitlePadding = 8;

QColor FrameColour(const QWidget *Widget, bool Active)
{
    return Active ? Widget->palette().color(QPalette::Active, QPalette::Highlight)
                  : Widget->palette().color(QPalette::Active, QPalette::Dark);
}

QColor TitleColour(const QWidget *Widget, bool Active)
{
    return Active ? Widget->palette().color(QPalette::Active, QPalette::HighlightedText)
                  : Widget->palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

TCaptionBar::TCaptionBar(QWidget *Framed)
    : QWidget(Framed)
    , FFramed(Framed)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    for (QWidget *&edge : FEdges) {
        edge = new QWidget(Framed);
        edge->setAttribute(Qt::WA_OpaquePaintEvent);
        edge->installEventFilter(this);
    }
    Framed->setContentsMargins(Border, BarHeight, Border, Border);
    Framed->installEventFilter(this);
    Place();
}

int TCaptionBar::WidthForTitle() const
{
    // The title is centred on the whole bar, so the close button's side is
    // kept free on both sides.
    const int title = QFontMetrics(TitleFont()).horizontalAdvance(FFramed->windowTitle());
    return title + 2 * (TitlePadding + ButtonSize + ButtonMargin + Border);
}

QFont TCaptionBar::TitleFont() const
{
    QFont font = FFramed->font();
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QRect TCaptionBar::CloseButton() const
{
    return {width() - Border - ButtonMargin - ButtonSize, Border + ButtonMargin, ButtonSize, ButtonSize};
}

bool TCaptionBar::Active() const
{
    const QWidget *top = FFramed->window();
    if (!top->isActiveWindow() || !FFramed->isVisible())
        return false;
    // Not while a bar of something shown inside ours (the input dialog) is up.
    const auto bars = top->findChildren<TCaptionBar *>();
    return std::ranges::none_of(bars, [this](const TCaptionBar *other) {
        return other != this && other->isVisible() && FFramed->isAncestorOf(other->FFramed);
    });
}

void TCaptionBar::Place()
{
    const QRect all = FFramed->rect();
    setGeometry(0, 0, all.width(), BarHeight);
    FEdges[0]->setGeometry(0, BarHeight, Border, all.height() - BarHeight);
    FEdges[1]->setGeometry(all.width() - Border, BarHeight, Border, all.height() - BarHeight);
    FEdges[2]->setGeometry(0, all.height() - Border, all.width(), Border);
    raise();
    for (QWidget *edge : FEdges)
        edge->raise();
}

void TCaptionBar::RepaintAll() const
{
    // A dialog shown or hidden inside the window changes the look of the
    // window's own bar too.
    const auto bars = FFramed->window()->findChildren<TCaptionBar *>();
    for (TCaptionBar *bar : bars) {
        bar->update();
        for (QWidget *edge : bar->FEdges)
            edge->update();
    }
}

bool TCaptionBar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FFramed) {
        switch (Event->type()) {
        case QEvent::Resize:
            Place();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
        case QEvent::Show:
        case QEvent::Hide:
            RepaintAll();
            break;
        default:
            break;
        }
    } else if (Event->type() == QEvent::Paint) {
        auto *edge = static_cast<QWidget *>(Watched);
        QPainter painter(edge);
        painter.fillRect(edge->rect(), FrameColour(this, Active()));
        return true;
    }
    return false;
}

void TCaptionBar::paintEvent(QPaintEvent *)
{
    const bool active = Active();
    QPainter painter(this);
    painter.fillRect(rect(), FrameColour(this, active));

    const QColor ink = TitleColour(this, active);
    painter.setPen(ink);
    painter.setFont(TitleFont());
    const QRect titleArea = rect().adjusted(TitlePadding, Border, -TitlePadding, 0);
    painter.drawText(titleArea, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(FFramed->windowTitle(), Qt::ElideRight,
                                                      titleArea.width()));

    const QRect button = CloseButton();
    if (FHot) {
        QColor hot = ink;
        hot.setAlpha(FPressed ? 96 : 48);
        painter.fillRect(button, hot);
    }
    QPen cross(ink, 2);
    painter.setPen(cross);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF mark = QRectF(button).adjusted(7, 7, -7, -7);
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.drawLine(mark.bottomLeft(), mark.topRight());
}

void TCaptionBar::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    if (CloseButton().contains(Event->position().toPoint())) {
        FPressed = true;
        update();
    } else if (FFramed->isWindow() && FFramed->windowHandle()) {
        // The compositor moves the window; the program cannot.
        FFramed->windowHandle()->startSystemMove();
    }
}

void TCaptionBar::mouseMoveEvent(QMouseEvent *Event)
{
    const bool hot = CloseButton().contains(Event->position().toPoint());
    if (hot != FHot) {
        FHot = hot;
        update();
    }
}

void TCaptionBar::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    update();
    if (CloseButton().contains(Event->position().toPoint()))
        FFramed->close();
}

void TCaptionBar::leaveEvent(QEvent *)
{
    FHot = false;
    FPressed = false;
    update();
}
