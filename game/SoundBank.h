#pragma once
// The game's sound effects and music, loaded once per process and reused by every run,
// so restarts never fill the engine's sound table.
#include <cstdint>
#include <span>
#include <string>

namespace zindral {

struct MusicTracks {
    uint32_t main = 0, bonus = 0, boss = 0;
};

// Loads the effects and the three tracks the first time; later calls change nothing.
void LoadSoundBank();
// After the engine's reset deleted them: the next LoadSoundBank loads them again.
void ForgetSoundBank();
const MusicTracks& Music();
// Plays an effect by its file name ("sounds/coin-pickup-sound.wav") at a volume of 0-100.
void PlayGameSound(const std::string& file, int volume = 100);
// The engine's sound ID of an effect (0 when it did not load).
uint32_t GameSoundId(const std::string& file);
// Every effect file the game plays, in loading order.
std::span<const char* const> GameSoundFiles();
// A track that did not load is 0: these leave it out, so the game plays on in silence.
// Plays a track from its start, looping.
void PlayGameMusic(uint32_t track);
// Stops `from` if it plays and plays `to` unless it already plays.
void HandOverMusic(uint32_t from, uint32_t to);
void StopAllMusic();

} // namespace zindral
