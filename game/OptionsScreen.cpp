/*
 * Shows the options panel and turns clicks and keys into changes of the settings. OpenOptions
 * copies the settings, builds the panel and switches the game state; RunOptionsFrame then handles
 * the click first and the keys second. Both lead to StepRow, which changes one value, applies it
 * and has Refresh rewrite the texts. Leave deletes the panel, saves if the settings differ from
 * the copy and restores the state given on opening. The text handles sit in vectors indexed by
 * row, so they are valid only between Build and Demolish.
 */
#include "OptionsScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Game.h"
#include "GameConstants.h"
#include "Handles.h"
#include "Interface.h"
#include "PauseMenu.h"
#include "PlayerSettings.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

// The values index kLabels and the handle vectors. kBack must stay the last row: it has a label
// but no value or arrows, so those vectors are one entry shorter.
enum Row : int { kMusic, kEffects, kSensitivity, kInvert, kDisplay, kScale, kFrameRate, kBack, kRowCount };
constexpr const char* kLabels[kRowCount] = {
    "MUSIC VOLUME", "EFFECTS VOLUME",  "MOUSE SENSITIVITY",  "INVERT MOUSE",
    "DISPLAY",      "3D RENDER SCALE", "FRAME RATE COUNTER", "BACK",
};

// The panel covers the middle of the canvas; a row's texts hang from its top.
constexpr float kPanelLeft = 360.0f, kPanelTop = 110.0f, kPanelWidth = 1200.0f, kPanelHeight = 860.0f;
constexpr float kHeadingY = 130.0f;
// Rows are counted from 0, so the sensitivity row stands at 270 + 2 * 80 = 430. BACK has its own
// place, set a little apart from the rest.
constexpr float kFirstRowY = 270.0f, kRowSpacing = 80.0f, kBackRowY = 860.0f;
constexpr float kTextSize = 50.0f, kTextSpacing = -6.0f;
// Both arrows stand 240 units from the value's centre.
constexpr float kLabelX = 430.0f, kValueX = 1270.0f, kLessX = 1030.0f, kMoreX = 1510.0f;
// A click this close to an arrow's centre steps the value that way.
constexpr float kArrowReach = 55.0f;
// Above the title and the pause menu's box; its texts above the panel.
constexpr int kPanelDepth = 1, kTextDepth = 0;

// A volume that is not a multiple of ten still reaches the ends: 95 steps up to 100, then down to
// 90.
constexpr int kVolumeStep = 10;
constexpr float kSensitivityStep = 0.25f;
// The order in which stepping goes through the choices; after Auto comes Full again.
constexpr RenderScaleChoice kScaleOrder[] = {RenderScaleChoice::Full, RenderScaleChoice::ThreeQuarters,
                                             RenderScaleChoice::Half, RenderScaleChoice::Auto};

float RowY(int row) {
    return row == kBack ? kBackRowY : kFirstRowY + row * kRowSpacing;
}

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string ValueText(const Game& g, int row) {
    const Settings& s = g.settings;
    char sensitivity[16];
    switch (row) {
    case kMusic:
        return std::to_string(s.musicVolume) + " %";
    case kEffects:
        return std::to_string(s.effectsVolume) + " %";
    case kSensitivity:
        std::snprintf(sensitivity, sizeof sensitivity, "%.2f", s.mouseSensitivity);
        return sensitivity;
    case kInvert:
        return OnOff(s.invertMouse);
    case kDisplay:
        // The window's state is read from the session, not from the settings.
        return g.session.fullScreen ? "FULL SCREEN" : "WINDOWED";
    case kScale:
        // Auto is tested first because it is shown as a word, not as a percentage.
        return s.renderScale == RenderScaleChoice::Auto
                   ? "AUTO"
                   : std::to_string(static_cast<int>(FixedRenderScale(s.renderScale) * 100)) + " %";
    case kFrameRate:
        return OnOff(s.showFrameRate);
    default:
        return {};
    }
}

uint32_t MakeRowText(const std::string& text, float x, float y, int alignment) {
    const uint32_t id = CreateText(text);
    SetTextSize(id, kTextSize);
    SetTextSpacing(id, kTextSpacing);
    SetTextAlignment(id, alignment);
    SetTextPosition(id, x, y);
    SetTextDepth(id, kTextDepth);
    return id;
}

