#pragma once
// The audio area's entry points for engine start-up, the frame cycle and shutdown.
#include <cstdint>

#include "MusicManagerOGG.h"
#include "platform/linux/audio/AudioEngine.h"

namespace orbix {

// Start-up: empties the sound and music tables and starts the audio engine. Without a
// device the engine logs one warning; every command still works, silently.
void InitAudio(AudioOutput output = AudioOutput::Device);
bool AudioRunning();

// Swap, inside the input frame boundary: retires finished sound instances, feeds loops.
// While the audio device is away, first mixes the time since the last frame into nothing.
void UpdateSoundInstances();
// Swap, after the input boundary: the music streams' frame hook.
void UpdateAudioStreams();

// The window lost focus: every sound instance stops, playing music pauses.
void AudioAppPaused();
// The window got focus back: music paused by the focus loss resumes.
void AudioAppResumed();

// SDL's audio device events for output devices: the engine's device went away (the mixer
// goes on silently), or a device appeared (it is opened when the engine's is away).
void AudioDeviceRemoved(uint32_t deviceId);
void AudioDeviceAdded();

// ResetEngine: every sound, instance and music deleted, volumes back to 100.
void ResetAudio();
// Program end: as ResetAudio, then the streaming thread and the device stop.
void ShutdownAudio();

// Who keeps music fed: a thread (the default on multi-core machines) or the frame hook.
void SetMusicStreaming(MusicStreaming mode);

// Without a device (AudioOutput::Offline) the caller pulls the mix: `frames` interleaved
// stereo float frames at 44100 Hz.
void RenderAudio(float* out, int frames);
uint64_t AudioFramesRendered();

} // namespace orbix
