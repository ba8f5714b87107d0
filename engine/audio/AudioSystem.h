#pragma once
// The audio area's engine-wide state in one place, declared so that it is torn down in
// a safe order: music (with its streaming thread) and sound instances release their
// voices before the mixer goes away.
#include "MusicMgrOGG.h"
#include "MusicOGG.h"
#include "SoundMgr.h"
#include "core/Registry.h"
#include "platform/linux/audio/AudioEngine.h"

namespace orbix {

struct AudioSystem {
    AudioEngine engine;
    cSoundMgr sounds{engine};
    OrbixMusicMgrOGG music{engine};
    Registry<OrbixMusicOGG> musicIds{64};
};

AudioSystem& Audio();

} // namespace orbix
