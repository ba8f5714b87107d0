#include "PrivateDisplay.h"

#include <cstdlib>

#include "support/VirtualDisplay.h"

namespace zindral::test {

bool StartPrivateDisplay(int width, int height) {
    // Stopped with the program's other statics at exit.
    static orbix::test::VirtualDisplay display;
    if (!display.Start(width, height)) return false;
    setenv("DISPLAY", display.Name().c_str(), 1);
    return true;
}

} // namespace zindral::test
