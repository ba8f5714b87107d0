#pragma once
// What every test program sets up before main (see TestEnvironment.cpp), for the programs the
// tests start in turn.

namespace orbix::test {

// The leak checker's options for test programs and for the programs they start.
const char* LeakCheckOptions();

}  // namespace orbix::test
