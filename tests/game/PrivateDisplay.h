#pragma once
// A virtual display of a chosen size for one test program, started before anything connects
// to a display and stopped at exit.
namespace zindral::test {

// Starts Xvfb on a free display number and points DISPLAY at it; false when it did not come up.
bool StartPrivateDisplay(int width, int height);

} // namespace zindral::test
