#include "MusicOGG.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "AudioClock.h"
#include "MusicManagerOGG.h"
#include "core/StringFormat.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {

MusicOGG::MusicOGG(MusicManagerOGG& manager) : manager_(manager) {}

MusicOGG::~MusicOGG() {
    // Off the list first, so the streaming thread no longer claims this music, then wait for
    // an update it may still be running.
    manager_.Remove(this);
    std::lock_guard decoder(decodeLock_);
    std::lock_guard guard(lock_);
    StopLocked();
    stream_.Close();
    if (voice_) voice_->DestroyVoice();
}

bool MusicOGG::Load(const std::string& rawPath) {
    DeferredReports reports;
    bool loaded;
    {
        std::lock_guard decoder(decodeLock_);
        std::lock_guard guard(lock_);
        loaded = LoadLocked(rawPath, reports);
    }
    reports.Flush();
    return loaded;
}

bool MusicOGG::LoadLocked(const std::string& rawPath, DeferredReports& reports) {
    path_ = rawPath;
    std::replace(path_.begin(), path_.end(), '\\', '/');
    const std::string file = FindForReading(path_);
    if (file.empty()) {
        reports.Error(Format("Failed to open OGG music file: %s", path_.c_str()));
        return false;
    }
    if (!stream_.Open(file)) {
        reports.Error(Format("Failed to read OGG file: %s", path_.c_str()));
        return false;
    }
    format_ = Pcm16Format(stream_.Channels(), stream_.Rate());
    totalFrames_ = std::max<int64_t>(stream_.TotalFrames(), 0);
    duration_ = static_cast<double>(totalFrames_) / format_.samplesPerSec;
    position_ = 0.0;
    if (duration_ < kMinDuration) {
        stream_.Close();
        reports.Error(
            "Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG instead");
        return false;
    }
    if (stream_.Damaged())
        reports.Warning(
            Format("OGG music file %s is damaged or cut short, it plays what decodes", path_.c_str()));
    for (auto& buffer : buffers_)
        buffer.resize(kBufferBytes);
    AudioEngine& engine = manager_.Engine();
    if (engine.IsOpen()) {
        voice_ = engine.CreateSourceVoice(format_, 1024.0f);
        if (!voice_) reports.Error("Failed to create music source voice");
    }
    if (voice_) voice_->SetVolume(volume_ * manager_.SystemVolume() / 10000.0f);
    return true;
}

void MusicOGG::Play(int loop) {
    DeferredReports reports;
    {
        std::lock_guard decoder(decodeLock_);
        bool rewind;
        {
            std::lock_guard guard(lock_);
            if (flags_ & kPlaying) StopLocked();
            // A music that stopped itself after a failed submit may still hold queued buffers.
            ResetVoice();
            flags_ &= ~(kPlaying | kPaused | kPassDecoded);
            loop_ = loop;
            played_ = 0;
            passesDecoded_ = 0;
            rewind = std::exchange(rewindPending_, false);
        }
        if (rewind) RepositionDecoder(0.0);
        const int first = manager_.ThreadRunning() ? kFirstChunkThreaded : kBufferBytes;
        const Chunk chunk = DecodeChunk(0, first);
        std::lock_guard guard(lock_);
        if (QueueChunk(0, chunk, false, reports)) {
            if (voice_ && voice_->Start()) flags_ |= kPlaying;
            finished_ = false;
            lastUpdate_ = AudioClockSeconds();
        }
    }
    reports.Flush();
}

void MusicOGG::Pause() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kPlaying)) return;
    // A pause asked for while the window is away must outlast the focus coming back.
    flags_ = (flags_ | kPaused) & ~kFocusPaused;
    if (voice_) voice_->Stop();
}

void MusicOGG::Resume() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kPlaying)) return;
    flags_ &= ~(kPaused | kFocusPaused);
    if (voice_) voice_->Start();
}

void MusicOGG::Stop() {
    std::lock_guard guard(lock_);
    StopLocked();
}

// The decoder is rewound by the next play, which holds the decoder lock: a stop never
// waits for a decode under way.
void MusicOGG::StopLocked() {
    if (!(flags_ & kPlaying)) return;
    flags_ &= ~(kPlaying | kPaused | kPassDecoded | kFocusPaused);
    ResetVoice();
    rewindPending_ = true;
    position_ = 0.0;
    finished_ = false;
}

