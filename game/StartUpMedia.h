#pragma once
// Start-up's media when a file may be missing, empty or damaged. The engine's load names the
// file in one line on standard error; these decide what the game does without it. An image
// shows the engine's checkerboard in its place; a bitmap font gives way to the built-in one, so
// every text stays readable; a sprite sheet that did not load stays one still picture; a model
// that gave nothing to draw is replaced by a plain box, or left empty where a box would be in the
// way, or, for a tunnel piece, without which there is no game, ends the start-up.
#include <cstdint>
#include <string>

namespace zindral {

// The font image's ID, or 0 (the built-in font) when it did not load.
uint32_t LoadFontImage(const char* file);
// A sprite of the sheet animated in `frames` frames of the size given, or, when the sheet did
// not load, the placeholder picture unanimated (it never plays).
uint32_t LoadSpriteSheet(const char* file, int frameWidth, int frameHeight, int frames);

enum class WithoutModel {
    Box,        // a box stands in: the thing is still seen, hit and collected
    Nothing,    // the object stays empty
    EndStartUp, // the game cannot be played without it
};
// The model's object; a file that gave nothing to draw is handled as `without` says (for
// EndStartUp, the empty object is returned and ModelLoaded tells).
uint32_t LoadModel(const char* file, WithoutModel without);
bool ModelLoaded(uint32_t object);

// The message box that ends a start-up missing the model `file` (also one line on standard
// error: "Zindral cannot start: The tunnel model ...").
constexpr const char* kCannotStartCaption = "Zindral cannot start";
void ShowMissingTunnelModel(const std::string& file);

} // namespace zindral
