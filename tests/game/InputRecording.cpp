/*
 * Stores a run's input as plain text and reads it back, Save and Load agreeing on one order:
 * header, seed, frame count, then each frame's message count and its messages.
 */
#include "InputRecording.h"

#include <fstream>
#include <string>

namespace zindral::test {

namespace {

constexpr const char* kHeader = "zindral-input 1";

} // namespace

// One line per message: type, key, x, y, dx, dy, down.
bool InputRecording::Save(const std::filesystem::path& path) const {
    std::ofstream out(path);
    out << kHeader << "\nseed " << seed << "\nframes " << frames.size() << "\n";
    for (const auto& messages : frames) {
        // A frame without input still writes its 0, so later messages keep their frame number when
        // replayed.
        out << messages.size() << "\n";
        for (const orbix::WindowMessage& m : messages)
            out << static_cast<int>(m.type) << ' ' << m.key << ' ' << m.x << ' ' << m.y << ' ' << m.dx << ' '
                << m.dy << ' ' << (m.down ? 1 : 0) << "\n";
    }
    return static_cast<bool>(out);
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string header;
    // A missing file ends here too, since getline fails on a stream that did not open.
    if (!std::getline(in, header) || header != kHeader) return std::nullopt;
    InputRecording r;
    std::string word;
    size_t frameCount = 0;
    if (!(in >> word >> r.seed) || word != "seed") return std::nullopt;
    if (!(in >> word >> frameCount) || word != "frames") return std::nullopt;
    r.frames.resize(frameCount);
    for (auto& messages : r.frames) {
        size_t count = 0;
        if (!(in >> count)) return std::nullopt;
        messages.resize(count);
        for (orbix::WindowMessage& m : messages) {
            int type = 0, down = 0;
            if (!(in >> type >> m.key >> m.x >> m.y >> m.dx >> m.dy >> down)) return std::nullopt;
            // The file holds the enumerator's number, so renumbering MessageType changes what
            // earlier recordings mean.
            m.type = static_cast<orbix::MessageType>(type);
            m.down = down != 0;
        }
    }
    // Text after the last counted frame is ignored.
    return r;
}

} // namespace zindral::test
