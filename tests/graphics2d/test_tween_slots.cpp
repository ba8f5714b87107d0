// Each 2D tween setter drives the property it names, and its reports name that property and
// the tween kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/Text.h"
#include <orbix/Sprites.h>
#include <orbix/Text.h>
#include <orbix/Tweens.h>

namespace orbix {
namespace {

using TweenSlots = test::RenderFixture;
using SlotSetter = void (*)(uint32_t, float, float, int);

// Chooses which create and play calls TweenedValue makes and whose ID the reader gets. Being
// scoped, its kChar does not clash with the character index kChar below.
enum class Target { kSprite, kText, kChar, kCustom };

// One row per setter. The setters share a signature of tween ID, begin, end and interpolation
// mode, which lets one function drive them all.
struct SlotCase {
    const char* name;
    Target target;
    SlotSetter set;
    // Related properties end at different values, such as 10, 20, 30 and 40 for red, green, blue
    // and alpha, so a setter that drove the neighbouring channel would be caught.
    float end;
    std::function<float(uint32_t)> read; // the property, from the target's ID (the tween's for custom)
};

// The character tweened in a two-character text.
constexpr int kChar = 1;

// Takes the size from the Text object itself. The lookup result is dereferenced unchecked, so the
// ID must belong to a live text.
float TextSize(uint32_t id) {
    return Texts().Find(id)->Size();
}

// The table is built on the first call and then shared. Getters that return integers are converted
// to float by std::function, and the character getters are wrapped in lambdas that fix the
// character index.
const std::vector<SlotCase>& SlotCases() {
    static const std::vector<SlotCase> cases = {
        {"sprite X", Target::kSprite, SetTweenSpriteX, 40, GetSpriteX},
        {"sprite Y", Target::kSprite, SetTweenSpriteY, 30, GetSpriteY},
        {"sprite X by offset", Target::kSprite, SetTweenSpriteXByOffset, 25, GetSpriteXByOffset},
        {"sprite Y by offset", Target::kSprite, SetTweenSpriteYByOffset, 35, GetSpriteYByOffset},
        {"sprite Angle", Target::kSprite, SetTweenSpriteAngle, 45, GetSpriteAngle},
        {"sprite SizeX", Target::kSprite, SetTweenSpriteSizeX, 12, GetSpriteWidth},
        {"sprite SizeY", Target::kSprite, SetTweenSpriteSizeY, 14, GetSpriteHeight},
        {"sprite Red", Target::kSprite, SetTweenSpriteRed, 10, GetSpriteColorRed},
        {"sprite Green", Target::kSprite, SetTweenSpriteGreen, 20, GetSpriteColorGreen},
        {"sprite Blue", Target::kSprite, SetTweenSpriteBlue, 30, GetSpriteColorBlue},
        {"sprite Alpha", Target::kSprite, SetTweenSpriteAlpha, 40, GetSpriteColorAlpha},
        {"text X", Target::kText, SetTweenTextX, 40, GetTextX},
        {"text Y", Target::kText, SetTweenTextY, 30, GetTextY},
        {"text Size", Target::kText, SetTweenTextSize, 50, TextSize},
        {"text Spacing", Target::kText, SetTweenTextSpacing, 3, GetTextSpacing},
        {"text Line Spacing", Target::kText, SetTweenTextLineSpacing, 5, GetTextLineSpacing},
        {"text Red", Target::kText, SetTweenTextRed, 10, GetTextColorRed},
        {"text Green", Target::kText, SetTweenTextGreen, 20, GetTextColorGreen},
        {"text Blue", Target::kText, SetTweenTextBlue, 30, GetTextColorBlue},
        {"text Alpha", Target::kText, SetTweenTextAlpha, 40, GetTextColorAlpha},
        {"char X", Target::kChar, SetTweenCharX, 40, [](uint32_t id) { return GetTextCharX(id, kChar); }},
        {"char Y", Target::kChar, SetTweenCharY, 30, [](uint32_t id) { return GetTextCharY(id, kChar); }},
        {"char Angle", Target::kChar, SetTweenCharAngle, 45,
         [](uint32_t id) { return GetTextCharAngle(id, kChar); }},
        {"char Red", Target::kChar, SetTweenCharRed, 10,
         [](uint32_t id) { return static_cast<float>(GetTextCharColorRed(id, kChar)); }},
        {"char Green", Target::kChar, SetTweenCharGreen, 20,
         [](uint32_t id) { return static_cast<float>(GetTextCharColorGreen(id, kChar)); }},
        {"char Blue", Target::kChar, SetTweenCharBlue, 30,
         [](uint32_t id) { return static_cast<float>(GetTextCharColorBlue(id, kChar)); }},
        {"char Alpha", Target::kChar, SetTweenCharAlpha, 40,
         [](uint32_t id) { return static_cast<float>(GetTextCharColorAlpha(id, kChar)); }},
        {"custom float1", Target::kCustom, SetTweenCustomFloat1, 1.5f, GetTweenCustomFloat1},
        {"custom float2", Target::kCustom, SetTweenCustomFloat2, 2.5f, GetTweenCustomFloat2},
        {"custom float3", Target::kCustom, SetTweenCustomFloat3, 3.5f, GetTweenCustomFloat3},
        {"custom float4", Target::kCustom, SetTweenCustomFloat4, 4.5f, GetTweenCustomFloat4},
        {"custom integer1", Target::kCustom, SetTweenCustomInteger1, 5, GetTweenCustomInteger1},
        {"custom integer2", Target::kCustom, SetTweenCustomInteger2, 6, GetTweenCustomInteger2},
        {"custom integer3", Target::kCustom, SetTweenCustomInteger3, 7, GetTweenCustomInteger3},
        {"custom integer4", Target::kCustom, SetTweenCustomInteger4, 8, GetTweenCustomInteger4},
    };
    return cases;
}

// Plays a one-second tween whose only slot is the case's, from 0, on a fresh target, runs it to
// its end and reads the property.
float TweenedValue(const SlotCase& c) {
    uint32_t tween = 0, target = 0;
    switch (c.target) {
    case Target::kSprite:
        target = CreateSprite(0);
        tween = CreateTweenSprite(1.0f);
        // The range is set before playing. It starts at 0 and no end in the table is 0, so a tween
        // that stayed at its start would fail the comparison.
        c.set(tween, 0, c.end, 0);
        PlayTweenSprite(tween, target, 0);
        break;
    case Target::kText:
    case Target::kChar:
        // Text and character tweens both act on a text. Two letters are needed for character index
        // 1 to exist; only the tween's kind and the play call differ.
        target = CreateText("ab");
        tween = c.target == Target::kText ? CreateTweenText(1.0f) : CreateTweenChar(1.0f);
        c.set(tween, 0, c.end, 0);
        c.target == Target::kText ? PlayTweenText(tween, target, 0) : PlayTweenChar(tween, target, kChar, 0);
        break;
    case Target::kCustom:
        // A custom tween has no target and holds its own values, so its ID also serves as the one
        // to read from.
        target = tween = CreateTweenCustom(1.0f);
        c.set(tween, 0, c.end, 0);
        PlayTweenCustom(tween, 0);
        break;
    }
    // With no delay, one update of the full duration brings the tween exactly to its end. The
    // value must still be readable once the tween has finished.
    UpdateAllTweens(1.0f);
    return c.read(target);
}

TEST_F(TweenSlots, EachSetterDrivesThePropertyItNames) {
    for (const SlotCase& c : SlotCases()) {
        SCOPED_TRACE(c.name);
        // Earlier tweens are not deleted, but each row makes a new target and tween, so they
        // cannot affect the value read here.
        EXPECT_FLOAT_EQ(TweenedValue(c), c.end);
    }
}

TEST_F(TweenSlots, SetterReportsNameTheKindAndTheProperty) {
    // A real tween of the wrong kind for the last two cases. The others use ID 99, which must not
    // exist, to reach the other report.
    const uint32_t sprite = CreateTweenSprite(1.0f);
    const std::string id = std::to_string(sprite);
    struct ReportCase {
        std::string expected;
        std::function<void()> call;
    };
    // The cases cover all four kinds and property names of different shapes, with spaces, lower
    // case and a trailing digit, because the whole message is compared.
    const std::vector<ReportCase> cases = {
        {"Failed to set sprite tween X by offset for ID 99, ID does not exist",
         [] { SetTweenSpriteXByOffset(99, 0, 1, 0); }},
        {"Failed to set text tween Line Spacing for ID 99, ID does not exist",
         [] { SetTweenTextLineSpacing(99, 0, 1, 0); }},
        {"Failed to set char tween Blue for ID 99, ID does not exist", [] { SetTweenCharBlue(99, 0, 1, 0); }},
        {"Failed to set custom tween integer4 for ID 99, ID does not exist",
         [] { SetTweenCustomInteger4(99, 0, 1, 0); }},
        {"Failed to set char tween Blue for ID " + id + ", tween ID is not a char tween",
         [=] { SetTweenCharBlue(sprite, 0, 1, 0); }},
        {"Failed to set text tween Red for ID " + id + ", tween ID is not a text tween",
         [=] { SetTweenTextRed(sprite, 0, 1, 0); }},
    };
    for (const ReportCase& rc : cases) {
        // Called for its side effect: reading the flag clears it. Otherwise an error from the
        // previous case could satisfy the check after the call.
        GetErrorOccurred();
        rc.call();
        EXPECT_TRUE(GetErrorOccurred()) << rc.expected;
        EXPECT_EQ(GetLastErrorText(), rc.expected);
    }
}

} // namespace
} // namespace orbix
