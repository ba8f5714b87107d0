#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orbix::mediagen {

// A sound effect: its file name under sounds/ and its mono samples at 44.1 kHz.
struct SoundEffect {
    std::string fileName;
    std::function<std::vector<float>()> make;
};

// The 18 effects the game loads at start-up.
std::vector<SoundEffect> SoundEffects();

} // namespace orbix::mediagen