// Stopped and flushed voice, ring restarting at buffer 0 with no pass-end markers left
// over from buffers that will never play; a chunk being decoded for the old ring is dropped.
void MusicOGG::ResetVoice() {
    if (voice_) {
        voice_->Stop();
        voice_->FlushSourceBuffers();
    }
    oldestBuffer_ = 0;
    buffersInFlight_ = 0;
    passEnd_.fill(false);
    ++ringGeneration_;
}

void MusicOGG::Seek(float seconds, int mode) {
    DeferredReports reports;
    {
        std::lock_guard decoder(decodeLock_);
        double target = seconds;
        bool playing;
        {
            std::lock_guard guard(lock_);
            if (mode == 1) target += position_;
            if (target == position_) return;
            rewindPending_ = false;
            playing = (flags_ & kPlaying) != 0;
            // The ring is refilled from the new place.
            if (playing) ResetVoice();
        }
        RepositionDecoder(std::clamp(target, 0.0, duration_));
        const double reached = stream_.TimeTell();
        const Chunk chunk = playing ? DecodeChunk(0, kFirstChunkThreaded) : Chunk{};
        std::lock_guard guard(lock_);
        position_ = reached;
        if (playing) {
            // Passes decoded into the flushed buffers never played.
            passesDecoded_ = played_;
            flags_ &= ~kPassDecoded;
            if (QueueChunk(0, chunk, false, reports)) {
                StartUnlessPaused();
            } else {
                flags_ &= ~kPlaying;
            }
            lastUpdate_ = AudioClockSeconds();
        }
    }
    reports.Flush();
}

// A paused music stays silent at its new place: its voice is not started even for a moment.
void MusicOGG::StartUnlessPaused() {
    if (!(flags_ & kPaused) && !voice_->Start()) flags_ &= ~kPlaying;
}

void MusicOGG::SetLoopCount(int count) {
    std::lock_guard guard(lock_);
    loop_ = count;
    played_ = 0;
    passesDecoded_ = 0;
}

void MusicOGG::SetLoopTimes(float start, float end) {
    std::lock_guard guard(lock_);
    loopStart_ = start;
    loopEnd_ = end;
}

void MusicOGG::SetVolume(int volume) {
    std::lock_guard guard(lock_);
    volume_ = std::clamp(volume, 0, 100);
    if (voice_) voice_->SetVolume(volume_ * manager_.SystemVolume() / 10000.0f);
}

void MusicOGG::ApplyVolume() {
    std::lock_guard guard(lock_);
    if (voice_) voice_->SetVolume(volume_ * manager_.SystemVolume() / 10000.0f);
}

bool MusicOGG::IsPlaying() {
    std::lock_guard guard(lock_);
    return (flags_ & kPlaying) != 0;
}

float MusicOGG::Position() {
    std::lock_guard guard(lock_);
    return static_cast<float>(position_);
}

float MusicOGG::Duration() {
    return static_cast<float>(duration_);
}

int MusicOGG::LoopCount() {
    std::lock_guard guard(lock_);
    return played_;
}

float MusicOGG::LoopStart() {
    std::lock_guard guard(lock_);
    return static_cast<float>(loopStart_);
}

float MusicOGG::LoopEnd() {
    std::lock_guard guard(lock_);
    return static_cast<float>(loopEnd_);
}

int MusicOGG::QueuedBuffers() {
    std::lock_guard guard(lock_);
    return voice_ ? static_cast<int>(voice_->GetState().buffersQueued) : 0;
}

void MusicOGG::MarkPassDecoded() {
    flags_ |= kPassDecoded;
    ++passesDecoded_;
}

void MusicOGG::RepositionDecoder(double seconds) {
    stream_.TimeSeek(seconds);
    heldFrame_.clear();
}

