// Sound effects and music: streamed music playing in a loop with its position on a bar, and
// four effects played at a random pitch and place between the speakers, by the keys 1-4 or by
// themselves. A lamp shows each one while it plays. Escape quits.
#include <cstdio>
#include <string>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

constexpr int kEffects = 4;
const char* const kEffectNames[kEffects] = {"player-explode", "coin-pickup", "gem-pickup", "shot-fire"};

// A plain square: green while `on`, dark red otherwise.
void ShowLamp(uint32_t lamp, bool on) {
    orbix::SetSpriteColor(lamp, on ? 60 : 90, on ? 230 : 20, on ? 80 : 20, 255);
}

uint32_t CreateLine(const std::string& words, float x, float y) {
    const uint32_t text = orbix::CreateText(words);
    orbix::SetTextSize(text, 16);
    orbix::SetTextPosition(text, x, y);
    return text;
}

uint32_t CreateLamp(float x, float y) {
    const uint32_t lamp = orbix::CreateSprite(0);
    orbix::SetSpriteSize(lamp, 20, 20);
    orbix::SetSpritePosition(lamp, x, y);
    return lamp;
}

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Sound and music");
    SetVirtualResolution(640, 360);
    SetClearColor(35, 25, 45);

    // Music streams from its file while it plays; 1 loops it.
    const uint32_t music = LoadMusicOGG("sounds/zindral-music1.ogg");
    SetMusicVolumeOGG(music, 60);
    PlayMusicOGG(music, 1);
    const uint32_t musicLamp = CreateLamp(20, 20);
    const uint32_t musicLine = CreateLine("", 50, 22);
    const uint32_t bar = CreateSprite(0);
    SetSpritePosition(bar, 50, 50);
    SetSpriteColor(bar, 200, 160, 255, 255);

    // Effects load whole into memory; every play makes an instance that can be changed alone.
    uint32_t effects[kEffects], lamps[kEffects], lines[kEffects];
    for (int i = 0; i < kEffects; ++i) {
        effects[i] = LoadSound(std::string("sounds/") + kEffectNames[i] + "-sound.wav");
        lamps[i] = CreateLamp(20, 110 + i * 40);
        lines[i] = CreateLine(std::to_string(i + 1) + ": " + kEffectNames[i], 50, 112 + i * 40);
    }
    CreateLine("Keys 1-4 play an effect; one plays every second.", 20, 300);

    float untilNext = 0;
    int nextEffect = 0;
    while (loop.Running()) {
        int play = -1;
        for (int i = 0; i < kEffects; ++i)
            if (GetRawKeyPressed(Key::Digit1 + i)) play = i;
        if ((untilNext -= GetFrameTime()) <= 0) {
            play = nextEffect;
            nextEffect = (nextEffect + 1) % kEffects;
            untilNext = 1;
        }
        if (play >= 0) {
            const uint32_t instance = PlaySound(effects[play], 80);
            const float rate = Random(80, 130) / 100.0f, balance = Random(0, 200) / 100.0f - 1;
            SetSoundInstanceRate(instance, rate);       // 1 is the recorded pitch and speed
            SetSoundInstanceBalance(instance, balance); // -1 left, 1 right
            char text[96];
            std::snprintf(text, sizeof text, "%d: %s  rate %.2f  balance %+.2f", play + 1, kEffectNames[play],
                          rate, balance);
            SetTextString(lines[play], text);
        }
        for (int i = 0; i < kEffects; ++i)
            ShowLamp(lamps[i], GetSoundsPlaying(effects[i]) > 0);

        const float position = GetMusicPositionOGG(music), duration = GetMusicDurationOGG(music);
        ShowLamp(musicLamp, GetMusicPlayingOGG(music));
        char text[96];
        std::snprintf(text, sizeof text, "Music %s  %.1f / %.1f s",
                      GetMusicPlayingOGG(music) ? "playing" : "stopped", position, duration);
        SetTextString(musicLine, text);
        SetSpriteSize(bar, 1 + 540 * (duration > 0 ? position / duration : 0), 12);
        loop.Sync();
    }
    CloseApplication();
    return 0;
}
