#include "InputQuery.h"

#include "TApplication.h"
#include "TCentring.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

InputQueryHook &Hook()
{
    static InputQueryHook hook;
    return hook;
}

// The dialog of a window, made the first time that window asks and then
// hidden between questions, never destroyed before its window. A screen
// reader learns that a dialog closed (deactivated, hidden) from events it
// reads some time after the dialog has gone from the screen, and asks the
// program about the dialog's objects as it reads them. Had the dialog been
// destroyed on closing, every such question would name an object no longer
// there: Orca 48 asks over a thousand of them each time (each one a warning
// of Qt's AT-SPI bridge on stderr, and nothing said of the window the focus
// went back to until it has given up). Kept, the dialog answers them all.
constexpr auto DialogName = "InputQueryDialog";

QDialog *DialogFor(QWidget *Window)
{
    if (Window) {
        if (auto *kept = Window->findChild<QDialog *>(QLatin1String(DialogName), Qt::FindDirectChildrenOnly))
            return kept;
    }
    auto *dialog = new QDialog(Window);
    dialog->setObjectName(QLatin1String(DialogName));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *prompt = new QLabel(dialog);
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
    return dialog;
}

bool RunDialog(const QString &Caption, const QString &Prompt, QString &Value)
{
    QWidget *window = QApplication::activeWindow();
    // A dialog just closed can still be the active window until the window
    // manager activates its window again.
    if (window && window->objectName() == QLatin1String(DialogName))
        window = window->parentWidget();
    if (!window && Application)
        window = Application->MainForm();
    QDialog *dialog = DialogFor(window);
    // Without a window to keep it, the dialog goes once it has closed.
    std::unique_ptr<QDialog> owned(window ? nullptr : dialog);

    // Centred afresh each time it opens, as a new dialog would be.
    delete dialog->findChild<TCentring *>(QString(), Qt::FindDirectChildrenOnly);
    new TCentring(dialog, TCentring::TArea::Screen);
    dialog->setWindowTitle(Caption);
    dialog->setResult(QDialog::Rejected);
    auto *prompt = dialog->findChild<QLabel *>();
    auto *edit = dialog->findChild<QLineEdit *>();
    prompt->setText(Prompt);
    // The prompt is also the dialog's description, which Orca 48 says with
    // the dialog's title when the dialog becomes its focus (the dialog's
    // static text: its description, else the labels that label nothing;
    // _generate_dialog and _generate_accessible_static_text). The prompt's
    // other way to the listener, as the label of the field when the field
    // gets the focus, is not sure with Orca 48: when it handles the key that
    // opened the dialog only after the dialog is up (a busy machine), it
    // takes the focused field as its focus without a word, then ignores the
    // field's focus event as news of what it already has.
    dialog->setAccessibleDescription(Prompt);
    edit->setText(Value);

    dialog->adjustSize();
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);

    // A loop of our own instead of exec(): once the application's loop is told
    // to exit, every nested loop ends at once and exec() would report that as
    // a Cancel, so a caller that asks again would never stop asking.
    constexpr int Answered = 1;
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, [&loop] { loop.exit(Answered); });
    dialog->show();
    const int how = loop.exec(QEventLoop::DialogExec);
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
