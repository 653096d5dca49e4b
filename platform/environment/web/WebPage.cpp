#include "WebPage.h"

#include <QString>
#include <QWidget>

#include <emscripten/em_js.h>
#include <emscripten/val.h>

#include <string>

// Qt builds the page's accessibility tree (the buttons, tabs, cells and
// screen by name) only once a hidden "Enable Screen Reader" button in the
// window is pressed; a blind pupil must not have to find it. And it puts a
// text's name in a text area's content, and an edit field's name first in
// the field's content and from its first change on in its form-field name,
// where screen readers read none of them as the name: each is copied to the
// element's label, now and whenever Qt changes it (the dialog's field too).
// Done from the page's own loop, once the window is in the page.
EM_JS(void, WebPageOpenAccessibility, (), {
    const label = root => {
        for (const element of root.querySelectorAll(".qt-window-a11y-container textarea, .qt-window-a11y-container input")) {
            const name = element.tagName === "INPUT" ? element.getAttribute("name") ?? element.textContent
                                                    : element.textContent;
            if (element.getAttribute("aria-label") !== name)
                element.setAttribute("aria-label", name);
        }
    };
    const visit = root => {
        for (const button of root.querySelectorAll("button"))
            if (button.textContent === "Enable Screen Reader")
                button.click();
        if (root instanceof ShadowRoot) {
            label(root);
            new MutationObserver(() => label(root)).observe(root, {
                subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ["name"]
            });
        }
        for (const element of root.querySelectorAll("*"))
            if (element.shadowRoot)
                visit(element.shadowRoot);
    };
    setTimeout(() => visit(document), 0);
});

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
EM_JS(void, WebPageHideTypingField, (), {
    const hide = () => {
        for (const input of document.querySelectorAll("body > input:not([aria-label])"))
            input.setAttribute("aria-hidden", "true");
    };
    hide();
    new MutationObserver(hide).observe(document.body, { childList: true });
});

EM_JS(void, WebPageNameTypingField, (const char *Name), {
    const name = UTF8ToString(Name);
    for (const input of document.querySelectorAll("body > input")) {
        if (name) {
            input.setAttribute("aria-label", name);
            input.removeAttribute("aria-hidden");
        } else {
            input.removeAttribute("aria-label");
            input.setAttribute("aria-hidden", "true");
        }
    }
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
    WebPageOpenAccessibility();
    WebPageHideTypingField();
}

void Say(const QString &Text)
{
    val region = Element("speech");
    if (region.isNull())
        return;
    // A new paragraph each time: a live region speaks what is added to it,
    // so the same sentence twice is heard twice. The count tells a test (or
    // anyone watching the page) that a sentence was said.
    val paragraph = val::global("document").call<val>("createElement", std::string("p"));
    paragraph.set("textContent", Text.toStdString());
    region.call<void>("replaceChildren", paragraph);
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
