/*
 * Keeps the loaded sounds and plays each instance through its own voice, which reads the sound's
 * PCM in place. Play queues the first passes and puts the record in live_; UpdateInstances queues
 * further passes and retires what has run dry. Retire moves a record from live_ to spare_, where
 * Play can pick it up again until it expires. Retire leaves SoundFile::instanceCount alone, so
 * each caller has to correct it.
 */
#include "SoundManager.h"

#include <algorithm>

#include "AudioClock.h"
#include "core/ErrorReport.h"

namespace orbix {

namespace {

uint32_t ClockSeconds() {
    return static_cast<uint32_t>(AudioClockSeconds());
}

// Gains from each source channel into each output channel, [dest * channels + source].
void BalanceMatrix(int channels, float b, float* m) {
    // Mono has one gain per output. At b = 0.5 the left gain is 0.5 and the right stays 1.
    if (channels == 1) {
        m[0] = b < 0 ? 1.0f : 1.0f - b;
        m[1] = b > 0 ? 1.0f : b + 1.0f;
        return;
    }
    // Stereo folds the fading side into the other instead of losing it. At b = 0.5 the left output
    // keeps half of the left channel, and the right output gets the other half on top of its own
    // at full gain.
    m[0] = b < 0 ? 1.0f : 1.0f - b; // left <- left
    m[1] = b < 0 ? -b : 0.0f;       // left <- right
    m[2] = b > 0 ? b : 0.0f;        // right <- left
    m[3] = b > 0 ? 1.0f : b + 1.0f; // right <- right
}

} // namespace

// Clear calls DestroyVoice on the live voices, so they must still be valid at this point.
SoundManager::~SoundManager() {
    Clear();
}

uint32_t SoundManager::FindFreeId() const {
    const uint32_t slots = kMaxSounds - 1;
    for (uint32_t i = 0; i < slots; ++i) {
        // Starts just after lastId_ and tries lastId_ itself last. With lastId_ 5 the order is 6
        // to 299, then 1 to 5; with 299 it begins at 1.
        const uint32_t id = (lastId_ + i) % slots + 1;
        if (!files_[id]) return id;
    }
    return 0;
}

// The ID must be valid and its slot empty, which LoadInto checks: replacing a sound here would
// free data that live voices read. Explicit IDs move lastId_ too, so the next automatic ID follows
// them.
void SoundManager::AddFile(uint32_t id, const std::string& name, DecodedSound&& sound) {
    auto file = std::make_unique<SoundFile>();
    file->id = id;
    file->name = name;
    file->format = sound.format;
    file->data = std::move(sound.data);
    files_[id] = std::move(file);
    lastId_ = id;
}

void SoundManager::DeleteFile(uint32_t id) {
    if (!GetFile(id)) return;
    // Voices read the sound's data directly, so they go first.
    StopFileInstances(id);
    files_[id].reset();
}

void SoundManager::DeleteAllFiles() {
    StopAllInstances();
    for (auto& file : files_)
        file.reset();
}

uint32_t SoundManager::Play(uint32_t soundId, int volume, int loop) {
    SoundFile* file = GetFile(soundId);
    if (!file || !engine_.IsOpen()) return 0;

    std::unique_ptr<SoundInstance> inst;
    if (!spare_.empty()) {
        inst = std::move(spare_.back());
        spare_.pop_back();
        *inst = SoundInstance{};
    } else {
        inst = std::make_unique<SoundInstance>();
    }
    inst->id = live_.GetFreeID();
    inst->soundId = soundId;
    inst->volume = std::clamp(volume, 0, 100);
    inst->loop = std::max(loop, 0);
    inst->buffer.audioBytes = static_cast<uint32_t>(file->data.size());
    // Points into the SoundFile's own vector, which must not be resized or freed while this
    // instance lives.
    inst->buffer.audioData = file->data.data();
    inst->buffer.flags = loop < 1 ? kBufferEndOfStream : 0;

    inst->voice = engine_.CreateSourceVoice(file->format, kMaxRate);
    if (!inst->voice) {
        ReportError("Failed to create instance");
        return 0;
    }
    bool submitted = inst->voice->SubmitSourceBuffer(inst->buffer);
    // A looping sound starts with two passes queued, so UpdateInstances has until the end of the
    // first to add another.
    if (submitted && loop > 0) submitted = inst->voice->SubmitSourceBuffer(inst->buffer);
    if (!submitted) {
        // The record frees itself on return, but its voice is a plain pointer and has to be
        // destroyed by hand. Nothing is in live_ or counted yet.
        inst->voice->DestroyVoice();
        ReportError("Failed to submit source voice");
        return 0;
    }
    ApplyVolume(*inst);
    if (!inst->voice->Start()) {
        inst->voice->DestroyVoice();
        ReportError("Failed to start sound");
        return 0;
    }
    // Copied first because release() empties inst, and the order in which call arguments are
    // evaluated is not fixed.
    const uint32_t id = inst->id;
    live_.AddItem(inst.release(), id);
    ++file->instanceCount;
    return id;
}

void SoundManager::StopFileInstances(uint32_t soundId) {
    // Retire removes the current item in the middle of the walk, so live_ must allow that between
    // GetFirst and GetNext.
    for (SoundInstance* inst = live_.GetFirst(); inst; inst = live_.GetNext()) {
        if (inst->soundId == soundId) Retire(inst);
    }
    if (SoundFile* file = GetFile(soundId)) file->instanceCount = 0;
}

void SoundManager::StopAllInstances() {
    for (SoundInstance* inst = live_.GetFirst(); inst; inst = live_.GetNext())
        Retire(inst);
    for (auto& file : files_) {
        if (file) file->instanceCount = 0;
    }
}

void SoundManager::StopInstance(uint32_t instanceId) {
    SoundInstance* inst = live_.GetItem(instanceId);
    if (!inst) return;
    // Must come before Retire, which blanks the record and with it soundId.
    if (SoundFile* file = GetFile(inst->soundId)) --file->instanceCount;
    Retire(inst);
}

void SoundManager::SetInstanceVolume(SoundInstance& inst, int volume) {
    inst.volume = std::clamp(volume, 0, 100);
    ApplyVolume(inst);
}

void SoundManager::SetInstanceRate(SoundInstance& inst, float rate) {
    inst.rate = std::clamp(rate, kMinRate, kMaxRate);
    inst.voice->SetFrequencyRatio(inst.rate);
}

void SoundManager::SetInstanceBalance(SoundInstance& inst, float balance) {
    inst.balance = std::clamp(balance, -1.0f, 1.0f);
    float matrix[4];
    BalanceMatrix(inst.voice->Format().channels, inst.balance, matrix);
    inst.voice->SetOutputMatrix(matrix);
}

void SoundManager::SetSystemVolume(int volume) {
    systemVolume_ = std::clamp(volume, 0, 100);
    // Each instance keeps its own unscaled volume, so the product is worked out again for all live
    // voices.
    for (SoundInstance* inst = live_.GetFirst(); inst; inst = live_.GetNext())
        ApplyVolume(*inst);
}

void SoundManager::ApplyVolume(SoundInstance& inst) {
    // Both volumes are percentages: system 50 and instance 80 give a gain of 0.4.
    inst.voice->SetVolume(systemVolume_ / 100.0f * inst.volume / 100.0f);
}

void SoundManager::UpdateInstances() {
    for (SoundInstance* inst = live_.GetFirst(); inst; inst = live_.GetNext()) {
        const uint32_t queued = inst->voice->GetState().buffersQueued;
        // Loop 3 starts with two passes queued. When the first ends, loopsCompleted becomes 1 and
        // the third is queued; when the second ends it becomes 2 and nothing is added; when the
        // queue is empty the instance is retired.
        const bool repeats = inst->loop == 1 || inst->loopsCompleted + 1 < inst->loop;
        if (queued <= 1 && repeats) {
            ++inst->loopsCompleted;
            // Keeps one buffer queued behind the playing one while passes remain.
            if (inst->loop == 1 || inst->loopsCompleted + 1 < inst->loop) {
                inst->voice->SubmitSourceBuffer(inst->buffer);
            }
        } else if (queued == 0) {
            ++inst->loopsCompleted;
            if (SoundFile* file = GetFile(inst->soundId)) --file->instanceCount;
            Retire(inst);
        }
    }
    const uint32_t now = ClockSeconds();
    std::erase_if(spare_, [now](const std::unique_ptr<SoundInstance>& inst) {
        // Whole seconds are compared: a record retired at 100 is kept through 110 and freed at
        // 111.
        return now > inst->releaseTime + kSpareLifetimeSeconds;
    });
}

void SoundManager::Retire(SoundInstance* inst) {
    inst->voice->DestroyVoice();
    // Unlinks by ID, so it must run before the record is reset. live_ holds a plain pointer from
    // release(), and the unique_ptr below takes ownership back.
    live_.RemoveItem(inst->id);
    std::unique_ptr<SoundInstance> record(inst);
    *record = SoundInstance{};
    record->releaseTime = ClockSeconds();
    spare_.push_back(std::move(record));
}

void SoundManager::Clear() {
    // Goes first, since stopping the instances puts their records on spare_, which is emptied
    // next.
    DeleteAllFiles();
    spare_.clear();
    lastId_ = 0;
    systemVolume_ = 100;
}

} // namespace orbix
