#pragma once
// An Xvfb server of a test's own on a free display number, stopped when asked (a display that
// goes away under a program) or when the object goes.
#include <sys/types.h>

#include <string>

namespace orbix::test {

class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts a screen of the given size; false when the server did not come up in time.
    bool Start(int width, int height);
    // ":N" once started, else empty.
    const std::string& Name() const { return name_; }
    // Ends the server and waits for it.
    void Stop();

  private:
    pid_t server_ = 0;
    std::string name_;
};

} // namespace orbix::test
