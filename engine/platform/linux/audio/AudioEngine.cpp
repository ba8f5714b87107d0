/*
 * Keeps the list of voices and sums them into interleaved stereo float blocks. SDL's audio thread
 * reaches Render through DeviceCallback, an offline caller calls Render itself, and while the
 * device is gone MixWhileDeviceAway drives the same Render into a scratch buffer. The lock guards
 * the voice list and the counters, while the device fields are changed outside it. Close therefore
 * shuts the device first and takes the lock afterwards: shutting it waits for a callback that may
 * itself be waiting for the lock.
 */
#include "AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/ErrorReport.h"

namespace orbix {

namespace {

// A machine without sound says so once, not at every start-up attempt.
void WarnNoDeviceOnce(const char* reason) {
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) ORBIX_LOG_WARN("Failed to open the audio device, sound is off: %s", reason);
}

} // namespace

AudioEngine::~AudioEngine() {
    Close();
}

bool AudioEngine::Open(AudioOutput output) {
    Close();
    if (output == AudioOutput::Offline) {
        open_ = true;
        return true;
    }
    // SDL counts the starts of a subsystem, so sdlAudioStarted_ records that one quit is owed and
    // Close pays it exactly once.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnNoDeviceOnce(SDL_GetError());
        return false;
    }
    sdlAudioStarted_ = true;
    if (!OpenDevice()) {
        // SDL's error text is read before the subsystem quits, since later SDL calls may replace
        // it.
        WarnNoDeviceOnce(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
        return false;
    }
    open_ = true;
    return true;
}

// The default device, running.
bool AudioEngine::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kDeviceFrames;
    want.callback = &AudioEngine::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId_ == 0) return false;
    // SDL opens a device paused; the callback first runs after this call.
    SDL_PauseAudioDevice(deviceId_, 0);
    return true;
}

void AudioEngine::DeviceRemoved(uint32_t deviceId) {
    // deviceId_ is 0 while no device is open, so an ID of 0 must not count as a match.
    if (deviceId == 0 || deviceId != deviceId_) return;
    // Closing waits for SDL's audio thread, which takes the lock while it mixes.
    SDL_CloseAudioDevice(deviceId_);
    deviceId_ = 0;
    away_ = true;
    lastSilentMix_ = -1.0;
    silentMix_.assign(static_cast<size_t>(kDeviceFrames) * kChannels, 0.0f);
    ORBIX_LOG_WARN("The audio device was removed, sound is off until one is connected");
}

void AudioEngine::DeviceAdded() {
    // If opening fails, away_ stays true: silent mixing goes on and the next added device is
    // tried.
    if (!away_ || !OpenDevice()) return;
    away_ = false;
    ORBIX_LOG_INFO("An audio device was connected, sound is on again");
}

void AudioEngine::MixWhileDeviceAway(double nowSeconds) {
    if (!away_) return;
    // The first call, or a clock that ran backwards, only sets the starting point.
    if (lastSilentMix_ < 0.0 || nowSeconds < lastSilentMix_) {
        lastSilentMix_ = nowSeconds;
        return;
    }
    // A long stall (a modal box, a debugger) is not made up for all at once.
    const double seconds = std::min(nowSeconds - lastSilentMix_, kMaxSilentMixSeconds);
    // 0.016 s is 705.6 frames: 705 are mixed, as blocks of 512 and 193, and the 0.6 stays owed.
    // After a 3 s stall the cap gives 11025 frames and the rest is dropped.
    int frames = static_cast<int>(seconds * kSampleRate);
    // The part of a frame left over counts towards the next call.
    lastSilentMix_ = nowSeconds - (seconds - static_cast<double>(frames) / kSampleRate);
    while (frames > 0) {
        const int block = std::min(frames, kDeviceFrames);
        Render(silentMix_.data(), block);
        frames -= block;
    }
}

void AudioEngine::Close() {
    if (deviceId_ != 0) {
        SDL_CloseAudioDevice(deviceId_);
        deviceId_ = 0;
    }
    away_ = false;
    if (sdlAudioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
    }
    // The voices are deleted directly, because DestroyVoice would take this non-recursive lock
    // again and hang.
    std::lock_guard guard(lock_);
    // Voices left behind by a careless owner are freed so nothing dangles into the mixer.
    for (SourceVoice* voice : voices_)
        delete voice;
    voices_.clear();
    framesRendered_ = 0;
    voiceStarts_ = 0;
    open_ = false;
}

SourceVoice* AudioEngine::CreateSourceVoice(const WaveFormat& format, float maxFrequencyRatio) {
    // The format is checked here because the mixer calls the voice's span function without testing
    // it for null.
    if (!open_ || !SourceVoice::CanPlay(format)) return nullptr;
    std::lock_guard guard(lock_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) return nullptr;
    SourceVoice* voice = new SourceVoice(*this, format, maxFrequencyRatio);
    voices_.push_back(voice);
    return voice;
}

int AudioEngine::VoiceCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(voices_.size());
}

void AudioEngine::RemoveVoice(SourceVoice* voice) {
    std::lock_guard guard(lock_);
    // The last voice fills the gap; order is free to change because the voices are only summed.
    auto it = std::find(voices_.begin(), voices_.end(), voice);
    if (it == voices_.end()) return;
    *it = voices_.back();
    voices_.pop_back();
}

void AudioEngine::Render(float* out, int frames) {
    // Voices add to the block, so it has to start at zero.
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    std::lock_guard guard(lock_);
    for (SourceVoice* voice : voices_)
        voice->MixInto(out, frames);
    framesRendered_ += static_cast<uint64_t>(frames);
}

uint64_t AudioEngine::FramesRendered() const {
    std::lock_guard guard(lock_);
    return framesRendered_;
}

uint64_t AudioEngine::VoiceStarts() const {
    std::lock_guard guard(lock_);
    return voiceStarts_;
}

void AudioEngine::DeviceCallback(void* engine, uint8_t* stream, int bytes) {
    // A stereo float frame is 8 bytes, so 4096 bytes make 512 frames.
    const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
    static_cast<AudioEngine*>(engine)->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace orbix
