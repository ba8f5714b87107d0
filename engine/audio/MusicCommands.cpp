/*
 * Turns commands addressed by numeric id into calls on the MusicOGG registered under that id.
 * Loading builds a music, lists it with the manager and hands it to the registry; later commands
 * look it up and do nothing, or return 0, when it is absent.
 */
#include <orbix/Music.h>

#include "AudioSystem.h"
#include "core/ErrorReport.h"

namespace orbix {

namespace {

Registry<MusicOGG>& Musics() {
    return Audio().musicIds;
}

// Loads before listing, because once listed the streaming thread may read the format and length.
// The manager keeps only a raw pointer; the returned unique_ptr owns the music, whose destructor
// takes it off the list.
std::unique_ptr<MusicOGG> MakeMusic(const std::string& path) {
    auto music = std::make_unique<MusicOGG>(Audio().music);
    if (!music->Load(path)) return nullptr;
    Audio().music.Add(music.get());
    return music;
}

} // namespace

uint32_t LoadMusicOGG(const std::string& path) {
    return Musics().CreateAuto([&](uint32_t) { return MakeMusic(path); },
                               "Failed to load OGG music - No free IDs found");
}

void LoadMusicOGG(uint32_t id, const std::string& path) {
    Musics().CreateWithId(
        id, [&](uint32_t) { return MakeMusic(path); }, "Failed to load music %d, ID must be greater than 0",
        "Failed to load music %d - ID already exists");
}

// A loop of 1 repeats without end; other values play max(loop, 1) passes, so 0 plays once and 3
// three times.
void PlayMusicOGG(uint32_t id, int loop) {
    if (auto* m = Musics().Get(id, "Failed to play music - music %d does not exist")) m->Play(loop);
}

void PauseMusicOGG(uint32_t id) {
    if (auto* m = Musics().Get(id, "Failed to pause music - music %d does not exist")) m->Pause();
}

void ResumeMusicOGG(uint32_t id) {
    if (auto* m = Musics().Get(id, "Failed to resume music - music %d does not exist")) m->Resume();
}

void StopMusicOGG(uint32_t id) {
    if (auto* m = Musics().Get(id, "Failed to stop music - music %d does not exist")) m->Stop();
}

void DeleteMusicOGG(uint32_t id) {
    Musics().Delete(id);
}

// Mode 1 adds seconds to the current position. The target is clamped to the duration, so -15 at 10
// s gives -5 and lands on 0.
void SeekMusicOGG(uint32_t id, float seconds, int mode) {
    if (auto* m = Musics().Get(id, "Failed to seek music - music %d does not exist")) m->Seek(seconds, mode);
}

void SetMusicLoopCountOGG(uint32_t id, int count) {
    if (auto* m = Musics().Get(id, "Failed to set music loop count - music %d does not exist")) {
        m->SetLoopCount(count);
    }
}

void SetMusicLoopTimesOGG(uint32_t id, float start, float end) {
    auto* m = Musics().Get(id, "Failed to set music loop time - music %d does not exist");
    if (!m) return;
    // Negative times become -1, meaning the stream's own start or end. A start of 5 with an end of
    // 3 is refused and the old times stay.
    if (start < 0) start = -1;
    if (end < 0) end = -1;
    if (end >= 0 && start > end) {
        ReportError("Failed to set OGG loop times, end time must be greater than start time, or equal to -1 "
                    "to play to "
                    "the end");
        return;
    }
    m->SetLoopTimes(start, end);
}

void SetMusicVolumeOGG(uint32_t id, int volume) {
    if (auto* m = Musics().Get(id, "Failed to set music volume - music %d does not exist"))
        m->SetVolume(volume);
}

void SetMusicSystemVolumeOGG(int volume) {
    Audio().music.SetSystemVolume(volume);
}

int GetMusicExistsOGG(uint32_t id) {
    return Musics().Exists(id) ? 1 : 0;
}

int GetMusicPlayingOGG(uint32_t id) {
    auto* m = Musics().Get(id, "Failed to get music playing - music %d does not exist");
    // A paused music still counts as playing, since pausing keeps its playing flag.
    return m && m->IsPlaying() ? 1 : 0;
}

float GetMusicPositionOGG(uint32_t id) {
    auto* m = Musics().Get(id, "Failed to get music position - music %d does not exist");
    return m ? m->Position() : 0.0f;
}

float GetMusicDurationOGG(uint32_t id) {
    auto* m = Musics().Get(id, "Failed to get music duration - music %d does not exist");
    return m ? m->Duration() : 0.0f;
}

int GetMusicLoopCountOGG(uint32_t id) {
    auto* m = Musics().Get(id, "Failed to get music loop count - music %d does not exist");
    // Passes played so far, not the count asked for.
    return m ? m->LoopCount() : 0;
}

} // namespace orbix
