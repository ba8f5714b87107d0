#pragma once
// Tweens: a tween is a recipe of property changes over `duration` seconds, played on a
// sprite, a text, one character of a text or on its own (custom values); a chain plays
// tweens one after another. Each property is set with a begin and an end value and an easing
// mode: 0 linear, 1 smooth, 2 ease in and out, 3 ease in, 4 sharp ease in, 5 ease out,
// 6 sharp ease out, 7 bounce, 8 overshoot; a property never set (or given another mode) is
// left alone. Positions are virtual units, angles degrees, colours 0-255. Tweens advance only
// through UpdateAllTweens (or the Update commands), which the program calls each frame. IDs
// start at 100001 when not given. Playing, pausing and querying commands report nothing for
// a missing tween or target unless their comment says so.
#include <cstdint>

namespace orbix {

// Makes a sprite tween lasting `duration` seconds; returns its ID, or 0 after reporting a
// duration of 0 or less.
uint32_t CreateTweenSprite(float duration);
// As above with a chosen ID; ID 0, one in use or a duration of 0 or less is reported.
void CreateTweenSprite(uint32_t id, float duration);
// 1 when the ID is a sprite tween; 0 otherwise, without a message.
int GetTweenSpriteExists(uint32_t id);
// Sprite tween properties: the top-left corner, the pivot (ByOffset), the angle, the width
// and height, and the colour channels. A missing tween or one of another kind is reported.
void SetTweenSpriteX(uint32_t id, float begin, float end, int mode);
void SetTweenSpriteY(uint32_t id, float begin, float end, int mode);         // top edge
void SetTweenSpriteXByOffset(uint32_t id, float begin, float end, int mode); // pivot X
void SetTweenSpriteYByOffset(uint32_t id, float begin, float end, int mode); // pivot Y
void SetTweenSpriteAngle(uint32_t id, float begin, float end, int mode);     // degrees
void SetTweenSpriteSizeX(uint32_t id, float begin, float end, int mode);     // width
void SetTweenSpriteSizeY(uint32_t id, float begin, float end, int mode);     // height
void SetTweenSpriteRed(uint32_t id, float begin, float end, int mode);       // 0-255
void SetTweenSpriteGreen(uint32_t id, float begin, float end, int mode);     // 0-255
void SetTweenSpriteBlue(uint32_t id, float begin, float end, int mode);      // 0-255
void SetTweenSpriteAlpha(uint32_t id, float begin, float end, int mode);     // 0-255

// Makes a text tween lasting `duration` seconds; returns its ID, or 0 after reporting a
// duration of 0 or less.
uint32_t CreateTweenText(float duration);
// As above with a chosen ID; ID 0, one in use or a duration of 0 or less is reported.
void CreateTweenText(uint32_t id, float duration);
// 1 when the ID is a text tween; 0 otherwise, without a message.
int GetTweenTextExists(uint32_t id);
// Text tween properties: position, angle, size, character and line spacing, colour channels.
// A missing tween or one of another kind is reported.
void SetTweenTextX(uint32_t id, float begin, float end, int mode);
void SetTweenTextY(uint32_t id, float begin, float end, int mode);           // Y
void SetTweenTextAngle(uint32_t id, float begin, float end, int mode);       // degrees
void SetTweenTextSize(uint32_t id, float begin, float end, int mode);        // line height
void SetTweenTextSpacing(uint32_t id, float begin, float end, int mode);     // character spacing
void SetTweenTextLineSpacing(uint32_t id, float begin, float end, int mode); // line spacing
void SetTweenTextRed(uint32_t id, float begin, float end, int mode);         // 0-255
void SetTweenTextGreen(uint32_t id, float begin, float end, int mode);       // 0-255
void SetTweenTextBlue(uint32_t id, float begin, float end, int mode);        // 0-255
void SetTweenTextAlpha(uint32_t id, float begin, float end, int mode);       // 0-255

// Makes a character tween lasting `duration` seconds; returns its ID, or 0 after reporting
// a duration of 0 or less.
uint32_t CreateTweenChar(float duration);
// As above with a chosen ID; ID 0, one in use or a duration of 0 or less is reported.
void CreateTweenChar(uint32_t id, float duration);
// 1 when the ID is a character tween; 0 otherwise, without a message.
int GetTweenCharExists(uint32_t id);
// Character tween properties: position relative to the text, angle, colour channels. A
// missing tween or one of another kind is reported.
void SetTweenCharX(uint32_t id, float begin, float end, int mode);
void SetTweenCharY(uint32_t id, float begin, float end, int mode);     // Y
void SetTweenCharAngle(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenCharRed(uint32_t id, float begin, float end, int mode);   // 0-255
void SetTweenCharGreen(uint32_t id, float begin, float end, int mode); // 0-255
void SetTweenCharBlue(uint32_t id, float begin, float end, int mode);  // 0-255
void SetTweenCharAlpha(uint32_t id, float begin, float end, int mode); // 0-255

// Makes a custom tween, whose values the program reads, lasting `duration` seconds; returns
// its ID, or 0 after reporting a duration of 0 or less.
uint32_t CreateTweenCustom(float duration);
// As above with a chosen ID; ID 0, one in use or a duration of 0 or less is reported.
void CreateTweenCustom(uint32_t id, float duration);
// 1 when the ID is a custom tween; 0 otherwise, without a message.
int GetTweenCustomExists(uint32_t id);
// Custom tween values: four floats and four integers (rounded). A missing tween or one of
// another kind is reported.
void SetTweenCustomFloat1(uint32_t id, float begin, float end, int mode);
void SetTweenCustomFloat2(uint32_t id, float begin, float end, int mode);   // float 2
void SetTweenCustomFloat3(uint32_t id, float begin, float end, int mode);   // float 3
void SetTweenCustomFloat4(uint32_t id, float begin, float end, int mode);   // float 4
void SetTweenCustomInteger1(uint32_t id, float begin, float end, int mode); // integer 1
void SetTweenCustomInteger2(uint32_t id, float begin, float end, int mode); // integer 2
void SetTweenCustomInteger3(uint32_t id, float begin, float end, int mode); // integer 3
void SetTweenCustomInteger4(uint32_t id, float begin, float end, int mode); // integer 4

// 1 when a tween of any kind has the ID; 0 otherwise, without a message.
int GetTweenExists(uint32_t id);
// Deletes the tween, its running instances and its places in chains; silent for a missing ID.
void DeleteTween(uint32_t id);
// Changes the tween's duration in seconds (0 or less counts as 0.00001); chains follow.
void SetTweenDuration(uint32_t id, float seconds);

// Starts the tween on the target after `delay` seconds; each play adds an instance, so several
// may run at once. A missing tween or target, or a tween of another kind, is reported.
void PlayTweenSprite(uint32_t tween, uint32_t sprite, float delay);
void PlayTweenText(uint32_t tween, uint32_t text, float delay);                // on a text
void PlayTweenChar(uint32_t tween, uint32_t text, int charIndex, float delay); // on one character
void PlayTweenCustom(uint32_t tween, float delay);                             // on its own
// Pause and resume act on the latest instance of the tween on the target; stop removes every
// instance, leaving the properties where they are.
void PauseTweenSprite(uint32_t tween, uint32_t sprite);
void ResumeTweenSprite(uint32_t tween, uint32_t sprite);           // continues it
void StopTweenSprite(uint32_t tween, uint32_t sprite);             // removes them
void PauseTweenText(uint32_t tween, uint32_t text);                // holds it
void ResumeTweenText(uint32_t tween, uint32_t text);               // continues it
void StopTweenText(uint32_t tween, uint32_t text);                 // removes them
void PauseTweenChar(uint32_t tween, uint32_t text, int charIndex); // holds it
// Resumes the latest paused-or-running instance on any character of the text.
void ResumeTweenChar(uint32_t tween, uint32_t text);
void StopTweenChar(uint32_t tween, uint32_t text, int charIndex); // removes them
void PauseTweenCustom(uint32_t tween);                            // holds it
void ResumeTweenCustom(uint32_t tween);                           // continues it
void StopTweenCustom(uint32_t tween);                             // removes them
// Advances the latest instance of the tween on the target by `dt` seconds, removing it when
// it has finished.
void UpdateTweenSprite(uint32_t tween, uint32_t sprite, float dt);
void UpdateTweenText(uint32_t tween, uint32_t text, float dt);                // on a text
void UpdateTweenChar(uint32_t tween, uint32_t text, int charIndex, float dt); // on one character
void UpdateTweenCustom(uint32_t tween, float dt);                             // on its own
// 1 while an instance of the tween on the target waits, runs or is paused, or a playing chain
// is on that entry.
int GetTweenSpritePlaying(uint32_t tween, uint32_t sprite);
int GetTweenTextPlaying(uint32_t tween, uint32_t text);                // on a text
int GetTweenCharPlaying(uint32_t tween, uint32_t text, int charIndex); // on one character
int GetTweenCustomPlaying(uint32_t tween);                             // on its own
// The custom tween's current values; 0 for a missing tween or one of another kind.
float GetTweenCustomFloat1(uint32_t id);
float GetTweenCustomFloat2(uint32_t id); // float 2
float GetTweenCustomFloat3(uint32_t id); // float 3
float GetTweenCustomFloat4(uint32_t id); // float 4
int GetTweenCustomInteger1(uint32_t id); // integer 1
int GetTweenCustomInteger2(uint32_t id); // integer 2
int GetTweenCustomInteger3(uint32_t id); // integer 3
int GetTweenCustomInteger4(uint32_t id); // integer 4

// Makes an empty tween chain; returns its ID.
uint32_t CreateTweenChain();
// As above with a chosen ID; ID 0 or one in use is reported.
void CreateTweenChain(uint32_t id);
// 1 when the chain exists; 0 otherwise, without a message.
int GetTweenChainExists(uint32_t id);
// Deletes the chain; silent for a missing ID.
void DeleteTweenChain(uint32_t id);
// Removes every entry of the chain.
void ClearTweenChain(uint32_t id);
// Appends a tween on a target to the chain, starting `delay` seconds after the entry before
// it ends. A missing chain, tween or target, or a tween of another kind, is reported.
void AddTweenChainSprite(uint32_t chain, uint32_t tween, uint32_t sprite, float delay);
void AddTweenChainText(uint32_t chain, uint32_t tween, uint32_t text, float delay); // on a text
// On one character.
void AddTweenChainChar(uint32_t chain, uint32_t tween, uint32_t text, int charIndex, float delay);
void AddTweenChainCustom(uint32_t chain, uint32_t tween, float delay); // on its own
// Plays the chain from its start, or continues it when paused; a missing chain is reported.
void PlayTweenChain(uint32_t id);
// Holds the chain where it is.
void PauseTweenChain(uint32_t id);
// Stops the chain and rewinds it to 0, leaving the properties where they are.
void StopTweenChain(uint32_t id);
// Jumps a playing chain to `t` seconds (clamped to its length) and applies that moment.
void SetTweenChainTime(uint32_t id, float t);
// Advances a playing chain by `dt` seconds (negative plays it backwards).
void UpdateTweenChain(uint32_t id, float dt);
// The chain's length in seconds, delays included.
float GetTweenChainEndTime(uint32_t id);

// Advances every tween instance and every playing chain by `dt` seconds.
void UpdateAllTweens(float dt);

} // namespace orbix
