#pragma once
// What every fuzz target shares: the fuzzer's bytes written to a file in a private temporary
// folder, so each input reaches a reader through the engine's file layer exactly as a load
// command's file does, and reports recorded instead of thrown or printed.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orbix::fuzz {

// Writes the bytes to `name` in the process's temporary folder (made on first use, removed at
// exit) and returns the file's "raw:" path for the engine's commands.
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);

// The same file's plain path, for readers that take a resolved path.
std::string PlainPath(const std::string& rawPath);

} // namespace orbix::fuzz