// The texts show the settings as they are now, the chosen row in yellow.
void Refresh(const Game& g) {
    const OptionsScreen& o = g.options;
    for (int row = 0; row < kRowCount; ++row) {
        const bool chosen = row == o.focus;
        const uint32_t green = chosen ? 220 : 255, blue = chosen ? 0 : 255;
        SetTextColor(o.labels[row], 255, green, blue, 255);
        // BACK has no entry in `values`; indexing it would run past the end.
        if (row == kBack) continue;
        SetTextString(o.values[row], ValueText(g, row));
        SetTextColor(o.values[row], 255, green, blue, 255);
    }
}

// Appends to the vectors, so they must be empty on entry, as Demolish leaves them. Going through
// the rows in order is what makes a vector's index equal the row.
void Build(Game& g) {
    OptionsScreen& o = g.options;
    o.panel = CreateSprite(0);
    SetSpriteSize(o.panel, kPanelWidth, kPanelHeight);
    SetSpritePosition(o.panel, kPanelLeft, kPanelTop);
    SetSpriteColor(o.panel, 8, 16, 40, 255);
    SetSpriteDepth(o.panel, kPanelDepth);
    o.heading = MakeCentredText("OPTIONS", 100, kCanvasCentreX, kHeadingY);
    SetTextFontImage(o.heading, g.hud.fontSolid);
    SetTextSpacing(o.heading, -15);
    SetTextColor(o.heading, 90, 200, 255, 255);
    SetTextDepth(o.heading, kTextDepth);
    for (int row = 0; row < kRowCount; ++row) {
        const float y = RowY(row);
        if (row == kBack) {
            o.labels.push_back(MakeRowText(kLabels[row], kCanvasCentreX, y, 1));
            continue;
        }
        o.labels.push_back(MakeRowText(kLabels[row], kLabelX, y, 0));
        o.values.push_back(MakeRowText("", kValueX, y, 1));
        o.lessArrows.push_back(MakeRowText("<", kLessX, y, 1));
        o.moreArrows.push_back(MakeRowText(">", kMoreX, y, 1));
        SetTextColor(o.lessArrows.back(), 90, 200, 255, 255);
        SetTextColor(o.moreArrows.back(), 90, 200, 255, 255);
    }
}

// Removes what Build made and leaves the title's button alone. Emptied vectors and zeroed handles
// let the screen be built again.
void Demolish(OptionsScreen& o) {
    DeleteSprite(o.panel);
    DeleteText(o.heading);
    for (std::vector<uint32_t>* texts : {&o.labels, &o.values, &o.lessArrows, &o.moreArrows}) {
        for (uint32_t text : *texts)
            DeleteText(text);
        texts->clear();
    }
    o.panel = o.heading = 0;
}

// After this the row texts are gone, so nothing may call Refresh until the screen is opened again.
void Leave(Game& g) {
    OptionsScreen& o = g.options;
    Demolish(o);
    if (g.settings != o.atOpen) SavePlayerSettings(g);
    // The click or key that left is spent, so the screen returned to does not act on it too.
    g.session.clickConsumed = g.session.menuInputConsumed = true;
    g.session.state = o.returnState;
    // The pause menu was hidden when this screen opened from it, so it has to be shown again.
    if (o.returnState == kPaused) ReturnToPauseMenu(g);
}

RenderScaleChoice NextScale(RenderScaleChoice choice, int step) {
    const int count = static_cast<int>(std::size(kScaleOrder));
    const int at = static_cast<int>(std::find(kScaleOrder, kScaleOrder + count, choice) - kScaleOrder);
    // Adding `count` keeps the left side of % from going negative: from Full, a step of -1 gives
    // (0 - 1 + 4) % 4 = 3, which is Auto. A choice not in the list gives `at` = 4, and the result
    // is still a valid index.
    return kScaleOrder[(at + step + count) % count];
}

