#include <orbix/Tweens.h>

#include "graphics2d/TweenCommandHelpers.h"

namespace orbix {

uint32_t CreateTweenSprite(float duration) { return CreateTweenAuto<TweenSprite>("sprite tween", duration); }
void CreateTweenSprite(uint32_t id, float duration) { CreateTweenWithId<TweenSprite>(id, "sprite tween", duration); }
int GetTweenSpriteExists(uint32_t id) { return TweenOfKind(id, TweenKind::kSprite) ? 1 : 0; }
void SetTweenSpriteX(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 0, "sprite tween", "X", "a sprite tween", begin, end, mode); }
void SetTweenSpriteY(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 1, "sprite tween", "Y", "a sprite tween", begin, end, mode); }
void SetTweenSpriteXByOffset(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 2, "sprite tween", "X by offset", "a sprite tween", begin, end, mode); }
void SetTweenSpriteYByOffset(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 3, "sprite tween", "Y by offset", "a sprite tween", begin, end, mode); }
void SetTweenSpriteAngle(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 4, "sprite tween", "Angle", "a sprite tween", begin, end, mode); }
void SetTweenSpriteSizeX(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 5, "sprite tween", "SizeX", "a sprite tween", begin, end, mode); }
void SetTweenSpriteSizeY(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 6, "sprite tween", "SizeY", "a sprite tween", begin, end, mode); }
void SetTweenSpriteRed(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 7, "sprite tween", "Red", "a sprite tween", begin, end, mode); }
void SetTweenSpriteGreen(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 8, "sprite tween", "Green", "a sprite tween", begin, end, mode); }
void SetTweenSpriteBlue(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 9, "sprite tween", "Blue", "a sprite tween", begin, end, mode); }
void SetTweenSpriteAlpha(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kSprite, 10, "sprite tween", "Alpha", "a sprite tween", begin, end, mode); }
uint32_t CreateTweenText(float duration) { return CreateTweenAuto<TweenText>("text tween", duration); }
void CreateTweenText(uint32_t id, float duration) { CreateTweenWithId<TweenText>(id, "text tween", duration); }
int GetTweenTextExists(uint32_t id) { return TweenOfKind(id, TweenKind::kText) ? 1 : 0; }
void SetTweenTextX(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 0, "text tween", "X", "a text tween", begin, end, mode); }
void SetTweenTextY(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 1, "text tween", "Y", "a text tween", begin, end, mode); }
void SetTweenTextAngle(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 2, "text tween", "Angle", "a text tween", begin, end, mode); }
void SetTweenTextSize(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 3, "text tween", "Size", "a text tween", begin, end, mode); }
void SetTweenTextSpacing(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 4, "text tween", "Spacing", "a text tween", begin, end, mode); }
void SetTweenTextLineSpacing(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 5, "text tween", "Line Spacing", "a text tween", begin, end, mode); }
void SetTweenTextRed(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 6, "text tween", "Red", "a text tween", begin, end, mode); }
void SetTweenTextGreen(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 7, "text tween", "Green", "a text tween", begin, end, mode); }
void SetTweenTextBlue(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 8, "text tween", "Blue", "a text tween", begin, end, mode); }
void SetTweenTextAlpha(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kText, 9, "text tween", "Alpha", "a text tween", begin, end, mode); }
uint32_t CreateTweenChar(float duration) { return CreateTweenAuto<TweenChar>("text char tween", duration); }
void CreateTweenChar(uint32_t id, float duration) { CreateTweenWithId<TweenChar>(id, "text char tween", duration); }
int GetTweenCharExists(uint32_t id) { return TweenOfKind(id, TweenKind::kChar) ? 1 : 0; }
void SetTweenCharX(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 0, "char tween", "X", "a char tween", begin, end, mode); }
void SetTweenCharY(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 1, "char tween", "Y", "a char tween", begin, end, mode); }
void SetTweenCharAngle(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 2, "char tween", "Angle", "a char tween", begin, end, mode); }
void SetTweenCharRed(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 3, "char tween", "Red", "a char tween", begin, end, mode); }
void SetTweenCharGreen(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 4, "char tween", "Green", "a char tween", begin, end, mode); }
void SetTweenCharBlue(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 5, "char tween", "BLue", "a char tween", begin, end, mode); }
void SetTweenCharAlpha(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kChar, 6, "char tween", "Alpha", "a char tween", begin, end, mode); }
uint32_t CreateTweenCustom(float duration) { return CreateTweenAuto<TweenCustom>("custom tween", duration); }
void CreateTweenCustom(uint32_t id, float duration) { CreateTweenWithId<TweenCustom>(id, "custom tween", duration); }
int GetTweenCustomExists(uint32_t id) { return TweenOfKind(id, TweenKind::kCustom) ? 1 : 0; }
void SetTweenCustomFloat1(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 0, "custom tween", "float1", "a custom tween", begin, end, mode); }
void SetTweenCustomFloat2(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 1, "custom tween", "float2", "a custom tween", begin, end, mode); }
void SetTweenCustomFloat3(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 2, "custom tween", "float3", "a custom tween", begin, end, mode); }
void SetTweenCustomFloat4(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 3, "custom tween", "float4", "a custom tween", begin, end, mode); }
void SetTweenCustomInteger1(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 4, "custom tween", "integer1", "a custom tween", begin, end, mode); }
void SetTweenCustomInteger2(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 5, "custom tween", "integer2", "a custom tween", begin, end, mode); }
void SetTweenCustomInteger3(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 6, "custom tween", "integer3", "a custom tween", begin, end, mode); }
void SetTweenCustomInteger4(uint32_t id, float begin, float end, int mode) { SetTweenSlot(id, TweenKind::kCustom, 7, "custom tween", "integer4", "a custom tween", begin, end, mode); }

}  // namespace orbix
