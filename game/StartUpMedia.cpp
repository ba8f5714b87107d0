#include "StartUpMedia.h"

#include <functional>

#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

// About the size of the pick-ups and hazards the box stands in for.
constexpr float kBoxSide = 12.0f;

// Whether `load` reported an error; errors reported before it are not counted.
bool LoadFails(const std::function<void()>& load) {
    GetErrorOccurred();
    load();
    return GetErrorOccurred();
}

} // namespace

uint32_t LoadFontImage(const char* file) {
    uint32_t image = 0;
    if (!LoadFails([&] { image = LoadImage(file); })) return image;
    // Letters cut from the checkerboard would be unreadable.
    DeleteImage(image);
    return 0;
}

uint32_t LoadSpriteSheet(const char* file, int frameWidth, int frameHeight, int frames) {
    uint32_t sprite = 0;
    // Made on a shared image, clones of the sheet share its texture instead of each decoding
    // the whole sheet again.
    if (!LoadFails([&] { sprite = CreateSprite(LoadImage(file)); }))
        SetSpriteAnimation(sprite, frameWidth, frameHeight, frames);
    return sprite;
}

bool ModelLoaded(uint32_t object) {
    return GetObjectNumMeshes(object) > 0;
}

uint32_t LoadModel(const char* file, WithoutModel without) {
    const uint32_t object = LoadObject(file);
    if (ModelLoaded(object) || without != WithoutModel::Box) return object;
    DeleteObject(object);
    return CreateObjectBox(kBoxSide, kBoxSide, kBoxSide);
}

void ShowMissingTunnelModel(const std::string& file) {
    ShowMessageBox(kCannotStartCaption,
                   "The tunnel model \"" + file +
                       "\" is missing or damaged. Installing the game again puts it back.");
}

} // namespace zindral