// Steps the row's value by `step` (-1 or 1): numbers stop at their ends, choices go round.
void StepRow(Game& g, int row, int step) {
    Settings& s = g.settings;
    switch (row) {
    case kMusic:
    case kEffects: {
        // A reference, so the clamped result goes straight into the setting the row stands for.
        int& volume = row == kMusic ? s.musicVolume : s.effectsVolume;
        volume = std::clamp(volume + step * kVolumeStep, 0, 100);
        ApplyVolumes(s);
        // The effects' new loudness, heard at once.
        if (row == kEffects) PlayGameSound("sounds/coin-pickup-sound.wav");
        break;
    }
    case kSensitivity:
        s.mouseSensitivity = std::clamp(s.mouseSensitivity + step * kSensitivityStep, kMinMouseSensitivity,
                                        kMaxMouseSensitivity);
        break;
    case kInvert:
        // With two states either direction means the other one, so `step` is not used here, nor
        // for the display and frame-rate rows.
        SetInvertMouse(g, !s.invertMouse);
        break;
    case kDisplay:
        SetFullScreen(g, !g.session.fullScreen);
        break;
    case kScale:
        // Stored before it is applied, as the call below is handed only the game and not the new
        // choice.
        s.renderScale = NextScale(s.renderScale, step);
        ApplyRenderScale(g);
        break;
    case kFrameRate:
        s.showFrameRate = !s.showFrameRate;
        ShowFrameRateCounter(g.frameRate, s.showFrameRate);
        break;
    case kBack:
        Leave(g);
        // Returns past the Refresh below, which would index label vectors that Leave has just
        // emptied.
        return;
    }
    Refresh(g);
}

// The row under a canvas point, or -1.
int RowAt(float x, float y) {
    // A row's band runs from 10 above its y to 60 below. The first covers 260 up to 330 and the
    // second starts at 340, so a click at 335 hits neither.
    if (x < kPanelLeft || x > kPanelLeft + kPanelWidth) return -1;
    for (int row = 0; row < kRowCount; ++row)
        if (y >= RowY(row) - 10 && y < RowY(row) + kTextSize + 10) return row;
    return -1;
}

void Click(Game& g, float x, float y) {
    const int row = RowAt(x, y);
    if (row < 0) return;
    // Set before stepping, so the Refresh inside StepRow already lights the clicked row.
    g.options.focus = row;
    g.session.clickConsumed = true;
    // Only the left arrow steps back, for x from 975 to 1085. The rest of the row, right arrow
    // included, steps onward, and on BACK any click leaves.
    if (row != kBack && std::abs(x - kLessX) <= kArrowReach)
        StepRow(g, row, -1);
    else
        StepRow(g, row, 1);
}

// One action per frame: leaving comes before choosing, choosing before moving, and moving before
// stepping.
void MenuKeys(Game& g) {
    const FrameInput& in = g.input;
    OptionsScreen& o = g.options;
    if (in.BackPressed()) {
        Leave(g);
    } else if (in.choosePressed) {
        StepRow(g, o.focus, 1);
    } else if (in.upPressed || in.downPressed) {
        // Going up adds 7 of 8 rows rather than subtracting 1, so from row 0 it wraps to BACK
        // without a negative remainder.
        o.focus = (o.focus + (in.downPressed ? 1 : kRowCount - 1)) % kRowCount;
        // Needed here because only the focus moved; StepRow refreshes by itself.
        Refresh(g);
    } else if ((in.leftPressed || in.rightPressed) && o.focus != kBack) {
        StepRow(g, o.focus, in.rightPressed ? 1 : -1);
    }
}

} // namespace

void AddTitleOptionsButton(OptionsScreen& options) {
    options.titleButton = LoadSprite("sprites/gui-options-button.png");
    // Bottom left, across from the INVERT MOUSE checkbox; with the title's controls.
    SetSpritePosition(options.titleButton, 100, 910);
    SetSpriteDepth(options.titleButton, 2);
}

void RemoveTitleOptionsButton(OptionsScreen& options) {
    DeleteSpriteIfExists(options.titleButton);
}

// Only tests the click and does not use it up; OpenOptions marks it consumed.
bool TitleOptionsClicked(const Game& g) {
    const FrameInput& in = g.input;
    return in.pointerPressed && !g.session.clickConsumed &&
           GetSpriteHitTest(g.options.titleButton, in.pointerX, in.pointerY);
}

void OpenOptions(Game& g, int returnState) {
    OptionsScreen& o = g.options;
    o.returnState = returnState;
    // Copied before any row can change a value, since Leave compares against it to decide on
    // saving.
    o.atOpen = g.settings;
    o.focus = kMusic;
    Build(g);
    Refresh(g);
    g.session.state = kOptions;
    // Keeps the click or key that opened the screen from also working a row in the same frame.
    g.session.clickConsumed = g.session.menuInputConsumed = true;
}

void RunOptionsFrame(Game& g) {
    if (g.input.pointerPressed && !g.session.clickConsumed) Click(g, g.input.pointerX, g.input.pointerY);
    // The click may have left through BACK, so the state is checked again before keys reach a
    // panel that no longer exists.
    if (g.session.state == kOptions && !g.session.menuInputConsumed) MenuKeys(g);
}

} // namespace zindral
