#pragma once
// Sound effects: a fixed table of sounds held whole in memory as PCM, and the live
// instances playing them, one source voice each. Retired instance records wait on a
// spare list for reuse. Everything here runs on the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WavFile.h"
#include "core/HashedList.h"
#include "platform/linux/audio/AudioEngine.h"

namespace orbix {

struct SoundFile {
    uint32_t id = 0;
    std::string name;
    std::vector<uint8_t> data;
    WaveFormat format;
    int instanceCount = 0;
};

struct SoundInstance {
    uint32_t id = 0;
    uint32_t releaseTime = 0; // whole seconds of the audio clock when retired
    uint32_t soundId = 0;
    int volume = 100;
    int loop = 0; // <= 0 once, 1 until stopped, N plays N times
    float rate = 1.0f;
    float balance = 0.0f;
    int loopsCompleted = 0;
    AudioBuffer buffer;
    SourceVoice* voice = nullptr;
};

class SoundManager {
  public:
    static constexpr uint32_t kMaxSounds = 300; // valid IDs are 1..299
    static constexpr float kMinRate = 1.0f / 1024.0f;
    static constexpr float kMaxRate = 1024.0f;
    static constexpr uint32_t kSpareLifetimeSeconds = 10;

    explicit SoundManager(AudioEngine& engine) : engine_(engine) {}
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static bool ValidId(uint32_t id) { return id >= 1 && id < kMaxSounds; }

    // The next empty slot after the last ID used, wrapping past 299; 0 when all are taken.
    uint32_t FindFreeId() const;
    SoundFile* GetFile(uint32_t id) const { return ValidId(id) ? files_[id].get() : nullptr; }
    void AddFile(uint32_t id, const std::string& name, DecodedSound&& sound);
    void DeleteFile(uint32_t id);
    void DeleteAllFiles();

    // Reports a failing voice operation; returns 0 then, and silently when there is no audio.
    uint32_t Play(uint32_t soundId, int volume, int loop);
    void StopFileInstances(uint32_t soundId);
    void StopAllInstances();

    SoundInstance* GetInstance(uint32_t instanceId) const { return live_.GetItem(instanceId); }
    int LiveInstanceCount() const { return live_.GetCount(); }
    void StopInstance(uint32_t instanceId);
    void SetInstanceVolume(SoundInstance& inst, int volume);
    void SetInstanceRate(SoundInstance& inst, float rate);
    void SetInstanceBalance(SoundInstance& inst, float balance);

    int GetSystemVolume() const { return systemVolume_; }
    void SetSystemVolume(int volume);

    // Once a frame: keeps looping instances fed, retires finished ones, frees old spares.
    void UpdateInstances();
    // Back to the start-up state: no sounds, no instances, volume 100.
    void Clear();

  private:
    void ApplyVolume(SoundInstance& inst);
    void Retire(SoundInstance* inst);

    AudioEngine& engine_;
    std::array<std::unique_ptr<SoundFile>, kMaxSounds> files_;
    uint32_t lastId_ = 0;
    HashedList<SoundInstance> live_{64};
    std::vector<std::unique_ptr<SoundInstance>> spare_;
    int systemVolume_ = 100;
};

} // namespace orbix
