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

namespace {

InputQueryHook &Hook()
{
    static InputQueryHook hook;
    return hook;
}

bool RunDialog(const QString &Caption, const QString &Prompt, QString &Value)
{
    QDialog dialog(QApplication::activeWindow());
    new TCentring(&dialog, TCentring::TArea::Screen);
    dialog.setWindowTitle(Caption);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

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

    dialog.adjustSize();
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);

    // A loop of our own instead of exec(): once the application's loop is told
    // to exit, every nested loop ends at once and exec() would report that as
    // a Cancel, so a caller that asks again would never stop asking.
    constexpr int Answered = 1;
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&loop] { loop.exit(Answered); });
    dialog.show();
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
