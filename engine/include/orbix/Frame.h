#pragma once
// The frame: Sync = Update + Render + Swap, the frame time and the pacing to a sync rate.

namespace orbix {

// Whether frames draw and present (on by default). Off, Sync still runs input, updates, audio
// and pacing but draws nothing and shows nothing: tests that read no pixels, and tools that
// step a program faster than it can be drawn, skip the rasterising. Turned on again, the
// window shows a cleared picture and the next frame starts from a cleared surface of the
// window's present size.
void SetFrameDrawing(bool on);
void Sync();
void Update(float frameTime);  // 0 steps by GetFrameTime
void Render();
void Swap();

float Timer();

// Restarts the counter without disturbing frame timing.
void ResetTimer();

// fps <= 0.5 means unlimited; mode != 0 spins without sleeping. Turns vertical sync off.
void SetSyncRate(float fps, int mode);

// Vertical sync on or off; the renderer's swap interval follows.
void SetVSync(int on);

float GetFrameTime();
float ScreenFPS();

// Deletes every engine object and restores every default (program end).
void ResetEngine();
// Whether a renderer started: without one, frames only run their housekeeping and pacing.
bool HasRenderer();

}  // namespace orbix
