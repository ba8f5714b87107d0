#pragma once
// Tween commands: sprite, text, character and custom tweens and tween chains.
#include <cstdint>

namespace orbix {

uint32_t CreateTweenSprite(float duration);
void CreateTweenSprite(uint32_t id, float duration);
int GetTweenSpriteExists(uint32_t id);
void SetTweenSpriteX(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteY(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteXByOffset(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteYByOffset(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteAngle(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteSizeX(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteSizeY(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteRed(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteGreen(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteBlue(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteAlpha(uint32_t id, float begin, float end, int mode);

uint32_t CreateTweenText(float duration);
void CreateTweenText(uint32_t id, float duration);
int GetTweenTextExists(uint32_t id);
void SetTweenTextX(uint32_t id, float begin, float end, int mode);
void SetTweenTextY(uint32_t id, float begin, float end, int mode);
void SetTweenTextAngle(uint32_t id, float begin, float end, int mode);
void SetTweenTextSize(uint32_t id, float begin, float end, int mode);
void SetTweenTextSpacing(uint32_t id, float begin, float end, int mode);
void SetTweenTextLineSpacing(uint32_t id, float begin, float end, int mode);
void SetTweenTextRed(uint32_t id, float begin, float end, int mode);
void SetTweenTextGreen(uint32_t id, float begin, float end, int mode);
void SetTweenTextBlue(uint32_t id, float begin, float end, int mode);
void SetTweenTextAlpha(uint32_t id, float begin, float end, int mode);

uint32_t CreateTweenChar(float duration);
void CreateTweenChar(uint32_t id, float duration);
int GetTweenCharExists(uint32_t id);
void SetTweenCharX(uint32_t id, float begin, float end, int mode);
void SetTweenCharY(uint32_t id, float begin, float end, int mode);
void SetTweenCharAngle(uint32_t id, float begin, float end, int mode);
void SetTweenCharRed(uint32_t id, float begin, float end, int mode);
void SetTweenCharGreen(uint32_t id, float begin, float end, int mode);
void SetTweenCharBlue(uint32_t id, float begin, float end, int mode);
void SetTweenCharAlpha(uint32_t id, float begin, float end, int mode);

uint32_t CreateTweenCustom(float duration);
void CreateTweenCustom(uint32_t id, float duration);
int GetTweenCustomExists(uint32_t id);
void SetTweenCustomFloat1(uint32_t id, float begin, float end, int mode);
void SetTweenCustomFloat2(uint32_t id, float begin, float end, int mode);
void SetTweenCustomFloat3(uint32_t id, float begin, float end, int mode);
void SetTweenCustomFloat4(uint32_t id, float begin, float end, int mode);
void SetTweenCustomInteger1(uint32_t id, float begin, float end, int mode);
void SetTweenCustomInteger2(uint32_t id, float begin, float end, int mode);
void SetTweenCustomInteger3(uint32_t id, float begin, float end, int mode);
void SetTweenCustomInteger4(uint32_t id, float begin, float end, int mode);

int GetTweenExists(uint32_t id);
void DeleteTween(uint32_t id);
void SetTweenDuration(uint32_t id, float seconds);

void PlayTweenSprite(uint32_t tween, uint32_t sprite, float delay);
void PlayTweenText(uint32_t tween, uint32_t text, float delay);
void PlayTweenChar(uint32_t tween, uint32_t text, int charIndex, float delay);
void PlayTweenCustom(uint32_t tween, float delay);
void PauseTweenSprite(uint32_t tween, uint32_t sprite);
void ResumeTweenSprite(uint32_t tween, uint32_t sprite);
void StopTweenSprite(uint32_t tween, uint32_t sprite);
void PauseTweenText(uint32_t tween, uint32_t text);
void ResumeTweenText(uint32_t tween, uint32_t text);
void StopTweenText(uint32_t tween, uint32_t text);
void PauseTweenChar(uint32_t tween, uint32_t text, int charIndex);
void ResumeTweenChar(uint32_t tween, uint32_t text);
void StopTweenChar(uint32_t tween, uint32_t text, int charIndex);
void PauseTweenCustom(uint32_t tween);
void ResumeTweenCustom(uint32_t tween);
void StopTweenCustom(uint32_t tween);
void UpdateTweenSprite(uint32_t tween, uint32_t sprite, float dt);
void UpdateTweenText(uint32_t tween, uint32_t text, float dt);
void UpdateTweenChar(uint32_t tween, uint32_t text, int charIndex, float dt);
void UpdateTweenCustom(uint32_t tween, float dt);
int GetTweenSpritePlaying(uint32_t tween, uint32_t sprite);
int GetTweenTextPlaying(uint32_t tween, uint32_t text);
int GetTweenCharPlaying(uint32_t tween, uint32_t text, int charIndex);
int GetTweenCustomPlaying(uint32_t tween);
float GetTweenCustomFloat1(uint32_t id);
float GetTweenCustomFloat2(uint32_t id);
float GetTweenCustomFloat3(uint32_t id);
float GetTweenCustomFloat4(uint32_t id);
int GetTweenCustomInteger1(uint32_t id);
int GetTweenCustomInteger2(uint32_t id);
int GetTweenCustomInteger3(uint32_t id);
int GetTweenCustomInteger4(uint32_t id);

uint32_t CreateTweenChain();
void CreateTweenChain(uint32_t id);
int GetTweenChainExists(uint32_t id);
void DeleteTweenChain(uint32_t id);
void ClearTweenChain(uint32_t id);
void AddTweenChainSprite(uint32_t chain, uint32_t tween, uint32_t sprite, float delay);
void AddTweenChainText(uint32_t chain, uint32_t tween, uint32_t text, float delay);
void AddTweenChainChar(uint32_t chain, uint32_t tween, uint32_t text, int charIndex, float delay);
void AddTweenChainCustom(uint32_t chain, uint32_t tween, float delay);
void PlayTweenChain(uint32_t id);
void PauseTweenChain(uint32_t id);
void StopTweenChain(uint32_t id);
void SetTweenChainTime(uint32_t id, float t);
void UpdateTweenChain(uint32_t id, float dt);
float GetTweenChainEndTime(uint32_t id);

void UpdateAllTweens(float dt);

}  // namespace orbix
