#pragma once
// Tweens for 3D objects and cameras, used like the tweens of Tweens.h (same easing modes,
// instances, chains and UpdateAllTweens). Positions are world units, angles degrees (Euler
// angles), colours 0-255, the camera's field of view degrees. Without the 3D scene every
// object and camera counts as missing. Playing, pausing and querying commands report
// nothing for a missing tween or target unless their comment says so.
#include <cstdint>

namespace orbix {

// Makes an object tween lasting `duration` seconds; returns its ID, or 0 after reporting a
// duration of 0 or less.
uint32_t CreateTweenObject(float duration);
// As above with a chosen ID; ID 0, one in use or a duration of 0 or less is reported.
void CreateTweenObject(uint32_t id, float duration);
// 1 when the ID is an object tween; 0 otherwise, without a message.
int GetTweenObjectExists(uint32_t id);
// Object tween properties: position, angles, scale and colour channels. A missing tween or
// one of another kind is reported.
void SetTweenObjectX(uint32_t id, float begin, float end, int mode);
void SetTweenObjectY(uint32_t id, float begin, float end, int mode);      // Y
void SetTweenObjectZ(uint32_t id, float begin, float end, int mode);      // Z
void SetTweenObjectAngleX(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenObjectAngleY(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenObjectAngleZ(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenObjectScaleX(uint32_t id, float begin, float end, int mode); // scale factor
void SetTweenObjectScaleY(uint32_t id, float begin, float end, int mode); // scale factor
void SetTweenObjectScaleZ(uint32_t id, float begin, float end, int mode); // scale factor
void SetTweenObjectRed(uint32_t id, float begin, float end, int mode);    // 0-255
void SetTweenObjectGreen(uint32_t id, float begin, float end, int mode);  // 0-255
void SetTweenObjectBlue(uint32_t id, float begin, float end, int mode);   // 0-255
void SetTweenObjectAlpha(uint32_t id, float begin, float end, int mode);  // 0-255

// Makes a camera tween lasting `duration` seconds; returns its ID, or 0 after reporting a
// duration of 0 or less.
uint32_t CreateTweenCamera(float duration);
// As above with a chosen ID; ID 0, one in use or a duration of 0 or less is reported.
void CreateTweenCamera(uint32_t id, float duration);
// 1 when the ID is a camera tween; 0 otherwise, without a message.
int GetTweenCameraExists(uint32_t id);
// Camera tween properties: position, angles and field of view. A missing tween or one of
// another kind is reported.
void SetTweenCameraX(uint32_t id, float begin, float end, int mode);
void SetTweenCameraY(uint32_t id, float begin, float end, int mode);      // Y
void SetTweenCameraZ(uint32_t id, float begin, float end, int mode);      // Z
void SetTweenCameraAngleX(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenCameraAngleY(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenCameraAngleZ(uint32_t id, float begin, float end, int mode); // degrees
void SetTweenCameraFOV(uint32_t id, float begin, float end, int mode);    // degrees

// Starts the tween on the object after `delay` seconds; a missing tween or object, or a tween
// of another kind, is reported.
void PlayTweenObject(uint32_t tween, uint32_t object, float delay);
// Pauses or resumes the latest instance of the tween on the object.
void PauseTweenObject(uint32_t tween, uint32_t object);
void ResumeTweenObject(uint32_t tween, uint32_t object); // continues it
// Removes every instance of the tween on the object, leaving it where it is.
void StopTweenObject(uint32_t tween, uint32_t object);
// Advances the latest instance by `dt` seconds.
void UpdateTweenObject(uint32_t tween, uint32_t object, float dt);
// 1 while an instance of the tween on the object waits, runs or is paused.
int GetTweenObjectPlaying(uint32_t tween, uint32_t object);
// Appends the tween on the object to a chain, `delay` seconds after the entry before it; a
// missing chain, tween or object is reported.
void AddTweenChainObject(uint32_t chain, uint32_t tween, uint32_t object, float delay);

// As the object commands above, for a camera.
void PlayTweenCamera(uint32_t tween, uint32_t camera, float delay);
void PauseTweenCamera(uint32_t tween, uint32_t camera);                                 // holds it
void ResumeTweenCamera(uint32_t tween, uint32_t camera);                                // continues it
void StopTweenCamera(uint32_t tween, uint32_t camera);                                  // removes them
void UpdateTweenCamera(uint32_t tween, uint32_t camera, float dt);                      // by dt seconds
int GetTweenCameraPlaying(uint32_t tween, uint32_t camera);                             // 1 while it runs
void AddTweenChainCamera(uint32_t chain, uint32_t tween, uint32_t camera, float delay); // appends to a chain

} // namespace orbix
