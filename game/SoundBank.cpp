/*
 * Keeps the engine IDs of the sounds in one bank that lives as long as the process, so effects can
 * be played by file name and music by track ID. LoadSoundBank must run before a lookup can find
 * anything, and again after ForgetSoundBank. Whatever has no ID yields 0, which the play functions
 * skip.
 */
#include "SoundBank.h"

#include <map>

#include <orbix/Orbix.h>

namespace zindral {
namespace {

constexpr const char* kEffects[] = {
    "sounds/hit-pipe-sound.wav",         "sounds/coin-pickup-sound.wav",
    "sounds/shot-fire-sound.wav",        "sounds/enemy-explode-sound.wav",
    "sounds/enemy-shot-sound.wav",       "sounds/heart-pickup-sound.wav",
    "sounds/player-explode-sound.wav",   "sounds/shield-pickup-sound.wav",
    "sounds/shield-down-sound.wav",      "sounds/weapon-pickup-sound.wav",
    "sounds/gem-pickup-sound.wav",       "sounds/pause-sound.wav",
    "sounds/shield-hit-sound.wav",       "sounds/boss-shoot-sound.wav",
    "sounds/boss-drop-pickup-sound.wav", "sounds/fire-disruptor-sound.wav",
    "sounds/boss-shield-down-sound.wav", "sounds/boss-hit-sound.wav",
};

struct SoundBank {
    bool loaded = false;
    std::map<std::string, uint32_t> effects;
    MusicTracks music;
};

SoundBank& Bank() {
    static SoundBank bank;
    return bank;
}

} // namespace

void LoadSoundBank() {
    SoundBank& bank = Bank();
    if (bank.loaded) return;
    // Set before the loads, so a file that fails isn't tried again until ForgetSoundBank resets
    // the flag.
    bank.loaded = true;
    for (const char* file : kEffects)
        bank.effects[file] = orbix::LoadSound(file);
    bank.music.main = orbix::LoadMusicOGG("sounds/zindral-music1.ogg");
    bank.music.bonus = orbix::LoadMusicOGG("sounds/bonus-round-music.ogg");
    bank.music.boss = orbix::LoadMusicOGG("sounds/zindral-boss-music.ogg");
}

// Drops the IDs without deleting the sounds in the engine.
void ForgetSoundBank() {
    Bank() = SoundBank{};
}

const MusicTracks& Music() {
    return Bank().music;
}

uint32_t GameSoundId(const std::string& file) {
    // Looked up with find, since indexing the map would insert an entry of 0 for each unknown
    // name.
    auto found = Bank().effects.find(file);
    return found == Bank().effects.end() ? 0 : found->second;
}

std::span<const char* const> GameSoundFiles() {
    return kEffects;
}

void PlayGameSound(const std::string& file, int volume) {
    if (uint32_t id = GameSoundId(file)) orbix::PlaySound(id, volume);
}

void PlayGameMusic(uint32_t track) {
    if (track) orbix::PlayMusicOGG(track, 1);
}

void HandOverMusic(uint32_t from, uint32_t to) {
    if (from && orbix::GetMusicPlayingOGG(from)) orbix::StopMusicOGG(from);
    if (to && !orbix::GetMusicPlayingOGG(to)) orbix::PlayMusicOGG(to, 1);
}

void StopAllMusic() {
    const MusicTracks& m = Music();
    for (uint32_t track : {m.main, m.bonus, m.boss})
        if (track) orbix::StopMusicOGG(track);
}

} // namespace zindral