// Fills ring buffer `index` with up to `amount` bytes: first a frame held back by the last
// end test, then the decoder. When the decoder has delivered the stream's stated length, one
// whole frame is read to see whether it really ends there; a frame that comes back is held
// for the next chunk, so no sample is lost and the channels stay in step.
MusicOGG::Chunk MusicOGG::DecodeChunk(int index, int amount) {
    uint8_t* out = buffers_[index].data();
    Chunk chunk;
    if (!heldFrame_.empty() && static_cast<int>(heldFrame_.size()) <= amount) {
        std::memcpy(out, heldFrame_.data(), heldFrame_.size());
        chunk.bytes = static_cast<int>(heldFrame_.size());
        heldFrame_.clear();
    }
    long lastRead = 1;
    while (chunk.bytes < amount) {
        lastRead = stream_.Read(out + chunk.bytes, amount - chunk.bytes);
        if (lastRead <= 0) break;
        chunk.bytes += static_cast<int>(lastRead);
    }
    chunk.ended = lastRead <= 0;
    if (!chunk.ended && heldFrame_.empty() && stream_.PcmTell() >= totalFrames_) {
        heldFrame_.resize(format_.blockAlign);
        const long extra = stream_.Read(heldFrame_.data(), format_.blockAlign);
        heldFrame_.resize(static_cast<size_t>(std::max(extra, 0L)));
        chunk.ended = extra <= 0;
        chunk.overran = extra > 0;
    }
    return chunk;
}

bool MusicOGG::QueueChunk(int index, const Chunk& chunk, bool passEnds, DeferredReports& reports) {
    if (chunk.overran) reports.Warning("Something went wrong trying to trigger end of OGG file");
    if (chunk.ended || passEnds) MarkPassDecoded();
    AudioBuffer description;
    description.audioBytes = static_cast<uint32_t>(chunk.bytes);
    description.audioData = buffers_[index].data();
    passEnd_[index] = (flags_ & kPassDecoded) != 0;
    if (passEnd_[index] && !MorePassesToDecode()) description.flags = kBufferEndOfStream;
    // Without an audio engine there is no voice and the submit fails silently.
    if (!voice_) return false;
    if (!voice_->SubmitSourceBuffer(description)) {
        reports.Error("Failed to submit music source voice");
        return false;
    }
    ++buffersInFlight_;
    return true;
}

// Buffers leave the voice's queue in the order they were submitted.
void MusicOGG::CountPlayedBuffers(int queued) {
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

void MusicOGG::UpdateStream(DeferredReports& reports) {
    int toFill;
    {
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
        toFill = kRingBuffers - queued;
    }
    for (int i = 0; i < toFill && FillNextBuffer(reports); ++i) {
    }
}

// Decodes the next chunk into the free ring buffer with only the decoder lock held, then
// queues it unless the music was stopped meanwhile. False when filling should stop.
bool MusicOGG::FillNextBuffer(DeferredReports& reports) {
    int index;
    uint32_t generation;
    bool restart = false;
    double restartAt = 0.0, loopEnd;
    {
        std::lock_guard guard(lock_);
        if (!(flags_ & kPlaying)) return false;
        if (flags_ & kPassDecoded) {
            if (!MorePassesToDecode()) return false;
            restart = true;
            restartAt = LoopRestart();
            flags_ &= ~kPassDecoded;
        }
        index = NextFreeBuffer();
        generation = ringGeneration_;
        loopEnd = loopEnd_;
    }
    if (restart) RepositionDecoder(restartAt);
    int amount = kBufferBytes;
    bool passEnds = false;
    if (loopEnd > 0) {
        const int bytesPerFrame = format_.blockAlign;
        const double left = loopEnd - stream_.TimeTell();
        if (left < static_cast<double>(kBufferBytes) / format_.samplesPerSec / bytesPerFrame) {
            // Whole frames only, so the channels stay in step.
            const int frames = std::max(0, static_cast<int>(format_.samplesPerSec * left));
            amount = frames * bytesPerFrame;
            passEnds = true;
        }
    }
    manager_.BeforeStreamDecode();
    const Chunk chunk = DecodeChunk(index, amount);

    std::lock_guard guard(lock_);
    if (ringGeneration_ != generation) return false;
    if (!QueueChunk(index, chunk, passEnds, reports)) {
        flags_ &= ~kPlaying;
        return false;
    }
    return true;
}

void MusicOGG::StopIfFinished() {
    std::lock_guard guard(lock_);
    if (finished_) StopLocked();
}

void MusicOGG::FocusLost() {
    std::lock_guard guard(lock_);
    if ((flags_ & kPlaying) && !(flags_ & kPaused)) {
        flags_ |= kPaused | kFocusPaused;
        if (voice_) voice_->Stop();
    }
}

void MusicOGG::FocusRegained() {
    std::lock_guard guard(lock_);
    if (!(flags_ & kFocusPaused)) return;
    flags_ &= ~(kPaused | kFocusPaused);
    if (voice_) voice_->Start();
}

} // namespace orbix
