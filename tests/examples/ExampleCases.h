#pragma once
// What each example is run with and what its picture (or the files it wrote) must show.
#include <ostream>
#include <vector>

#include "Screenshot.h"

namespace orbix::test {

// Every example opens a 640 x 360 window, centred on a display of this size.
constexpr int kDisplayWidth = 1280, kDisplayHeight = 720;
constexpr int kWindowWidth = 640, kWindowHeight = 360;

struct ExampleCase {
    const char* name; // the folder in examples/, the program example_<name>
    int frames;
    void (*prepare)();      // what to arrange before it starts (null: nothing)
    void (*whileRunning)(); // done again and again while it runs (null: nothing)
    void (*check)(const Screenshot& lastFrame);
};

// Names the case in test output.
void PrintTo(const ExampleCase& example, std::ostream* out);

const std::vector<ExampleCase>& ExampleCases();

} // namespace orbix::test
