#pragma once
// The input of a run, frame by frame, with the seed its tunnel was built from: saved to a
// file and replayed, the same frames give the same run.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/linux/window/WindowMessage.h"

namespace zindral::test {

struct InputRecording {
    unsigned seed = 0;
    // The window messages injected before each frame, one entry per frame.
    std::vector<std::vector<orbix::WindowMessage>> frames;

    bool Save(const std::filesystem::path& path) const;
    // Empty when the file is missing or not a recording.
    static std::optional<InputRecording> Load(const std::filesystem::path& path);
};

} // namespace zindral::test
