#include "InputQuery.h"

#include "TApplication.h"
#include "TCaptionBar.h"
#include "TCentring.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <memory>

namespace {

InputQueryHook &Hook()
{
    static InputQueryHook hook;
    return hook;
}

// The dialog shown inside the window that asks, where the platform lets no
// window place itself (Wayland proper): there a dialog of its own would open
// wherever the compositor puts it, and clicking the window behind it would
// take the keyboard away from it. Inside the window it stands centred on it,
// a cover over the rest of the window takes the clicks, and the keyboard
// stays in the dialog: Tab goes round its own controls, and the window's
// keys (its shortcuts) do not act while it is open.
class TQueryDialog : public QDialog
{
public:
    using QDialog::QDialog;

    void Embed() { FEmbedded = true; }

protected:
    bool event(QEvent *Event) override
    {
        if (FEmbedded && Event->type() == QEvent::ShortcutOverride) {
            Event->accept();
            return true;
        }
        return QDialog::event(Event);
    }

    bool focusNextPrevChild(bool Next) override
    {
        if (!FEmbedded)
            return QDialog::focusNextPrevChild(Next);
        QWidget *from = focusWidget();
        if (!from)
            return false;
        QWidget *to = from;
        do {
            to = Next ? to->nextInFocusChain() : to->previousInFocusChain();
        } while (to != from
                 && !(isAncestorOf(to) && to->isVisibleTo(this) && to->isEnabled()
                      && (to->focusPolicy() & Qt::TabFocus)));
        to->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    bool FEmbedded = false;
};

bool RunDialog(const QString &Caption, const QString &Prompt, QString &Value)
{
    QWidget *asking = QApplication::activeWindow();
    // A Wayland compositor activates windows as it likes: the window that
    // asks may not be the active one at that moment.
    if (!asking && Application)
        asking = Application->MainForm();
    const bool ownFrame = DrawsOwnFrame();
    const bool embedded = ownFrame && asking;

    TQueryDialog dialog(asking);
    dialog.setWindowTitle(Caption);
    // Below the dialog, above the rest of the window.
    std::unique_ptr<QWidget> cover;
    TCaptionBar *bar = nullptr;
    if (embedded) {
        cover = std::make_unique<QWidget>(asking);
        cover->setGeometry(asking->rect());
        cover->show();
        dialog.setWindowFlags(Qt::Widget);
        dialog.setAutoFillBackground(true);
        dialog.Embed();
        bar = new TCaptionBar(&dialog);
    } else {
        new TCentring(&dialog, TCentring::TArea::Screen);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setWindowFlags(ownFrame ? Qt::Dialog | Qt::FramelessWindowHint
                                       : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        if (ownFrame)
            bar = new TCaptionBar(&dialog);
    }

    auto *prompt = new QLabel(Prompt, &dialog);
    prompt->setTextFormat(Qt::PlainText);
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("InputQueryEdit"));
    edit->setMaxLength(InputQueryMaxLength);
    edit->setText(Value);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 24);
    prompt->setBuddy(edit);

    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *grid = new QGridLayout(&dialog);
    grid->addWidget(prompt, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    if (bar) {
        // Wide enough for the whole caption.
        const QMargins inner = grid->contentsMargins();
        const int frame = TCaptionBar::Border * 2 + inner.left() + inner.right();
        grid->addItem(new QSpacerItem(bar->WidthForTitle() - frame, 0, QSizePolicy::Fixed), 2, 0, 1, 2);
    }

    dialog.adjustSize();
    if (embedded) {
        QRect place = dialog.rect();
        place.moveCenter(asking->rect().center());
        dialog.move(place.topLeft());
    }
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);

    // A loop of our own instead of exec(): once the application's loop is told
    // to exit, every nested loop ends at once and exec() would report that as
    // a Cancel, so a caller that asks again would never stop asking.
    constexpr int Answered = 1;
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&loop] { loop.exit(Answered); });
    dialog.show();
    if (embedded) {
        cover->raise();
        dialog.raise();
        edit->setFocus(Qt::OtherFocusReason);
    }
    if (loop.exec(QEventLoop::DialogExec) != Answered) {
        if (Application)
            Application->NoteQuit();
        return false;
    }
    if (dialog.result() != QDialog::Accepted)
        return false;
    Value = edit->text();
    return true;
}

} // namespace

void SetInputQueryHook(InputQueryHook NewHook)
{
    Hook() = std::move(NewHook);
}

bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    if (Application && Application->Terminated())
        return false;
    if (Hook())
        return Hook()(Caption, Prompt, Value);
    return RunDialog(Caption, Prompt, Value);
}
