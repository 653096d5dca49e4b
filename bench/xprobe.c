/* Watches a program start on an X server, and presses keys into it.
 *
 *   xprobe launch PROGRAM [ARGS...]
 *       Selects for window creation and mapping on the root window, then
 *       starts PROGRAM and reports, in milliseconds from just before the
 *       exec, when its first top-level window was mapped, when it was first
 *       exposed (-1 if no Expose came) and when the program first drew
 *       into it (the first damage).
 *       Prints "pid map expose paint window" and leaves the program running.
 *   xprobe focus WINDOW
 *       Gives WINDOW the keyboard focus, as a window manager would when it
 *       is clicked (the benchmark's X server runs none).
 *   xprobe keys KEY...
 *       Presses and releases each key through XTEST; "shift+F9" holds Shift.
 *       Single characters are typed as themselves; "Return" is Enter.
 *
 * Events, not polling: every time is taken when the server's event arrives.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Wine makes input-only top-level windows, which cannot be watched for
 * damage (BadMatch), and windows that are gone before they are watched
 * (BadWindow): neither is the program's main window. */
static int ignore_unwatchable(Display *dpy, XErrorEvent *error)
{
    (void)dpy;
    if (error->error_code == BadMatch || error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    fprintf(stderr, "xprobe: X error %d\n", error->error_code);
    exit(2);
}

static int launch(Display *dpy, char **argv)
{
    XSetErrorHandler(ignore_unwatchable);
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "xprobe: no DAMAGE extension\n");
        return 2;
    }
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        /* Our caller reads our output to its end: the program must not hold it open. */
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv);
        perror("xprobe: exec");
        _exit(127);
    }

    Window watched[64];
    int nwatched = 0;
    Window mapped = None;
    double t_map = -1, t_expose = -1, t_paint = -1;
    const int fd = ConnectionNumber(dpy);
    while (t_paint < 0) {
        if (!XPending(dpy)) {
            struct pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) {
                fprintf(stderr, "xprobe: no window after 20 s\n");
                kill(pid, SIGTERM);
                return 1;
            }
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double t = now_ms() - start;
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect
            && nwatched < 64) {
            /* Watch every top-level window from its creation, before it can
             * be mapped or drawn: the program's main window is among them. */
            Window w = ev.xcreatewindow.window;
            watched[nwatched++] = w;
            XSelectInput(dpy, w, ExposureMask | StructureNotifyMask);
            XDamageCreate(dpy, w, XDamageReportNonEmpty);
            XFlush(dpy);
        } else if (ev.type == MapNotify && mapped == None && !ev.xmap.override_redirect) {
            for (int i = 0; i < nwatched; ++i) {
                if (watched[i] == ev.xmap.window) {
                    mapped = ev.xmap.window;
                    t_map = t;
                }
            }
        } else if (ev.type == Expose && ev.xexpose.window == mapped && t_expose < 0) {
            t_expose = t;
        } else if (ev.type == damage_event + XDamageNotify) {
            XDamageNotifyEvent *de = (XDamageNotifyEvent *)&ev;
            XDamageSubtract(dpy, de->damage, None, None);
            if (de->drawable == mapped && t_paint < 0)
                t_paint = t;
        }
    }
    printf("%d %.1f %.1f %.1f %lu\n", (int)pid, t_map, t_expose, t_paint, (unsigned long)mapped);
    return 0;
}

static int keys(Display *dpy, int argc, char **argv)
{
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
        fprintf(stderr, "xprobe: no XTEST extension\n");
        return 2;
    }
    for (int i = 0; i < argc; ++i) {
        const char *name = argv[i];
        int shift = 0;
        if (strncmp(name, "shift+", 6) == 0) {
            shift = 1;
            name += 6;
        }
        KeySym sym = XStringToKeysym(name);
        if (sym == NoSymbol && strlen(name) == 1)
            sym = (KeySym)(unsigned char)name[0];
        KeyCode code = XKeysymToKeycode(dpy, sym);
        if (!code) {
            fprintf(stderr, "xprobe: no key for %s\n", argv[i]);
            return 2;
        }
        KeyCode shift_code = XKeysymToKeycode(dpy, XK_Shift_L);
        if (shift)
            XTestFakeKeyEvent(dpy, shift_code, True, 0);
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
        if (shift)
            XTestFakeKeyEvent(dpy, shift_code, False, 0);
        XSync(dpy, False);
        usleep(20000);
    }
    return 0;
}

static int focus(Display *dpy, const char *window)
{
    char *end;
    const unsigned long id = strtoul(window, &end, 0);
    if (*end || !id) {
        fprintf(stderr, "xprobe: not a window id: %s\n", window);
        return 2;
    }
    XSetInputFocus(dpy, (Window)id, RevertToParent, CurrentTime);
    XSync(dpy, False);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: xprobe launch PROGRAM [ARGS...] | xprobe focus WINDOW | xprobe keys KEY...\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xprobe: cannot open the display\n");
        return 2;
    }
    int rc = 2;
    if (strcmp(argv[1], "launch") == 0)
        rc = launch(dpy, argv + 2);
    else if (strcmp(argv[1], "focus") == 0)
        rc = focus(dpy, argv[2]);
    else if (strcmp(argv[1], "keys") == 0)
        rc = keys(dpy, argc - 2, argv + 2);
    XCloseDisplay(dpy);
    return rc;
}
