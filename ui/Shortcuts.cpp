// Presenter keys. A remote or the keyboard reaches the five commands from
// anywhere in the window, whichever tab is shown and whatever has focus. A key
// is a click on its button, so a disabled button ignores its key too.

#include "TBitBtn.h"
#include "Unit1.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

void TForm1::BindShortcuts()
{
    const struct
    {
        TBitBtn *Button;
        QList<QKeySequence> Keys;
        // As printed on the keys, for the tooltip.
        QString Names;
    } bindings[] = {
        {bbStart, {QKeySequence(Qt::Key_F9)}, QStringLiteral("F9")},
        {bbNext, {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_F8)}, QStringLiteral("Page Down, F8")},
        {bbStop, {QKeySequence(Qt::CTRL | Qt::Key_F2)}, QStringLiteral("Ctrl+F2")},
        {bbAuto, {QKeySequence(Qt::SHIFT | Qt::Key_F9)}, QStringLiteral("Shift+F9")},
        {bbPauseAuto, {QKeySequence(Qt::Key_F5)}, QStringLiteral("F5")},
    };
    for (const auto &binding : bindings) {
        TBitBtn *button = binding.Button;
        for (const QKeySequence &key : binding.Keys) {
            // Bound to the window, not the button: the buttons are hidden
            // while the second tab is shown and would lose their keys.
            auto *shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            // A held key is one step, not a burst that races through the run.
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, button, [button] {
                // The input dialog is modal; keys must not step past it.
                if (!QApplication::activeModalWidget())
                    button->click();
            });
        }
        button->setToolTip((binding.Keys.size() > 1 ? QStringLiteral("Клавиши: ") : QStringLiteral("Клавиша: "))
                           + binding.Names);
    }
}
