#pragma once
// The audio area's engine-wide state in one place, declared so that it is torn down in
// a safe order: music (with its streaming thread) and sound instances release their
// voices before the mixer goes away.
#include "MusicManagerOGG.h"
#include "MusicOGG.h"
#include "SoundManager.h"
#include "core/Registry.h"
#include "platform/linux/audio/AudioEngine.h"

namespace orbix {

struct AudioSystem {
    AudioEngine engine;
    SoundManager sounds{engine};
    MusicManagerOGG music{engine};
    Registry<MusicOGG> musicIds{64};
};

AudioSystem& Audio();

} // namespace orbix
