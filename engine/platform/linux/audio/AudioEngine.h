#pragma once
// The voice mixer: one stereo 44100 Hz float output, fed either by SDL's audio device
// (its callback mixes) or by the caller through Render (tests, tools), never both.
// One lock guards the voice list and every voice; it is held only while mixing a block
// or changing a voice, and the mixer neither allocates nor touches files.
//
// A device that goes away (unplugged, its server gone) is closed; until another one appears
// the voices are mixed into nothing at the pace of the clock given to MixWhileDeviceAway, so
// sounds still end and music still moves on, and whatever plays then is heard at once.
#include <cstdint>
#include <mutex>
#include <vector>

#include "SourceVoice.h"
#include "WaveFormat.h"

namespace orbix {

enum class AudioOutput {
    Device,  // SDL's default audio device
    Offline, // no device: the caller mixes through Render
};

class AudioEngine {
  public:
    static constexpr int kChannels = 2;
    static constexpr int kSampleRate = 44100;
    static constexpr int kDeviceFrames = 512;
    static constexpr int kMaxVoices = 1024;

    AudioEngine() = default;
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static constexpr double kMaxSilentMixSeconds = 0.25;

    // False (with one warning per process) when the device cannot be opened.
    bool Open(AudioOutput output);
    // Every voice must have been destroyed before.
    void Close();
    bool IsOpen() const { return open_; }

    // SDL's ID of the open device; 0 without one (offline, none at start, or away).
    uint32_t DeviceId() const { return deviceId_; }
    // SDL's device-removed event: when it names this engine's device, the device is closed
    // (one warning) and the engine mixes silently from then on.
    void DeviceRemoved(uint32_t deviceId);
    // SDL's device-added event: while the device is away, the default device is opened again.
    void DeviceAdded();
    bool DeviceAway() const { return away_; }
    // While the device is away: mixes, into nothing, the time since the previous call by the
    // same clock (in seconds; at most kMaxSilentMixSeconds at once). Otherwise does nothing.
    void MixWhileDeviceAway(double nowSeconds);

    // Null when the voice layer cannot play the format (SourceVoice::CanPlay).
    SourceVoice* CreateSourceVoice(const WaveFormat& format, float maxFrequencyRatio);
    int VoiceCount() const;

    // Overwrites `out` with `frames` interleaved stereo frames of every started voice.
    void Render(float* out, int frames);
    uint64_t FramesRendered() const;
    // Times a stopped voice was set running since the engine opened; every start of a voice
    // whose buffers hold sound is heard.
    uint64_t VoiceStarts() const;

  private:
    friend class SourceVoice;
    bool OpenDevice();
    static void DeviceCallback(void* engine, uint8_t* stream, int bytes);
    void RemoveVoice(SourceVoice* voice);
    std::mutex& Lock() const { return lock_; }

    mutable std::mutex lock_;
    std::vector<SourceVoice*> voices_;
    uint64_t framesRendered_ = 0;
    uint64_t voiceStarts_ = 0;
    uint32_t deviceId_ = 0;
    bool open_ = false;
    bool sdlAudioStarted_ = false;
    bool away_ = false;
    double lastSilentMix_ = -1.0; // the clock at the previous silent mix; negative before the first
    std::vector<float> silentMix_;
};

} // namespace orbix
