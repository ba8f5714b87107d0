#include "DisplayLoss.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno> // program_invocation_short_name
#include <cstring>

namespace orbix {
namespace {

// Xlib's types, kept opaque: SDL loads libX11 itself, so the engine does not link it.
struct XlibDisplay;
using IoErrorHandler = int (*)(XlibDisplay*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

void WriteError(const char* text) {
    // Should standard error be gone as well, there is no one left to tell.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

// Nothing of the engine can be trusted to run any more, so only plain system calls are made.
int EndOnLostDisplay(XlibDisplay*) {
    WriteError(program_invocation_short_name);
    WriteError(": the connection to the display was lost\n");
    signal(SIGHUP, SIG_DFL);
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &hangUp, nullptr);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

} // namespace

void EndProcessWhenDisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler")))
        set(EndOnLostDisplay);
    dlclose(x11);
}

} // namespace orbix
