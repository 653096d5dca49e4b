// The modal one-line text input dialog.
#pragma once

#include <QString>
#include <functional>

// Shows a fixed-size dialog titled Caption, centred on the screen, with Prompt
// beside one edit field that starts with Value, all of it selected. The field
// takes at most 255 characters. Returns true on OK (or Enter) and only then
// stores the edited text into Value; Cancel, Esc and closing return false.
// While it is open every other window of the program is disabled. Once the
// application has been asked to quit it returns false without showing.
// Where the environment wants it inside the window that asks (Wayland proper,
// a browser) the dialog is shown there, centred on it, and that window takes
// neither clicks nor keys until it closes.
bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value);

// Lets a test answer in place of a person: while a hook is set, InputQuery
// checks the quit request as usual and then calls the hook instead of
// showing the dialog. An empty hook brings the real dialog back.
using InputQueryHook = std::function<bool(const QString &Caption, const QString &Prompt, QString &Value)>;
void SetInputQueryHook(InputQueryHook Hook);

inline constexpr int InputQueryMaxLength = 255;
