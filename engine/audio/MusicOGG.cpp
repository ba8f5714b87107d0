#include "MusicOGG.h"

#include <algorithm>
#include <cstring>

#include "AudioClock.h"
#include "MusicMgrOGG.h"
#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {

OrbixMusicOGG::OrbixMusicOGG(OrbixMusicMgrOGG& manager) : manager_(manager) {}

OrbixMusicOGG::~OrbixMusicOGG() {
    // Off the list first, so the streaming thread no longer reaches this music.
    manager_.Remove(this);
    std::lock_guard guard(lock_);
    StopLocked();
    stream_.Close();
    if (voice_) voice_->DestroyVoice();
}

bool OrbixMusicOGG::Load(const std::string& rawPath) {
    std::lock_guard guard(lock_);
    path_ = rawPath;
    std::replace(path_.begin(), path_.end(), '\\', '/');
    const std::string file = FindForReading(path_);
    if (file.empty()) {
        ReportError(Format("Failed to open OGG music file: %s", path_.c_str()));
        return false;
    }
    if (!stream_.Open(file)) {
        ReportError(Format("Failed to read OGG file: %s", path_.c_str()));
        return false;
    }
    format_ = Pcm16Format(stream_.Channels(), stream_.Rate());
    totalFrames_ = std::max<int64_t>(stream_.TotalFrames(), 0);
    duration_ = static_cast<double>(totalFrames_) / format_.samplesPerSec;
    position_ = 0.0;
    if (duration_ < kMinDuration) {
        stream_.Close();
        ReportError("Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG instead");
        return false;
    }
    for (auto& buffer : buffers_) buffer.resize(kBufferBytes);
    AudioEngine& engine = manager_.Engine();
    if (engine.IsOpen()) {
        voice_ = engine.CreateSourceVoice(format_, 1024.0f);
        if (!voice_) ReportError("Failed to create music source voice");
    }
    if (voice_) voice_->SetVolume(volume_ * manager_.SystemVolume() / 10000.0f);
    return true;
}

void OrbixMusicOGG::Play(int loop) {
    std::lock_guard listGuard(manager_.ListLock());
    std::lock_guard guard(lock_);
    if (flags_ & kPlaying) StopLocked();
    // A music that stopped itself after a failed submit may still hold queued buffers.
    ResetVoice();
    flags_ &= ~(kPlaying | kPaused | kPassDecoded);
    loop_ = loop;
    played_ = 0;
    passesDecoded_ = 0;
    const int first = manager_.ThreadRunning() ? kFirstChunkThreaded : kBufferBytes;
    if (manager_.DecodeChunk(stream_, first) <= 0) MarkPassDecoded();
    if (!SubmitChunk()) {
        StopLocked();
        return;
    }
    if (voice_ && voice_->Start()) flags_ |= kPlaying;
    finished_ = false;
    lastUpdate_ = AudioClockSeconds();
}

void OrbixMusicOGG::Pause() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kPlaying)) return;
    // A pause asked for while the window is away must outlast the focus coming back.
    flags_ = (flags_ | kPaused) & ~kFocusPaused;
    if (voice_) voice_->Stop();
}

void OrbixMusicOGG::Resume() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kPlaying)) return;
    flags_ &= ~(kPaused | kFocusPaused);
    if (voice_) voice_->Start();
}

void OrbixMusicOGG::Stop() {
    std::lock_guard guard(lock_);
    StopLocked();
}

void OrbixMusicOGG::StopLocked() {
    if (!(flags_ & kPlaying)) return;
    flags_ &= ~(kPlaying | kPaused | kPassDecoded | kFocusPaused);
    ResetVoice();
    stream_.TimeSeek(0.0);
    position_ = 0.0;
    finished_ = false;
}

// Stopped and flushed voice, ring restarting at buffer 0 with no pass-end markers left
// over from buffers that will never play.
void OrbixMusicOGG::ResetVoice() {
    if (voice_) {
        voice_->Stop();
        voice_->FlushSourceBuffers();
    }
    oldestBuffer_ = 0;
    buffersInFlight_ = 0;
    passEnd_.fill(false);
}

void OrbixMusicOGG::Seek(float seconds, int mode) {
    std::lock_guard listGuard(manager_.ListLock());
    std::lock_guard guard(lock_);
    double target = seconds;
    if (mode == 1) target += position_;
    if (target == position_) return;
    stream_.TimeSeek(std::clamp(target, 0.0, duration_));
    position_ = stream_.TimeTell();
    if (!(flags_ & kPlaying)) return;
    // Passes decoded into the flushed buffers never played.
    ResetVoice();
    passesDecoded_ = played_;
    flags_ &= ~kPassDecoded;
    if (manager_.DecodeChunk(stream_, kFirstChunkThreaded) <= 0) MarkPassDecoded();
    if (!SubmitChunk() || !voice_->Start()) flags_ &= ~kPlaying;
    // A paused music stays paused at its new place.
    if (flags_ & kPaused) voice_->Stop();
    lastUpdate_ = AudioClockSeconds();
}

void OrbixMusicOGG::SetLoopCount(int count) {
    std::lock_guard guard(lock_);
    loop_ = count;
    played_ = 0;
    passesDecoded_ = 0;
}

void OrbixMusicOGG::SetLoopTimes(float start, float end) {
    std::lock_guard guard(lock_);
    loopStart_ = start;
    loopEnd_ = end;
}

