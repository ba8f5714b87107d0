#pragma once
// Streamed Ogg Vorbis music commands. IDs come from the music registry.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t LoadMusicOGG(const std::string& path);
void LoadMusicOGG(uint32_t id, const std::string& path);
void PlayMusicOGG(uint32_t id, int loop = 0);
void PauseMusicOGG(uint32_t id);
void ResumeMusicOGG(uint32_t id);
void StopMusicOGG(uint32_t id);
void DeleteMusicOGG(uint32_t id);
void SeekMusicOGG(uint32_t id, float seconds, int mode);  // mode 1 is relative
void SetMusicLoopCountOGG(uint32_t id, int count);
void SetMusicLoopTimesOGG(uint32_t id, float start, float end);
void SetMusicVolumeOGG(uint32_t id, int volume);
void SetMusicSystemVolumeOGG(int volume);
int GetMusicExistsOGG(uint32_t id);
int GetMusicPlayingOGG(uint32_t id);
float GetMusicPositionOGG(uint32_t id);
float GetMusicDurationOGG(uint32_t id);
int GetMusicLoopCountOGG(uint32_t id);

}  // namespace orbix
