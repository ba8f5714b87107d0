// gtest's names first, as everywhere Xlib's macros meet it.
#include <gtest/gtest.h>

#include "support/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace orbix::test {

// Takes effect once a test passes it to XSetErrorHandler; Xlib ignores the value it returns.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

long WindowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    // With True the atom is looked up, not created: None means no client has named this property
    // yet, so no window can carry it.
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) == Success &&
        data && items == 1) {
        // Xlib hands back format 32 items as C longs, even where a long has 64 bits, hence the
        // cast.
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// Walks the tree depth first, testing a child's own title before its descendants; `parent` itself
// is not tested.
Window FindWindowNamed(Display* display, Window parent, const std::string& name, long pid) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title) {
            if (name == title && (pid == 0 || WindowPid(display, children[i]) == pid)) found = children[i];
            XFree(title);
        }
        if (!found) found = FindWindowNamed(display, children[i], name, pid);
    }
    if (children) XFree(children);
    return found;
}

void SendWindowClose(Display* display, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &close);
    // XSendEvent just queues the request, so without the flush it could sit in Xlib's buffer.
    XFlush(display);
}

} // namespace orbix::test
