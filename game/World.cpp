/*
 * Prepares what the game draws: scene settings, tunnel textures and one parked template per model,
 * from which objects in play are cloned. SetUpScene has to come before the textures so that they
 * load with repeat wrapping, and LoadTunnelTextures before LoadTemplates, which puts those
 * textures on the pieces. A failed tunnel piece is reported to the caller through the returned
 * file name, while most other models have a box as their fallback.
 */
#include "World.h"

#include "GameConstants.h"
#include "StartUpMedia.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

// What differs between templates. The calls below name only the fields they change, so an omitted
// one keeps its default here: scale 1, every flag off and a box in place of a model that fails to
// load.
struct TemplateSettings {
    float permanentScale = 1.0f;
    bool alphaMask = false, transparent = false, bothFaces = false, castsShadow = false;
    WithoutModel withoutModel = WithoutModel::Box;
};

uint32_t LoadTemplate(const char* model, uint32_t texture, const TemplateSettings& s) {
    uint32_t id = LoadModel(model, s.withoutModel);
    SetObjectImage(id, texture, 0);
    // The template itself is kept away from play, at the same parked coordinate on all three axes.
    SetObjectPosition(id, kParkedInWorld, kParkedInWorld, kParkedInWorld);
    // Skipped at the default of 1, where scaling would change nothing.
    if (s.permanentScale != 1.0f)
        SetObjectScalePermanent(id, s.permanentScale, s.permanentScale, s.permanentScale);
    if (s.alphaMask) SetObjectAlphaMask(id, 1);
    if (s.transparent) SetObjectTransparency(id, 1);
    if (s.bothFaces) SetObjectCullMode(id, 0);
    if (s.castsShadow) SetObjectCastShadow(id, 1);
    return id;
}

} // namespace

void SetUpScene(bool onDesktop) {
    SetAmbientColor(140, 140, 140);
    // Textures loaded from now on repeat instead of clamping.
    SetDefaultWrapU(1);
    SetDefaultWrapV(1);
    SetFogMode(1);
    // Objects fade into black between 300 and 600 units, well short of the camera's far limit of
    // 3500.
    SetFogRange(300, 600);
    SetFogColor(0, 0, 0);
    SetCameraRange(1, 1, 3500);
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    SetCameraFOV(1, onDesktop ? 130.0f : 120.0f);
}

void LoadTunnelTextures(Tunnel& tunnel) {
    TunnelTextures& t = tunnel.textures;
    t.holodeck = LoadImage("textures/holodeck-texture.png");
    t.holodeck2 = LoadImage("textures/holodeck2-texture.png");
    t.iron = LoadImage("textures/iron-texture.png");
    t.electronic = LoadImage("textures/electronic-texture.jpg");
    t.bark = LoadImage("textures/bark-texture.jpg");
    t.stoneWall = LoadImage("textures/stone-wall-texture.jpg");
    t.wicker = LoadImage("textures/wicker-texture.png");
    t.circleGrid = LoadImage("textures/circle-grid-texture.png");
    t.stoneCladding = LoadImage("textures/stone-cladding-texture.jpg");
    t.stoneCladdingWindows = LoadImage("textures/stone-cladding-windows-texture.png");
    t.concrete1 = LoadImage("textures/concrete1-texture.jpg");
    t.concrete1Windows = LoadImage("textures/concrete1-windows-texture.png");
    t.concrete2 = LoadImage("textures/concrete2-texture.jpg");
    t.concrete2Windows = LoadImage("textures/concrete2-windows-texture.png");
    t.metalPlate = LoadImage("textures/metal-plate-texture.jpg");
    t.metalPlateWindows = LoadImage("textures/metal-plate-windows-texture.png");
    t.stoneCladdingBlue = LoadImage("textures/stone-cladding-blue-texture.jpg");
    t.stackedSlabs = LoadImage("textures/stacked-slabs-texture.jpg");
    t.cobblestone = LoadImage("textures/cobblestone-texture.jpg");
    // LoadTemplates puts this texture on the corner and blocker templates, so it has to be set
    // before that call.
    tunnel.currentTexture = t.stoneCladding;
}

