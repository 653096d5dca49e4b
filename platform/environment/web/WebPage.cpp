#include "WebPage.h"

#include <QString>
#include <QWidget>

#include <emscripten/em_js.h>
#include <emscripten/val.h>

#include <string>

// Qt takes what is typed into the dialog's field through an <input> of its
// own at the end of the page, which has no name and which a screen reader
// (Orca, NVDA, JAWS) reads as one more field of the page. Left in the page's
// accessibility tree while no dialog is open, the screen reader's reading of
// the page at load ends on it and takes it for its focus; when the dialog
// opens and Qt gives it the keyboard, the focus is no news to the screen
// reader: it says nothing and stays in its browse mode, where the digits
// typed are its own commands (headings by level) and never reach the field.
// So that field is hidden from screen readers while no dialog is open, and
// named after the dialog, by its caption and prompt, while one is: the focus
// then arrives on a field the screen reader has not seen, which it names and
// passes the keys to (the focus mode that Orca, NVDA and JAWS enter by
// default when an edit field gets the focus).
//
// While no dialog is open the field is inert too: Qt would otherwise keep the
// keyboard there after a dialog closed (it gives that field the focus
// whenever a control of its has it), an unnamed field holding the last answer
// for a screen reader, and hidden while focused, which the browser refuses
// with a warning. The keys then go to the window itself, as before the first
// dialog.
EM_JS(void, WebPageHideTypingField, (), {
    const hide = () => {
        for (const input of document.querySelectorAll("body > input:not([aria-label])")) {
            input.setAttribute("aria-hidden", "true");
            input.inert = true;
        }
    };
    hide();
    new MutationObserver(hide).observe(document.body, { childList: true });
});

EM_JS(void, WebPageNameTypingField, (const char *Name), {
    const name = UTF8ToString(Name);
    for (const input of document.querySelectorAll("body > input")) {
        if (name) {
            input.inert = false;
            input.removeAttribute("aria-hidden");
            input.setAttribute("aria-label", name);
            continue;
        }
        const focused = document.activeElement === input;
        input.removeAttribute("aria-label");
        input.inert = true;
        input.setAttribute("aria-hidden", "true");
        if (focused) {
            // The program's window: the biggest of Qt's canvases.
            let window = null;
            const visit = root => {
                for (const canvas of root.querySelectorAll(".qt-window canvas"))
                    if (!window || canvas.width * canvas.height > window.width * window.height)
                        window = canvas;
                for (const element of root.querySelectorAll("*"))
                    if (element.shadowRoot)
                        visit(element.shadowRoot);
            };
            visit(document);
            window?.focus({ preventScroll: true });
        }
    }
});

// Qt hides the canvas in which a window is drawn from screen readers, and
// then gives that canvas the keyboard whenever the window is activated (a
// click): the browser refuses to hide what has the focus, and warns in the
// console each time. Where the keyboard is, a screen reader says what it is:
// the canvas is the program's window, named by its caption.
EM_JS(void, WebPageNameWindows, (const char *Caption), {
    const caption = UTF8ToString(Caption);
    const visit = root => {
        for (const canvas of root.querySelectorAll(".qt-window canvas")) {
            canvas.removeAttribute("aria-hidden");
            canvas.setAttribute("aria-label", caption);
        }
        for (const element of root.querySelectorAll("*"))
            if (element.shadowRoot)
                visit(element.shadowRoot);
    };
    visit(document);
});

namespace {

using emscripten::val;

val Element(const char *Id)
{
    return val::global("document").call<val>("getElementById", std::string(Id));
}

} // namespace

namespace WebPage {

void ShowMainForm(QWidget *Form)
{
    const std::string caption = Form->windowTitle().toStdString();
    val::global("document").set("title", caption);
    if (val bar = Element("caption"); !bar.isNull())
        bar.set("textContent", caption);
    // Qt shows a top-level window full-screen in a browser: here the screen
    // is the page's frame, exactly the window's size, so the window keeps
    // its own size and the page around it stays the page's.
    Form->show();
    Form->activateWindow();
    WebPageNameWindows(caption.c_str());
    OpenAccessibility(Form);
    WebPageHideTypingField();
}

void Say(const QString &Text)
{
    val region = Element("speech");
    if (region.isNull())
        return;
    // A new piece of text each time: a live region speaks what is added to
    // it, so the same sentence twice is heard twice. A <span> and not a
    // paragraph: the text then lands in the live region's own object, which
    // a screen reader never takes for one more change among many
    // (index.html). The count tells a test (or anyone watching the page)
    // that a sentence was said.
    val piece = val::global("document").call<val>("createElement", std::string("span"));
    piece.set("textContent", Text.toStdString());
    region.call<void>("replaceChildren", piece);
    val dataset = region["dataset"];
    const int said = dataset["count"].isUndefined() ? 0 : std::stoi(dataset["count"].as<std::string>());
    dataset.set("count", std::to_string(said + 1));
}

void DialogOpened(const QString &Caption, const QString &Prompt)
{
    WebPageNameTypingField((Caption + QStringLiteral(". ") + Prompt.trimmed()).toStdString().c_str());
}

void DialogClosed()
{
    WebPageNameTypingField("");
}

void AskBeforeLeaving(bool Busy)
{
    val body = val::global("document")["body"];
    if (!body.isNull())
        body["dataset"].set("busy", Busy ? std::string("1") : std::string("0"));
}

} // namespace WebPage
