// The page around the program when it runs in a browser (WebAssembly): the
// caption above the window, the page's title, and the live region through
// which screen readers hear what the program announces. The page itself is
// index.html.in.
#pragma once

class QString;
class QWidget;

namespace WebPage {

// Shows Form, the program's window, in the page: it fills the frame the page
// keeps for it (the window's own size, centred in the page), and its caption
// becomes the page's title and the title bar drawn above the frame.
void ShowMainForm(QWidget *Form);

// Opens Qt's accessibility tree of the page for screen readers, without the
// hidden switch Qt would have a user find, and keeps every element of it
// telling what the controls show (WebAccessibility.cpp). ShowMainForm calls it.
void OpenAccessibility(QWidget *Form);

// Hands Text to the page's live region, which screen readers speak; the same
// text twice is spoken twice.
void Say(const QString &Text);

// The input dialog opening with Caption and Prompt, before its field takes
// the keyboard; and closed again. The page names the field a screen reader reads
// for it, and lets the screen reader see the focus arrive there.
void DialogOpened(const QString &Caption, const QString &Prompt);
void DialogClosed();

// While Busy, a reload or the closing of the page asks first, as a page with
// unsaved work does.
void AskBeforeLeaving(bool Busy);

} // namespace WebPage
