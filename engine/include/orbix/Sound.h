#pragma once
// Sound effect commands: sounds live in slots 1-299, each play makes an instance ID.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t LoadSound(const std::string& path);
void LoadSound(uint32_t id, const std::string& path);
uint32_t LoadSoundOGG(const std::string& path);
void LoadSoundOGG(uint32_t id, const std::string& path);
void SaveSound(uint32_t id, const std::string& path);
void DeleteSound(uint32_t id);  // 0 deletes every sound
int GetSoundExists(uint32_t id);

uint32_t PlaySound(uint32_t id, int volume = 100, int loop = 0);
void StopSound(uint32_t id);  // 0 stops every instance
int GetSoundInstances(uint32_t id);
int GetSoundsPlaying(uint32_t id);
float GetSoundMaxRate();
float GetSoundMinRate();
void SetSoundSystemVolume(int volume);

void StopSoundInstance(uint32_t instanceId);
void SetSoundInstanceVolume(uint32_t instanceId, int volume);
void SetSoundInstanceRate(uint32_t instanceId, float rate);
void SetSoundInstanceBalance(uint32_t instanceId, float balance);
int GetSoundInstancePlaying(uint32_t instanceId);
int GetSoundInstanceVolume(uint32_t instanceId);
float GetSoundInstanceRate(uint32_t instanceId);
int GetSoundInstanceLoop(uint32_t instanceId);

}  // namespace orbix
