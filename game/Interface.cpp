/*
 * Creates the sprites, texts and tweens of the 2D interface and stores their handles in Hud, where
 * the HUD and menu code finds them. BuildInterface does this in one pass through small helpers
 * that create an item, place it and return its handle. What is not needed yet starts hidden,
 * transparent or off the canvas, and later calls reveal it by changing visibility, alpha or
 * position. Tweens whose ends are known get them here; the others get theirs just before they
 * play.
 */
#include "Interface.h"

#include "GameConstants.h"
#include "StartUpMedia.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

constexpr float kCheckboxX = 1400.0f, kCheckboxY = 920.0f;

// 2D depths, smaller nearer: the pause menu above everything of the title and the HUD (texts
// are at 9), its buttons above its box.
constexpr int kPauseButtonDepth = 0;
constexpr int kPauseBoxDepth = 1;
// Behind the pause box at 1, so an open pause menu covers the title's controls.
constexpr int kTitleControlDepth = 2;
constexpr int kPlainDepth = 10;
// One behind the frames at kPlainDepth, so each frame is drawn over its coloured fill.
constexpr int kBarDepth = 11;
constexpr int kBackdropDepth = 9000;

// Returns the id it was given, so a load or create call can be nested in it. `visible` can only
// hide: a sprite already hidden is not shown again by passing true.
uint32_t PlaceSprite(uint32_t id, float x, float y, bool byCentre, bool visible, int depth) {
    if (byCentre) {
        SetSpritePositionByOffset(id, x, y);
    } else {
        SetSpritePosition(id, x, y);
    }
    if (!visible) SetSpriteVisible(id, 0);
    SetSpriteDepth(id, depth);
    return id;
}

uint32_t MakeSprite(const char* file, float x, float y, bool byCentre, bool visible, int depth) {
    return PlaceSprite(LoadSprite(file), x, y, byCentre, visible, depth);
}

// A plain coloured rectangle without an image. It is 950 wide, the width health * 9.5 gives at
// 100, and from kBarHiddenX its right edge lies at -1050 + 950 = -100, wholly off the canvas.
uint32_t MakeBar(int red, int green, int blue, float y) {
    uint32_t id = CreateSprite(0);
    SetSpriteColor(id, red, green, blue, 255);
    SetSpriteSize(id, 950, 40);
    SetSpritePosition(id, kBarHiddenX, y);
    SetSpriteDepth(id, kBarDepth);
    return id;
}

} // namespace

// Colour, spacing and depth are left for the caller to set on the returned handle.
uint32_t MakeCentredText(const std::string& text, float size, float x, float y) {
    uint32_t id = CreateText(text);
    SetTextSize(id, size);
    SetTextAlignment(id, 1);
    SetTextPosition(id, x, y);
    return id;
}

// The boxes are swapped by position, not visibility, so both sprites must exist. Repeating the
// call with the same setting changes nothing.
void ShowInvertCheckbox(const Hud& hud, bool invertMouse) {
    uint32_t shown = invertMouse ? hud.invertCheckedSprite : hud.invertUncheckedSprite;
    uint32_t hidden = invertMouse ? hud.invertUncheckedSprite : hud.invertCheckedSprite;
    SetSpritePosition(hidden, kOffCanvas, kOffCanvas);
    SetSpritePosition(shown, kCheckboxX, kCheckboxY);
}

// Changes visibility alone; the focus, the button brightness and the game state are the caller's
// to set.
void ShowPauseMenu(const Hud& hud, bool visible) {
    for (uint32_t sprite :
         {hud.pauseBoxSprite, hud.resumeButton, hud.restartButton, hud.quitButton, hud.optionsButton})
        SetSpriteVisible(sprite, visible ? 1 : 0);
}

