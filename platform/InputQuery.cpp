#include "InputQuery.h"

#include "Environment.h"
#include "TApplication.h"
#include "TCaptionBar.h"
#include "TCentring.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <memory>

namespace {

InputQueryHook &Hook()
{
    static InputQueryHook hook;
    return hook;
}

// The dialog shown inside the window that asks, where the environment wants it
// there (Environment::DialogInsideWindow). It stands centred on the window, a
// cover over the rest of the window takes the clicks, and the keyboard stays
// in the dialog: Tab goes round its own controls, and the window's keys (its
// shortcuts) do not act while it is open.
class TQueryDialog : public QDialog
{
public:
    using QDialog::QDialog;

    void Embed() { FEmbedded = true; }

protected:
    bool event(QEvent *Event) override
    {
        if (FEmbedded && isVisible() && Event->type() == QEvent::ShortcutOverride) {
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

// The dialog of a window, made the first time that window asks and then
// hidden between questions, never destroyed before its window: a screen
// reader asks about the dialog's objects for a while after it has closed
// (Orca 48 over a thousand times), and a destroyed dialog would answer none,
// so that nothing is said of the window the focus went back to until it has
// given up (docs/screen-readers.md).
constexpr auto DialogName = "InputQueryDialog";
constexpr auto PromptName = "InputQueryPrompt";

TQueryDialog *DialogFor(QWidget *Window, bool Embedded, bool OwnFrame)
{
    if (Window) {
        // Only dialogs of ours carry the name.
        if (auto *kept = Window->findChild<QDialog *>(QLatin1String(DialogName), Qt::FindDirectChildrenOnly))
            return static_cast<TQueryDialog *>(kept);
    }
    auto *dialog = new TQueryDialog(Window);
    dialog->setObjectName(QLatin1String(DialogName));
    if (Embedded) {
        dialog->setWindowFlags(Qt::Widget);
        dialog->setAutoFillBackground(true);
        dialog->Embed();
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setWindowFlags(OwnFrame ? Qt::Dialog | Qt::FramelessWindowHint
                                        : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }
    if (OwnFrame)
        new TCaptionBar(dialog);

    auto *prompt = new QLabel(dialog);
    prompt->setObjectName(QLatin1String(PromptName));
    prompt->setTextFormat(Qt::PlainText);
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(QStringLiteral("InputQueryEdit"));
    edit->setMaxLength(InputQueryMaxLength);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 24);
    prompt->setBuddy(edit);

    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto *grid = new QGridLayout(dialog);
    grid->addWidget(prompt, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Under a caption bar of our own: as wide as the caption needs, set for
    // each caption.
    if (OwnFrame)
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed), 2, 0, 1, 2);
    return dialog;
}

bool RunDialog(const QString &Caption, const QString &Prompt, QString &Value)
{
    QWidget *asking = QApplication::activeWindow();
    // A dialog just closed can still be the active window until the window
    // manager activates its window again.
    if (asking && asking->objectName() == QLatin1String(DialogName))
        asking = asking->parentWidget();
    // A Wayland compositor activates windows as it likes: the window that
    // asks may not be the active one at that moment.
    if (!asking && Application)
        asking = Application->MainForm();
    const bool ownFrame = Environment::DialogInsideWindow();
    const bool embedded = ownFrame && asking;
    // Where the keyboard goes back to once a dialog inside the window has
    // closed, as it does to a window when its dialog closes.
    const QPointer<QWidget> before = embedded ? QApplication::focusWidget() : nullptr;

    TQueryDialog *dialog = DialogFor(asking, embedded, ownFrame);
    // Without a window to keep it, the dialog goes once it has closed.
    std::unique_ptr<QDialog> owned(asking ? nullptr : dialog);
    dialog->setWindowTitle(Caption);
    // A dialog inside the window is no window of its own, and screen readers
    // know such a widget by its accessible name alone.
    dialog->setAccessibleName(Caption);
    dialog->setResult(QDialog::Rejected);

    // Below the dialog, above the rest of the window.
    std::unique_ptr<QWidget> cover;
    if (embedded) {
        cover = std::make_unique<QWidget>(asking);
        cover->setGeometry(asking->rect());
        cover->show();
    } else {
        // Centred afresh each time it opens, as a new dialog would be.
        delete dialog->findChild<TCentring *>(QString(), Qt::FindDirectChildrenOnly);
        new TCentring(dialog, TCentring::TArea::Screen);
    }

    auto *prompt = dialog->findChild<QLabel *>(QLatin1String(PromptName));
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("InputQueryEdit"));
    prompt->setText(Prompt);
    // The prompt is also the dialog's description, which Orca 48 says with
    // the dialog's title; as the field's label alone it may go unsaid on a
    // busy machine (docs/screen-readers.md).
    dialog->setAccessibleDescription(Prompt);
    edit->setText(Value);

    if (auto *bar = dialog->findChild<TCaptionBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *grid = static_cast<QGridLayout *>(dialog->layout());
        const QMargins inner = grid->contentsMargins();
        const int frame = TCaptionBar::Border * 2 + inner.left() + inner.right();
        grid->itemAtPosition(2, 0)->spacerItem()->changeSize(bar->WidthForTitle() - frame, 0, QSizePolicy::Fixed);
        grid->invalidate();
    }

    dialog->adjustSize();
    if (embedded) {
        QRect place = dialog->rect();
        place.moveCenter(asking->rect().center());
        dialog->move(place.topLeft());
    }
    Environment::DialogOpened(Caption, Prompt);
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);

    // A loop of our own instead of exec(): once the application's loop is told
    // to exit, every nested loop ends at once and exec() would report that as
    // a Cancel, so a caller that asks again would never stop asking.
    constexpr int Answered = 1;
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, [&loop] { loop.exit(Answered); });
    dialog->show();
    if (embedded) {
        cover->raise();
        dialog->raise();
        edit->setFocus(Qt::OtherFocusReason);
    }
    const int how = loop.exec(QEventLoop::DialogExec);
    Environment::DialogClosed();
    // The keyboard goes back where it was, as to a window whose dialog
    // closed; Qt would leave it on a control of the hidden dialog, which in a
    // browser then took every key the window was given.
    if (embedded)
        (before ? before.data() : asking)->setFocus(Qt::OtherFocusReason);
    dialog->hide();
    if (how != Answered) {
        if (Application)
            Application->NoteQuit();
        return false;
    }
    if (dialog->result() != QDialog::Accepted)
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