void OrbixMusicOGG::SetVolume(int volume) {
    std::lock_guard guard(lock_);
    volume_ = std::clamp(volume, 0, 100);
    if (voice_) voice_->SetVolume(volume_ * manager_.SystemVolume() / 10000.0f);
}

void OrbixMusicOGG::ApplyVolume() {
    std::lock_guard guard(lock_);
    if (voice_) voice_->SetVolume(volume_ * manager_.SystemVolume() / 10000.0f);
}

bool OrbixMusicOGG::IsPlaying() {
    std::lock_guard guard(lock_);
    return (flags_ & kPlaying) != 0;
}

float OrbixMusicOGG::Position() {
    std::lock_guard guard(lock_);
    return static_cast<float>(position_);
}

float OrbixMusicOGG::Duration() {
    std::lock_guard guard(lock_);
    return static_cast<float>(duration_);
}

int OrbixMusicOGG::LoopCount() {
    std::lock_guard guard(lock_);
    return played_;
}

float OrbixMusicOGG::LoopStart() {
    std::lock_guard guard(lock_);
    return static_cast<float>(loopStart_);
}

float OrbixMusicOGG::LoopEnd() {
    std::lock_guard guard(lock_);
    return static_cast<float>(loopEnd_);
}

void OrbixMusicOGG::MarkPassDecoded() {
    flags_ |= kPassDecoded;
    ++passesDecoded_;
}

bool OrbixMusicOGG::SubmitChunk() {
    const int index = (oldestBuffer_ + buffersInFlight_) % kRingBuffers;
    const int fill = manager_.FillCount();
    std::memcpy(buffers_[index].data(), manager_.SharedBuffer(), static_cast<size_t>(fill));
    AudioBuffer description;
    description.audioBytes = static_cast<uint32_t>(fill);
    description.audioData = buffers_[index].data();
    passEnd_[index] = (flags_ & kPassDecoded) != 0;
    if (passEnd_[index] && !MorePassesToDecode()) description.flags = kBufferEndOfStream;
    // Without an audio engine there is no voice and the submit fails silently.
    if (!voice_) return false;
    if (!voice_->SubmitSourceBuffer(description)) {
        ReportError("Failed to submit music source voice");
        return false;
    }
    ++buffersInFlight_;
    return true;
}

// Buffers leave the voice's queue in the order they were submitted.
void OrbixMusicOGG::CountPlayedBuffers(int queued) {
    while (buffersInFlight_ > queued) {
        if (passEnd_[oldestBuffer_]) {
            passEnd_[oldestBuffer_] = false;
            ++played_;
            position_ = LoopRestart();
        }
        oldestBuffer_ = (oldestBuffer_ + 1) % kRingBuffers;
        --buffersInFlight_;
    }
}

void OrbixMusicOGG::Update() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kPlaying) || finished_) return;
    const double now = AudioClockSeconds();
    if (!(flags_ & kPaused)) position_ += now - lastUpdate_;
    lastUpdate_ = now;

    const int queued = voice_ ? static_cast<int>(voice_->GetState().buffersQueued) : 0;
    CountPlayedBuffers(queued);
    if (queued >= kRingBuffers) return;
    if (queued == 0 && (flags_ & kPassDecoded) && !MorePassesToDecode()) {
        finished_ = true;
        return;
    }
    const int bytesPerFrame = format_.channels == 2 ? 4 : 2;
    for (int i = 0; i < kRingBuffers - queued; ++i) {
        if (flags_ & kPassDecoded) {
            if (!MorePassesToDecode()) break;
            stream_.TimeSeek(LoopRestart());
            flags_ &= ~kPassDecoded;
        }
        int amount = kBufferBytes;
        bool passEnds = false;
        if (loopEnd_ > 0) {
            const double left = loopEnd_ - stream_.TimeTell();
            if (left < static_cast<double>(kBufferBytes) / format_.samplesPerSec / bytesPerFrame) {
                // Whole frames only, so the channels stay in step.
                const int frames = std::max(0, static_cast<int>(format_.samplesPerSec * left));
                amount = frames * bytesPerFrame;
                passEnds = true;
            }
        }
        long lastRead = manager_.DecodeChunk(stream_, amount);
        if (lastRead > 0 && stream_.PcmTell() >= totalFrames_) {
            uint8_t scratch[4];
            const long extra = stream_.Read(scratch, 1);
            if (extra > 0) {
                ORBIX_LOG_WARN("Something went wrong trying to trigger end of OGG file");
            } else {
                lastRead = extra;
            }
        }
        if (lastRead <= 0 || passEnds) MarkPassDecoded();
        if (!SubmitChunk()) {
            flags_ &= ~kPlaying;
            break;
        }
    }
}

void OrbixMusicOGG::StopIfFinished() {
    std::lock_guard guard(lock_);
    if (finished_) StopLocked();
}

void OrbixMusicOGG::FocusLost() {
    std::lock_guard guard(lock_);
    if ((flags_ & kPlaying) && !(flags_ & kPaused)) {
        flags_ |= kPaused | kFocusPaused;
        if (voice_) voice_->Stop();
    }
}

void OrbixMusicOGG::FocusRegained() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kFocusPaused)) return;
    flags_ &= ~(kPaused | kFocusPaused);
    if (voice_) voice_->Start();
}

}  // namespace orbix
