// Linked into every test program, so the tests hold however they are started (ctest or by hand).
#include "support/TestEnvironment.h"

#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace orbix::test {

// Leaks inside system libraries (Mesa, X11, SDL's drivers, D-Bus) are not ours.
// Thread-local storage is not scanned: the leak checker's record of the main thread's dynamic
// thread-local blocks is sometimes garbage by the time it runs at exit (once the GL driver and
// the audio threads have come and gone), and reading it crashes the checker. No code of ours
// keeps memory reachable only through a thread-local.
const char* LeakCheckOptions() {
    return "suppressions=" ORBIX_LSAN_SUPPRESSIONS ":print_suppressions=0:use_tls=0";
}

const char* StartedProgramLeakCheckOptions() {
    return "suppressions=" ORBIX_LSAN_SUPPRESSIONS ":print_suppressions=0:use_tls=0:exitcode=0";
}

bool LeakReportReachesOurCode(const std::string& errors) {
    const size_t report = errors.find("LeakSanitizer");
    if (report == std::string::npos) return false;
    return errors.find(" in orbix::", report) != std::string::npos ||
           errors.find(" in zindral::", report) != std::string::npos ||
           errors.find(" in main ", report) != std::string::npos;
}

} // namespace orbix::test

extern "C" const char* __lsan_default_options() {
    return orbix::test::LeakCheckOptions();
}

namespace {

// Tests never need a sound card: the dummy driver unless the caller chose another.
const bool kAudioDriverChosen = [] { return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();

// Tests draw on the X display. Should it refuse a connection, SDL would otherwise go on to
// other video drivers, load and unload their libraries, and leave allocations behind that the
// leak checker can no longer name; the test would also no longer run on the display it checks.
const bool kVideoDriverChosen = [] { return setenv("SDL_VIDEODRIVER", "x11", 0) == 0; }();

// Mesa's software rasteriser draws on the calling thread instead of a pool of its own. The leak
// checker stops every thread at exit, and rasteriser threads still winding down then can crash it.
const bool kRasteriserThreadsOff = [] { return setenv("LP_NUM_THREADS", "0", 0) == 0; }();

// Programs that close the engine shut SDL down, which unloads the GL driver and the X libraries
// it loaded. Allocations those libraries leave behind can then no longer be named, so the leak
// checker cannot match them to the suppressions above. Pinned here, they stay mapped to the end.
const bool kSystemLibrariesPinned = [] {
    for (const char* library :
         {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libX11.so.6",
          "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2", "libXfixes.so.3", "libXss.so.1",
          "libxkbcommon.so.0"}) {
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
    return true;
}();

// Tests leave the user's shader cache alone: no cache files in the home folder, and no cache
// writer thread still busy when the leak checker runs at exit.
const bool kShaderCacheOff = [] { return setenv("MESA_SHADER_CACHE_DISABLE", "true", 0) == 0; }();

} // namespace
