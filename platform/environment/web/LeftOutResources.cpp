// Qt's own resources that the page leaves out (WebPage.cmake,
// web_leave_out_resources) and that QApplication registers by name: its
// start-up calls these two functions, and the linker would take the whole
// resource object from Qt Widgets for them, the styles' standard icons
// (370 kB of PNG that gzip hardly shrinks) and the message box's Qt logo.
// Defined here, in an object of the program itself, they register nothing and
// the linker takes neither object. The one standard icon a window of ours
// shows, the error box's, is in a resource of the page's own.
//
// Should anything else of Qt ever need those objects, the link fails with the
// symbols defined twice, so this never hides a resource silently.

int qInitResources_qstyle() { return 1; }
int qInitResources_qmessagebox() { return 1; }
