#pragma once
// Virtual displays of a chosen size for test programs: one a program connects to before
// anything else does, or servers of their own for the programs a test starts.
#include <sys/types.h>

#include <string>

namespace zindral::test {

// An Xvfb server on a free display number, stopped when this goes.
class VirtualDisplay {
  public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N" once the server accepts clients; empty when it did not come up.
    const std::string& Name() const { return name_; }

  private:
    pid_t server_ = 0;
    std::string name_;
};

// Starts a display for this program and points DISPLAY at it; false when it did not come up.
bool StartPrivateDisplay(int width, int height);

} // namespace zindral::test
