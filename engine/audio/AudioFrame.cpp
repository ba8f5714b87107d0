/*
 * Passes start-up, frame, focus and device events on to the sounds, music and mixing engine held
 * by the one shared Audio() object.
 */
#include "AudioFrame.h"

#include "AudioClock.h"
#include "AudioSystem.h"

namespace orbix {

void InitAudio(AudioOutput output) {
    ResetAudio();
    Audio().engine.Open(output);
}

bool AudioRunning() {
    return Audio().engine.IsOpen();
}

void UpdateSoundInstances() {
    Audio().engine.MixWhileDeviceAway(AudioClockSeconds());
    Audio().sounds.UpdateInstances();
}

void UpdateAudioStreams() {
    Audio().music.FrameUpdate();
}

void AudioAppPaused() {
    // Sound instances are stopped for good, since AudioAppResumed brings back only the music.
    Audio().sounds.StopAllInstances();
    Audio().music.FocusLost();
}

void AudioAppResumed() {
    Audio().music.FocusRegained();
}

void AudioDeviceRemoved(uint32_t deviceId) {
    Audio().engine.DeviceRemoved(deviceId);
}

void AudioDeviceAdded() {
    Audio().engine.DeviceAdded();
}

void ResetAudio() {
    AudioSystem& audio = Audio();
    // Music goes first and sounds last; the output stays open, so ResetAudio can also run in
    // mid-program.
    audio.musicIds.DeleteAll();
    audio.music.SetSystemVolume(100);
    audio.sounds.Clear();
}

void ShutdownAudio() {
    ResetAudio();
    // The streaming thread ends before the engine closes, so it cannot still be running while the
    // output is taken down.
    Audio().music.StopThread();
    Audio().engine.Close();
}

void SetMusicStreaming(MusicStreaming mode) {
    Audio().music.SetStreaming(mode);
}

void RenderAudio(float* out, int frames) {
    Audio().engine.Render(out, frames);
}

uint64_t AudioFramesRendered() {
    return Audio().engine.FramesRendered();
}

} // namespace orbix
