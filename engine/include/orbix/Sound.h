#pragma once
// Sound effects: sounds are decoded whole into slots 1-299 and each play makes an instance
// with its own ID, volume, rate and balance. Volumes are 0-100 (clamped) and multiply with
// the system volume. A slot number outside 1-299 is reported; commands on an instance that
// has finished or never existed do nothing and return 0, without a message.
#include <cstdint>
#include <string>

namespace orbix {

// Loads a WAV file into the next free slot; returns the slot, or 0 after reporting a missing
// or unreadable file or no free slot.
uint32_t LoadSound(const std::string& path);
// As above into slot `id`; a slot in use is reported and keeps its sound.
void LoadSound(uint32_t id, const std::string& path);
// Loads and decodes a whole Ogg Vorbis file into a slot (long pieces belong in Music.h).
uint32_t LoadSoundOGG(const std::string& path);
// As above into slot `id`; a slot in use is reported and keeps its sound.
void LoadSoundOGG(uint32_t id, const std::string& path);
// Writes the sound as a WAV file (to the write folder, or a "raw:" path); an empty slot is
// reported.
void SaveSound(uint32_t id, const std::string& path);
void DeleteSound(uint32_t id); // stops its instances first; 0 deletes every sound
// 1 when the slot holds a sound; 0 otherwise, without a message.
int GetSoundExists(uint32_t id);

// Plays the sound at `volume` (0-100); loop 0 plays once, 1 repeats until stopped, n > 1
// plays n times. Returns the instance ID; 0 after reporting an empty slot, and 0 without a
// message when there is no audio device.
uint32_t PlaySound(uint32_t id, int volume = 100, int loop = 0);
void StopSound(uint32_t id); // stops the sound's instances; 0 stops every instance
// Number of instances of the sound now playing (0 for an empty slot).
int GetSoundInstances(uint32_t id);
// The same count as GetSoundInstances.
int GetSoundsPlaying(uint32_t id);
// Highest playback rate an instance takes (1024; 1 is normal speed).
float GetSoundMaxRate();
// Lowest playback rate an instance takes (1/1024).
float GetSoundMinRate();
// Volume (0-100) every sound instance is multiplied by.
void SetSoundSystemVolume(int volume);

// Stops the instance at once.
void StopSoundInstance(uint32_t instanceId);
// Volume 0-100 of a playing instance.
void SetSoundInstanceVolume(uint32_t instanceId, int volume);
// Playback rate (1 normal, 2 double speed and an octave up), clamped to the min and max rates.
void SetSoundInstanceRate(uint32_t instanceId, float rate);
// Stereo balance: -1 left only, 0 centre, 1 right only (clamped).
void SetSoundInstanceBalance(uint32_t instanceId, float balance);
// 1 while the instance plays.
int GetSoundInstancePlaying(uint32_t instanceId);
// The instance's own volume, 0-100.
int GetSoundInstanceVolume(uint32_t instanceId);
// The instance's playback rate (1 normal).
float GetSoundInstanceRate(uint32_t instanceId);
// Passes of the sound the instance has finished playing.
int GetSoundInstanceLoop(uint32_t instanceId);

} // namespace orbix
