#pragma once
// What every test program sets up before main (see TestEnvironment.cpp), for the programs the
// tests start in turn.
#include <string>

namespace orbix::test {

// The leak checker's options for test programs.
const char* LeakCheckOptions();

// For the programs the tests start: a program that closes the engine shuts SDL down, which
// unloads the GL driver and the X libraries, and the checker can no longer name what they leave
// behind. Its leak reports then do not change the exit status; the test looks at them instead.
const char* StartedProgramLeakCheckOptions();
// Whether a leak report in a started program's standard error reaches our own code.
bool LeakReportReachesOurCode(const std::string& errors);

} // namespace orbix::test
