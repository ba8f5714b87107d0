/*
 * Lists the pictures and models to produce, each as a relative output path paired with the
 * function that makes it. Building the lists draws nothing: the functions are passed along
 * uncalled, and the work happens when a job is invoked. The two lists are tied together by file
 * names, since each model names a texture that the image list writes under textures/. The compiler
 * cannot check that link, so a renamed texture must be changed in both places.
 */
#include "MediaList.h"

#include "EffectSprites.h"
#include "FontGrid.h"
#include "GuiSprites.h"
#include "ItemTextures.h"
#include "Models.h"
#include "TitleArt.h"
#include "TunnelTextures.h"

namespace orbix::mediagen {

// Generators that need no arguments are listed by name; lambdas supply arguments or combine steps.
// The windowed textures call the plain generator again instead of reading the plain picture's
// file, so they do not depend on that entry having run first, and a change to a plain texture
// shows up in both. The trailing true is given for the star field and for the textures from
// holodeck to cobblestone. Extensions matter to WriteImage: a .jpg entry loses its alpha channel,
// so a picture that needs transparency must be listed as .png.
std::vector<ImageJob> ImageJobs() {
    return {
        {"title-screen.png", TitleScreen},
        {"icon.png", [] { return AppIcon(64); }},
        {"sprites/vambelia.png", StudioSplashLogo},
        {"sprites/stars.png", StarfieldSprite, true},
        {"sprites/gui-pause-box.png", PauseBoxSprite},
        {"sprites/gui-resume-button.png", [] { return MenuButtonSprite("RESUME"); }},
        {"sprites/gui-restart-button.png", [] { return MenuButtonSprite("RESTART"); }},
        {"sprites/gui-quit-button.png", [] { return MenuButtonSprite("QUIT"); }},
        {"sprites/gui-options-button.png", [] { return MenuButtonSprite("OPTIONS"); }},
        {"sprites/gui-invert-unchecked.png", [] { return InvertCheckboxSprite(false); }},
        {"sprites/gui-invert-checked.png", [] { return InvertCheckboxSprite(true); }},
        {"sprites/healthbar.png", HealthBarFrameSprite},
        {"sprites/crosshair-sprite.png", CrosshairSprite},
        {"sprites/explode.png", ExplosionSheet},
        {"sprites/particle.png", ParticleSprite},
        {"sprites/explode-particle.png", ExplodeParticleSprite},
        {"sprites/bolt-particle.png", BoltParticleSprite},
        {"fonts/zorl-font-white.png", MakeCleanGameFont},
        {"fonts/zorl-font-solid.png", MakeHeavyGameFont},
        {"textures/holodeck-texture.png", HolodeckTexture, true},
        {"textures/holodeck2-texture.png", Holodeck2Texture, true},
        {"textures/iron-texture.png", IronTexture, true},
        {"textures/electronic-texture.jpg", ElectronicTexture, true},
        {"textures/bark-texture.jpg", BarkTexture, true},
        {"textures/stone-wall-texture.jpg", StoneWallTexture, true},
        {"textures/wicker-texture.png", WickerTexture, true},
        {"textures/circle-grid-texture.png", CircleGridTexture, true},
        {"textures/stone-cladding-texture.jpg", StoneCladdingTexture, true},
        {"textures/stone-cladding-windows-texture.png", [] { return WithWindows(StoneCladdingTexture()); },
         true},
        {"textures/concrete1-texture.jpg", Concrete1Texture, true},
        {"textures/concrete1-windows-texture.png", [] { return WithWindows(Concrete1Texture()); }, true},
        {"textures/concrete2-texture.jpg", Concrete2Texture, true},
        {"textures/concrete2-windows-texture.png", [] { return WithWindows(Concrete2Texture()); }, true},
        {"textures/metal-plate-texture.jpg", MetalPlateTexture, true},
        {"textures/metal-plate-windows-texture.png", [] { return WithWindows(MetalPlateTexture()); }, true},
        {"textures/stone-cladding-blue-texture.jpg", StoneCladdingBlueTexture, true},
        {"textures/stacked-slabs-texture.jpg", StackedSlabsTexture, true},
        {"textures/cobblestone-texture.jpg", CobblestoneTexture, true},
        {"textures/boss-texture.png", BossRoomTexture},
        {"textures/weapon-texture.jpg", WeaponTexture},
        {"textures/damagedwall-texture.jpg", DamagedWallTexture},
        {"textures/coin-texture.jpg", CoinTexture},
        {"textures/gem-texture.png", GemTexture},
        {"textures/heart-texture.png", HeartTexture},
        {"textures/shield-texture.png", ShieldTexture},
        {"textures/boss-drop-texture.png", BossDropTexture},
        {"textures/enemy-ship1-texture.jpg", EnemyShipTexture},
        {"textures/wasp-hunter-texture.jpg", WaspHunterTexture},
    };
}

// The third value is a bare file name without the textures/ folder, and its extension must match
// the image list exactly. Several models can share a picture: the corner pipe, the long straight
// pipe and the blocker use the stone cladding, and the mine and the weapon pickup use the weapon
// texture, so editing one of those changes every model that names it.
std::vector<ModelJob> ModelJobs() {
    return {
        {"models/pipe-model.fbx", CornerPipe, "stone-cladding-texture.jpg"},
        {"models/straight-pipe.fbx", StraightPipe, "stone-cladding-windows-texture.png"},
        {"models/roundabout-model.fbx", LongStraightPipe, "stone-cladding-texture.jpg"},
        {"models/boss-room-large-2-model.fbx", BossRoom, "boss-texture.png"},
        {"models/blocker-model.fbx", Blocker, "stone-cladding-texture.jpg"},
        {"models/mine-model.fbx", Mine, "weapon-texture.jpg"},
        {"models/exit-blocker.fbx", ExitBlocker, "damagedwall-texture.jpg"},
        {"models/coin-model.fbx", Coin, "coin-texture.jpg"},
        {"models/gem-model.fbx", Gem, "gem-texture.png"},
        {"models/heart-model.fbx", Heart, "heart-texture.png"},
        {"models/shield-model.fbx", ShieldPickup, "shield-texture.png"},
        {"models/weapon-model.fbx", WeaponPickup, "weapon-texture.jpg"},
        {"models/boss-drop-model.fbx", BossDrop, "boss-drop-texture.png"},
        {"models/enemy-ship1.fbx", EnemyShip, "enemy-ship1-texture.jpg"},
        {"models/wasp-hunter.fbx", WaspHunter, "wasp-hunter-texture.jpg"},
    };
}

} // namespace orbix::mediagen
