#pragma once
// What every example shares: its command line and the frame loop around Sync.
//
//   --frames N         quit by itself after N frames (the tests use it)
//   --screenshot FILE  save the last frame as a PNG before quitting (FILE relative to the
//                      folder the program was started from)
//
// Escape quits as well; a screenshot is taken of that last frame too.
#include <string>

namespace example {

class ExampleLoop {
  public:
    // Reads the command line; call it before OpenApplication, which changes the current folder.
    ExampleLoop(int argc, char** argv);

    // False after a command line it could not read (the usage is on standard error).
    bool Ok() const { return ok_; }
    // Handles the window's messages; false once the program should end.
    bool Running();
    // Ends the frame: draws and shows it (saving it first when it is the last of a
    // --screenshot run).
    void Sync();

  private:
    bool ok_ = true;
    bool finished_ = false;
    int frameLimit_ = -1; // no limit
    int frame_ = 0;
    std::string screenshotPath_; // absolute; empty when none was asked for
};

} // namespace example
