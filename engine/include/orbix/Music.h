#pragma once
// Music: Ogg Vorbis files streamed while they play (at least half a second long; shorter
// ones belong in Sound.h), by ID. Times are seconds; volumes 0-100 (clamped) multiply with
// the music system volume. Music pauses while the window is out of focus. A music ID that
// does not exist is reported ("music N does not exist") and gives 0.
#include <cstdint>
#include <string>

namespace orbix {

// Opens a music file; returns its ID (from 100001), or 0 after reporting a missing or
// unreadable file or one shorter than 0.5 seconds.
uint32_t LoadMusicOGG(const std::string& path);
// As above with a chosen ID; ID 0 or one in use is reported and nothing is loaded.
void LoadMusicOGG(uint32_t id, const std::string& path);
// Plays from the start: loop 0 once, 1 until stopped, n > 1 n times (later passes start at
// the loop start time). A music already playing starts over.
void PlayMusicOGG(uint32_t id, int loop = 0);
// Pauses a playing music where it is; it stays paused when the window regains focus.
void PauseMusicOGG(uint32_t id);
// Continues a paused music.
void ResumeMusicOGG(uint32_t id);
// Stops the music; the next play starts from the beginning.
void StopMusicOGG(uint32_t id);
// Stops and frees the music; a missing ID is ignored silently.
void DeleteMusicOGG(uint32_t id);
void SeekMusicOGG(uint32_t id, float seconds, int mode); // mode 1 is relative; clamped to the music
// Number of passes to play, as PlayMusicOGG's loop; restarts the count of passes played.
void SetMusicLoopCountOGG(uint32_t id, int count);
// Passes after the first start at `start` and each pass ends at `end` (seconds; a negative
// value means the beginning or the end of the file). An end before the start is reported.
void SetMusicLoopTimesOGG(uint32_t id, float start, float end);
// The music's own volume, 0-100.
void SetMusicVolumeOGG(uint32_t id, int volume);
// Volume (0-100) every music is multiplied by.
void SetMusicSystemVolumeOGG(int volume);
// 1 when the music exists; 0 otherwise, without a message.
int GetMusicExistsOGG(uint32_t id);
// 1 from PlayMusicOGG until it stops or finishes (also while paused).
int GetMusicPlayingOGG(uint32_t id);
// Seconds from the start of the file to the place now playing.
float GetMusicPositionOGG(uint32_t id);
// Length of the file in seconds.
float GetMusicDurationOGG(uint32_t id);
// Passes played to the end since the last play.
int GetMusicLoopCountOGG(uint32_t id);

} // namespace orbix
