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

void AskBeforeLeaving(bool Busy)
{
    val body = val::global("document")["body"];
    if (!body.isNull())
        body["dataset"].set("busy", Busy ? std::string("1") : std::string("0"));
}

} // namespace WebPage
