#pragma once
// RIFF/WAVE in memory: reading the format and data chunks, and writing them back. Any format
// tag is read (whether it plays is the voice layer's business); an extensible format keeps
// its sample layout, other extra format bytes are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/linux/audio/WaveFormat.h"

namespace orbix {

struct DecodedSound {
    WaveFormat format;
    std::vector<uint8_t> data;
    bool cutShort = false; // the file ends before the sound data it announces
};

// On failure returns false and sets `failure` to the message tail (" - Not a RIFF file", ...).
// Data shorter than its chunk claims keeps what is there, and the sound counts as cut short
// (unless the chunk gives no length: 0xFFFFFFFF, written by programs that stream).
bool ParseWav(const std::vector<uint8_t>& file, DecodedSound& sound, std::string& failure);

std::vector<uint8_t> BuildWav(const WaveFormat& format, const std::vector<uint8_t>& data);

} // namespace orbix
