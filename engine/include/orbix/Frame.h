#pragma once
// The frame: Sync = Update + Render + Swap. Update advances sprite and GIF animations and 3D
// particles by the frame time (tweens advance through UpdateAllTweens); Render draws the shadow maps, the 2D
// items behind the 3D scene, the scene and its particles, the 2D items in front and the debug print; Swap
// reads input, feeds the audio, presents the picture and paces the frame to the sync rate. Times are in
// seconds.

namespace orbix {

// Whether frames draw and present (on by default). Off, Sync still runs input, updates, audio
// and pacing but draws nothing and shows nothing: tests that read no pixels, and tools that
// step a program faster than it can be drawn, skip the rasterising. Turned on again, the
// window shows a cleared picture and the next frame starts from a cleared surface of the
// window's present size.
void SetFrameDrawing(bool on);
// One whole frame: Update(0), Render, Swap.
void Sync();
// Advances sprite and GIF animations and 3D particles by `frameTime` seconds (0 steps by
// GetFrameTime); tweens are not advanced here. Does nothing without a renderer.
void Update(float frameTime);
// Draws the frame to the back buffer without showing it. Does nothing without a renderer.
void Render();
// Ends the frame: polls joysticks and input edges, streams audio, presents what Render drew,
// waits for the sync rate and measures the frame time.
void Swap();

// Seconds since the engine started or since the last ResetTimer.
float Timer();
// Restarts Timer's count at 0 without disturbing frame timing.
void ResetTimer();

// Paces frames to `fps` frames per second (0.5 or below: unlimited) and turns vertical sync
// off. mode 0 sleeps for most of the wait and spins the last few milliseconds; any other
// mode spins the whole wait.
void SetSyncRate(float fps, int mode);
// 1 turns vertical sync on (the renderer's swap interval) and leaves pacing to it; 0 turns it
// off and restores the sync rate's pacing.
void SetVSync(int on);

// Seconds the last frame took, at most 0.2 (so one stall does not throw animations far).
float GetFrameTime();
// Frames per second, smoothed over the last frames.
float ScreenFPS();

// Deletes every engine object and restores every default (program end).
void ResetEngine();
// Whether a renderer started: without one, frames only run their housekeeping and pacing.
bool HasRenderer();

} // namespace orbix
