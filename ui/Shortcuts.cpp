// Presenter keys. A remote or the keyboard reaches the five commands from
// anywhere in the window, whichever tab is shown and whatever has focus. A key
// is a click on its button, so a disabled button ignores its key too, and a
// key waits with the commands while the dialog asks (TForm1::RunCommand).

#include "ButtonTable.h"
#include "TBitBtn.h"
#include "Unit1.h"

#include <QKeySequence>
#include <QShortcut>

void TForm1::BindShortcuts()
{
    for (const TButtonInfo &binding : ButtonTable) {
        TBitBtn *button = this->*binding.Button;
        int keys = 0;
        for (const QKeyCombination key : binding.Keys) {
            if (key.key() == Qt::Key_unknown)
                continue;
            ++keys;
            // Bound to the window, not the button: the buttons are hidden
            // while the second tab is shown and would lose their keys.
            auto *shortcut = new QShortcut(QKeySequence(key), this);
            shortcut->setContext(Qt::WindowShortcut);
            // A held key is one step, not a burst that races through the run.
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, button, &TBitBtn::click);
        }
        button->setToolTip((keys > 1 ? QStringLiteral("Клавиши: ") : QStringLiteral("Клавиша: "))
                           + QString::fromUtf8(binding.KeyNames));
    }
}