// Expects a Hud whose handles are free to be overwritten, since nothing is deleted first.
void BuildInterface(Hud& hud, bool invertMouse) {
    const float x = kCanvasCentreX, y = kCanvasCentreY;
    // Loaded after the scene set repeating wrap modes as the default, so its texture repeats
    // as it scrolls sideways.
    hud.starsSprite = MakeSprite("sprites/stars.png", 0, 0, false, true, kBackdropDepth);
    // The pause box and its buttons are built hidden and wait for ShowPauseMenu.
    hud.pauseBoxSprite = MakeSprite("sprites/gui-pause-box.png", x, 340, true, false, kPauseBoxDepth);
    hud.resumeButton = MakeSprite("sprites/gui-resume-button.png", 700, 340, true, false, kPauseButtonDepth);
    hud.restartButton =
        MakeSprite("sprites/gui-restart-button.png", 975, 340, true, false, kPauseButtonDepth);
    hud.quitButton = MakeSprite("sprites/gui-quit-button.png", 1250, 340, true, false, kPauseButtonDepth);
    hud.optionsButton = MakeSprite("sprites/gui-options-button.png", x, 450, true, false, kPauseButtonDepth);
    hud.invertUncheckedSprite = MakeSprite("sprites/gui-invert-unchecked.png", kCheckboxX, kCheckboxY, false,
                                           true, kTitleControlDepth);
    hud.invertCheckedSprite =
        MakeSprite("sprites/gui-invert-checked.png", kCheckboxX, kCheckboxY, false, true, kTitleControlDepth);
    // Both frames show one image, so a damaged file is read and reported once.
    const uint32_t barFrame = LoadImage("sprites/healthbar.png");
    // Frames and fills start off the left edge, each fill 5 units lower than its frame.
    hud.healthFrameSprite = PlaceSprite(CreateSprite(barFrame), kBarHiddenX, 20, false, true, kPlainDepth);
    hud.healthBarSprite = MakeBar(200, 0, 0, 25);
    hud.shieldFrameSprite = PlaceSprite(CreateSprite(barFrame), kBarHiddenX, 70, false, true, kPlainDepth);
    hud.shieldBarSprite = MakeBar(0, 0, 100, 75);

    hud.crosshairSprite = LoadSprite("sprites/crosshair-sprite.png");
    SetSpriteScale(hud.crosshairSprite, 0.3f, 0.3f);
    SetSpriteColor(hud.crosshairSprite, 200, 200, 200, 150);
    SetSpritePositionByOffset(hud.crosshairSprite, x, y);
    SetSpriteVisible(hud.crosshairSprite, 0);

    hud.explosionTemplate = LoadSpriteSheet("sprites/explode.png", 256, 256, 64);
    SetSpriteVisible(hud.explosionTemplate, 0);

    // Both boxes were just placed visibly on the same spot; this parks the one that does not
    // apply.
    ShowInvertCheckbox(hud, invertMouse);

    hud.scoreText = CreateText("");
    // The new text is empty, so the remembered score must go too, or UpdateHUD would skip writing
    // an unchanged score.
    hud.shownScore.reset();
    SetTextPosition(hud.scoreText, kScoreCounterX, kScoreCounterY);
    SetTextSize(hud.scoreText, 60);
    SetTextSpacing(hud.scoreText, -5);
    SetTextColor(hud.scoreText, 0, 255, 0, 255);

    hud.messageText = CreateText("");
    SetTextAlignment(hud.messageText, 1);
    SetTextSpacing(hud.messageText, -8);
    SetTextSize(hud.messageText, 100);
    // Alpha 0 keeps the text unseen and also keeps RiseAndFade from moving it until ShowBanner
    // raises the alpha.
    SetTextColor(hud.messageText, 0, 255, 0, 0);

    hud.stageText = MakeCentredText("", 120, x, kMessageRowY);
    SetTextColor(hud.stageText, 0, 0, 255, 0);

    // The health bars' slide has fixed ends, so they are set once here. The shield's ends depend
    // on the direction and are set by SlideShieldBarsIn and SlideShieldBarsOut.
    hud.healthFrameTween = CreateTweenSprite(2);
    SetTweenSpriteX(hud.healthFrameTween, kBarHiddenX, kBarFrameX, 8);
    hud.healthBarTween = CreateTweenSprite(2);
    SetTweenSpriteX(hud.healthBarTween, kBarHiddenX, kBarFillX, 8);
    // UpdateHealthBar sets the widths before each play.
    hud.healthResizeTween = CreateTweenSprite(0.3f);
    hud.shieldFrameTween = CreateTweenSprite(2);
    hud.shieldBarTween = CreateTweenSprite(2);
    // One tween serves all score pop-ups. It carries them to the upper right and out over the top
    // edge, until RetargetPopups gives it new ends.
    hud.popupTween = CreateTweenText(3);
    SetTweenTextX(hud.popupTween, x, 1700, 8);
    SetTweenTextY(hud.popupTween, kMessageRowY, -100, 4);
    hud.messageTween = CreateTweenText(3);
}

} // namespace zindral
