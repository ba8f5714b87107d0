#pragma once
// Tween commands for 3D objects and cameras. Their targets come from the 3D module through
// the classes it registers (TweenTargets3D.h); without one, every object and camera is
// reported missing.
#include <cstdint>

namespace orbix {

uint32_t CreateTweenObject(float duration);
void CreateTweenObject(uint32_t id, float duration);
int GetTweenObjectExists(uint32_t id);
void SetTweenObjectX(uint32_t id, float begin, float end, int mode);
void SetTweenObjectY(uint32_t id, float begin, float end, int mode);
void SetTweenObjectZ(uint32_t id, float begin, float end, int mode);
void SetTweenObjectAngleX(uint32_t id, float begin, float end, int mode);
void SetTweenObjectAngleY(uint32_t id, float begin, float end, int mode);
void SetTweenObjectAngleZ(uint32_t id, float begin, float end, int mode);
void SetTweenObjectScaleX(uint32_t id, float begin, float end, int mode);
void SetTweenObjectScaleY(uint32_t id, float begin, float end, int mode);
void SetTweenObjectScaleZ(uint32_t id, float begin, float end, int mode);
void SetTweenObjectRed(uint32_t id, float begin, float end, int mode);
void SetTweenObjectGreen(uint32_t id, float begin, float end, int mode);
void SetTweenObjectBlue(uint32_t id, float begin, float end, int mode);
void SetTweenObjectAlpha(uint32_t id, float begin, float end, int mode);

uint32_t CreateTweenCamera(float duration);
void CreateTweenCamera(uint32_t id, float duration);
int GetTweenCameraExists(uint32_t id);
void SetTweenCameraX(uint32_t id, float begin, float end, int mode);
void SetTweenCameraY(uint32_t id, float begin, float end, int mode);
void SetTweenCameraZ(uint32_t id, float begin, float end, int mode);
void SetTweenCameraAngleX(uint32_t id, float begin, float end, int mode);
void SetTweenCameraAngleY(uint32_t id, float begin, float end, int mode);
void SetTweenCameraAngleZ(uint32_t id, float begin, float end, int mode);
void SetTweenCameraFOV(uint32_t id, float begin, float end, int mode);

void PlayTweenObject(uint32_t tween, uint32_t object, float delay);
void PauseTweenObject(uint32_t tween, uint32_t object);
void ResumeTweenObject(uint32_t tween, uint32_t object);
void StopTweenObject(uint32_t tween, uint32_t object);
void UpdateTweenObject(uint32_t tween, uint32_t object, float dt);
int GetTweenObjectPlaying(uint32_t tween, uint32_t object);
void AddTweenChainObject(uint32_t chain, uint32_t tween, uint32_t object, float delay);

void PlayTweenCamera(uint32_t tween, uint32_t camera, float delay);
void PauseTweenCamera(uint32_t tween, uint32_t camera);
void ResumeTweenCamera(uint32_t tween, uint32_t camera);
void StopTweenCamera(uint32_t tween, uint32_t camera);
void UpdateTweenCamera(uint32_t tween, uint32_t camera, float dt);
int GetTweenCameraPlaying(uint32_t tween, uint32_t camera);
void AddTweenChainCamera(uint32_t chain, uint32_t tween, uint32_t camera, float delay);

}  // namespace orbix
