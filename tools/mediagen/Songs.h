#pragma once
#include <string>
#include <vector>

#include "Sequencer.h"

namespace orbix::mediagen {

struct SongFile {
    std::string fileName; // under sounds/
    SongPlan plan;
};

// Main theme (driving), bonus round (bright) and boss fight (tense); each over 60 s.
std::vector<SongFile> Songs();

} // namespace orbix::mediagen
