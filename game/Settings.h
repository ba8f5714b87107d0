#pragma once
// The player's settings and their text form: one "key=value" line each, as the settings file
// holds them. Reading keeps every good line and gives the default for each bad one, with what
// was wrong with it.
#include <string>
#include <vector>

namespace zindral {

// How the 3D scene's resolution is chosen: fixed, or lowered while frames run slow.
enum class RenderScaleChoice { Full, ThreeQuarters, Half, Auto };

struct Settings {
    int musicVolume = 100;   // 0-100
    int effectsVolume = 100; // 0-100
    float mouseSensitivity = 1.0f;
    bool invertMouse = false;
    bool fullScreen = true;
    RenderScaleChoice renderScale = RenderScaleChoice::Full;
    bool showFrameRate = false;

    bool operator==(const Settings&) const = default;
};

inline constexpr float kMinMouseSensitivity = 0.25f, kMaxMouseSensitivity = 4.0f;

struct ReadSettings {
    Settings settings;
    // One entry per bad line ("line 3: music_volume must be a whole number from 0 to 100").
    std::vector<std::string> problems;
};

ReadSettings ParseSettings(const std::string& text);
std::string SettingsText(const Settings& settings);
// The fraction of the full resolution a fixed choice draws at (Auto starts at the full one).
float FixedRenderScale(RenderScaleChoice choice);

} // namespace zindral
