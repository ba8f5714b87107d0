#pragma once
// Finding a program's window on an X display and closing it as a window manager would.
// Include after gtest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>

#include <string>

namespace orbix::test {

// Other tests' windows on the shared display come and go while the tree is walked; a request
// about one that has just gone fails with BadWindow, and Xlib's default handler would end the
// test program. Such a request simply finds nothing.
int IgnoreXError(Display*, XErrorEvent*);

// The process that owns a window, from the _NET_WM_PID property SDL sets; 0 when absent.
long WindowPid(Display* display, Window window);

// The window titled `name` that belongs to process `pid` (other tests on the same display
// may show a window of the same title), or to any process when `pid` is 0; 0 when there is none.
Window FindWindowNamed(Display* display, Window parent, const std::string& name, long pid = 0);

// The window manager's close: WM_DELETE_WINDOW through WM_PROTOCOLS.
void SendWindowClose(Display* display, Window window);

} // namespace orbix::test