// Goes through every template even after a failure and returns just the first tunnel piece that
// did not load. If both the straight and the long straight fail, the result is
// "models/straight-pipe.fbx", because it is loaded earlier. An empty result means all four pieces
// are there.
std::string LoadTemplates(Templates& m, const Tunnel& tunnel) {
    const TunnelTextures& t = tunnel.textures;
    // Shared by the corner, boss room and long straight. EndStartUp marks a model the game cannot
    // do without, and the lambda below looks for exactly that value.
    const TemplateSettings pipe{.permanentScale = 1.5f,
                                .alphaMask = true,
                                .bothFaces = true,
                                .withoutModel = WithoutModel::EndStartUp};
    const TemplateSettings item{.castsShadow = true};
    std::string missingPiece;
    const auto load = [&missingPiece](const char* model, uint32_t texture, const TemplateSettings& s) {
        const uint32_t id = LoadTemplate(model, texture, s);
        // The empty() test keeps the first failure from being overwritten by a later one.
        // Templates with another fallback are never reported here.
        if (s.withoutModel == WithoutModel::EndStartUp && !ModelLoaded(id) && missingPiece.empty())
            missingPiece = model;
        return id;
    };
    m.corner = load("models/pipe-model.fbx", tunnel.currentTexture, pipe);
    // Has its own settings because it is transparent where the other pieces use an alpha mask;
    // scale, faces and fallback must match theirs for the pieces to fit and be checked alike.
    m.straight = load("models/straight-pipe.fbx", t.stoneCladdingWindows,
                      {.permanentScale = 1.5f,
                       .transparent = true,
                       .bothFaces = true,
                       .withoutModel = WithoutModel::EndStartUp});
    m.bossRoom = load("models/boss-room-large-2-model.fbx", LoadImage("textures/boss-texture.png"), pipe);
    m.longStraight = load("models/roundabout-model.fbx", t.stoneCladding, pipe);
    m.blocker = load("models/blocker-model.fbx", tunnel.currentTexture,
                     {.permanentScale = 0.8f, .castsShadow = true});
    // Read once for both templates that wear it, so a damaged file is reported once.
    const uint32_t weaponTexture = LoadImage("textures/weapon-texture.jpg");
    m.mine = load("models/mine-model.fbx", weaponTexture, item);
    // The one-way wall at each piece's start: a box would stand in the ship's way, so without it
    // nothing stops a ship backing out of a piece.
    m.exitBlocker = load("models/exit-blocker.fbx", LoadImage("textures/damagedwall-texture.jpg"),
                         {.withoutModel = WithoutModel::Nothing});
    m.coin = load("models/coin-model.fbx", LoadImage("textures/coin-texture.jpg"), item);
    m.gem = load("models/gem-model.fbx", LoadImage("textures/gem-texture.png"),
                 {.permanentScale = 0.7f, .castsShadow = true});
    m.heart = load("models/heart-model.fbx", LoadImage("textures/heart-texture.png"), item);
    m.shield = load("models/shield-model.fbx", LoadImage("textures/shield-texture.png"), item);
    m.weapon = load("models/weapon-model.fbx", weaponTexture, item);
    // With empty braces it takes every default, so unlike the pickups above it casts no shadow.
    m.disruptor = load("models/boss-drop-model.fbx", LoadImage("textures/boss-drop-texture.png"), {});
    return missingPiece;
}

// Calls LoadTemplate directly, so a failed enemy model is not part of what LoadTemplates returns;
// the default box takes its place, with the same 2.5 scaling applied.
void LoadEnemyTemplate(Templates& templates) {
    templates.enemy = LoadTemplate("models/enemy-ship1.fbx", LoadImage("textures/enemy-ship1-texture.jpg"),
                                   {.permanentScale = 2.5f, .castsShadow = true});
}

// Sets shadow mapping for the whole scene; which objects cast a shadow is chosen per template
// through castsShadow.
void SetUpShadows() {
    SetShadowMappingMode(3);
    SetShadowSmoothing(1);
}

} // namespace zindral
