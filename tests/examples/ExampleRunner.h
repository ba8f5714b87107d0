#pragma once
// Starting an example as a user would, from a folder of its own, and what it left behind.
#include <functional>
#include <string>
#include <vector>

namespace orbix::test {

struct Finished {
    bool exited = false; // false: killed at the deadline, or ended by a signal
    int status = -1;
    std::string errors; // everything it wrote to standard error
};

// Runs build/example_<name> with the arguments and waits for it with a generous deadline (a
// loaded machine renders slowly), killing it when that passes; `whileWaiting` is called every
// 20 ms or so until it ends. Its write folder lives under ExampleDataRoot().
Finished RunExample(const std::string& name, const std::vector<std::string>& arguments,
                    const std::function<void()>& whileWaiting = {});

// The per-user data folder the examples run with, and one example's write folder in it.
std::string ExampleDataRoot();
std::string ExampleWriteFolder(const std::string& name);

// The engine's reports ("    > message") other than the renderer's choice.
std::vector<std::string> UnexpectedReports(const std::string& errors);

} // namespace orbix::test
