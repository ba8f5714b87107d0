/*
 * Offers object and camera tweens to programs by ID, with one set of helpers serving both kinds.
 * kObjects and kCameras carry the kind and the message words, and a public function mostly just
 * picks one of them and passes its IDs on. Setters name a slot by its enum value. Playing and
 * chaining get their target from Tween3DTargetFor, while pausing, stopping, updating and the
 * playing test use KnownTween3DTarget and so reach only targets handed out before.
 */
#include <orbix/Tweens3D.h>

#include <iterator>

#include "tween/Tween3D.h"
#include "tween/TweenCommandHelpers.h"

namespace orbix {
namespace {

// Follows the placement slots and then ObjectTweenSlot: the six placement names take 0 to 5, so
// "ScaleX" at index 6 matches kTweenObjectScaleX.
constexpr const char* kObjectProperties[] = {"X",      "Y",      "Z",      "AngleX", "AngleY",
                                             "AngleZ", "ScaleX", "ScaleY", "ScaleZ", "Red",
                                             "Green",  "Blue",   "Alpha"};
// The same six placement names come first, which puts "FOV" at index 6, the value of
// kTweenCameraFOV.
constexpr const char* kCameraProperties[] = {"X", "Y", "Z", "AngleX", "AngleY", "AngleZ", "FOV"};
// Both checks compare counts only, 13 names for objects and 7 for cameras; two names swapped would
// still build.
static_assert(std::size(kObjectProperties) == kTweenObjectSlots);
static_assert(std::size(kCameraProperties) == kTweenCameraSlots);

// How the commands of one 3D tween kind word their messages.
struct Tween3DKind {
    TweenSlotWords slots;   // the setters' words: "object tween", "an object tween" and the slot names
    const char* playIsA;    // the play command's own wording
    const char* targetWord; // "object"
};

constexpr Tween3DKind kObjects{
    {TweenKind::kObject, "object tween", "an object tween", kObjectProperties}, "an object tween", "object"};
constexpr Tween3DKind kCameras{
    {TweenKind::kCamera, "camera tween", "a camera tween", kCameraProperties}, "an camera tween", "camera"};

// The tween is checked before the target, so a tween that can't be played ends the call before any
// target is asked for.
void Play(const Tween3DKind& k, uint32_t tweenId, uint32_t targetId, float delay) {
    // The formatted text lives until the end of this statement, which is long enough for the call
    // that reads it through c_str().
    Tween* tween =
        PlayableTween(tweenId, k.slots.kind, Format("Failed to play %s", k.slots.word).c_str(), k.playIsA);
    if (!tween) return;
    Tween3DTarget* target = Tween3DTargetFor(k.slots.kind, targetId);
    // A null target means the ID is not in the scene. Tween 3 on object 9 reports "Failed to play
    // object tween 3 on object 9, object ID does not exist".
    if (!target)
        return ReportError(Format("Failed to play %s %u on %s %u, %s ID does not exist", k.slots.word,
                                  tweenId, k.targetWord, targetId, k.targetWord));
    // The -1 is the character index, which 3D targets don't use; the control helpers below pass it
    // too, so that they address the same instance.
    PlayTween(tween, target, -1, delay);
}

// Control commands act on instances already running, so an ID whose target was never
// handed out (or a null target, which custom tweens use) has nothing to act on.
void SetPaused(const Tween3DKind& k, uint32_t tweenId, uint32_t targetId, bool paused) {
    // Null must not be passed on, as it would address a custom tween's instance; the call ends
    // without an error instead.
    if (Tween3DTarget* target = KnownTween3DTarget(k.slots.kind, targetId))
        SetTweenInstancePaused(tweenId, target, -1, paused);
}

void Stop(const Tween3DKind& k, uint32_t tweenId, uint32_t targetId) {
    if (Tween3DTarget* target = KnownTween3DTarget(k.slots.kind, targetId))
        StopTweenInstances(tweenId, target, -1);
}

void Update(const Tween3DKind& k, uint32_t tweenId, uint32_t targetId, float dt) {
    if (Tween3DTarget* target = KnownTween3DTarget(k.slots.kind, targetId))
        UpdateTweenInstance(tweenId, target, -1, dt);
}

// A target never handed out can't have a running instance, so the answer is 0 and no error is
// reported.
int Playing(const Tween3DKind& k, uint32_t tweenId, uint32_t targetId) {
    Tween3DTarget* target = KnownTween3DTarget(k.slots.kind, targetId);
    return target ? TweenPairPlaying(tweenId, target, -1) : 0;
}

void AddToChain(const Tween3DKind& k, uint32_t chain, uint32_t tweenId, uint32_t targetId, float delay) {
    // The target is passed on without a check here, together with its ID and word; the `true` sets
    // it apart from custom tweens, which have no target and pass false.
    AddTweenChainEntry(chain, tweenId, k.slots.kind, k.slots.word, k.slots.isA,
                       Tween3DTargetFor(k.slots.kind, targetId), true, targetId, k.targetWord, -1, delay);
}

} // namespace

uint32_t CreateTweenObject(float duration) {
    return CreateTweenAuto<TweenObject>(kObjects.slots.word, duration);
}
void CreateTweenObject(uint32_t id, float duration) {
    CreateTweenWithId<TweenObject>(id, kObjects.slots.word, duration);
}
int GetTweenObjectExists(uint32_t id) {
    // Asks for the object kind, so the ID of a camera tween is not counted here.
    return TweenOfKind(id, TweenKind::kObject) ? 1 : 0;
}
void SetTweenObjectX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTween3DX, begin, end, mode);
}
void SetTweenObjectY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTween3DY, begin, end, mode);
}
void SetTweenObjectZ(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTween3DZ, begin, end, mode);
}
void SetTweenObjectAngleX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTween3DAngleX, begin, end, mode);
}
void SetTweenObjectAngleY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTween3DAngleY, begin, end, mode);
}
void SetTweenObjectAngleZ(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTween3DAngleZ, begin, end, mode);
}
void SetTweenObjectScaleX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTweenObjectScaleX, begin, end, mode);
}
void SetTweenObjectScaleY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTweenObjectScaleY, begin, end, mode);
}
void SetTweenObjectScaleZ(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTweenObjectScaleZ, begin, end, mode);
}
void SetTweenObjectRed(uint32_t id, float begin, float end, int mode) {
    // Colour slots take values on the 0..255 scale. TweenObject::Apply rounds the blended value
    // and clamps it, so 300 is applied as 255.
    SetTweenSlot(kObjects.slots, id, kTweenObjectRed, begin, end, mode);
}
void SetTweenObjectGreen(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTweenObjectGreen, begin, end, mode);
}
void SetTweenObjectBlue(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTweenObjectBlue, begin, end, mode);
}
void SetTweenObjectAlpha(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kObjects.slots, id, kTweenObjectAlpha, begin, end, mode);
}

uint32_t CreateTweenCamera(float duration) {
    return CreateTweenAuto<TweenCamera>(kCameras.slots.word, duration);
}
void CreateTweenCamera(uint32_t id, float duration) {
    CreateTweenWithId<TweenCamera>(id, kCameras.slots.word, duration);
}
int GetTweenCameraExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kCamera) ? 1 : 0;
}
void SetTweenCameraX(uint32_t id, float begin, float end, int mode) {
    // Cameras share the placement slots with objects, so the slot number is the same and only
    // kCameras.slots makes this a camera command.
    SetTweenSlot(kCameras.slots, id, kTween3DX, begin, end, mode);
}
void SetTweenCameraY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCameras.slots, id, kTween3DY, begin, end, mode);
}
void SetTweenCameraZ(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCameras.slots, id, kTween3DZ, begin, end, mode);
}
void SetTweenCameraAngleX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCameras.slots, id, kTween3DAngleX, begin, end, mode);
}
void SetTweenCameraAngleY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCameras.slots, id, kTween3DAngleY, begin, end, mode);
}
void SetTweenCameraAngleZ(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCameras.slots, id, kTween3DAngleZ, begin, end, mode);
}
void SetTweenCameraFOV(uint32_t id, float begin, float end, int mode) {
    // This slot has the number 6, which is ScaleX in an object tween, so it must go with the
    // camera words and kind.
    SetTweenSlot(kCameras.slots, id, kTweenCameraFOV, begin, end, mode);
}

void PlayTweenObject(uint32_t tween, uint32_t object, float delay) {
    // The tween and object IDs together pick the instance, so later pause, stop or update calls
    // need the same two.
    Play(kObjects, tween, object, delay);
}
void PauseTweenObject(uint32_t tween, uint32_t object) {
    SetPaused(kObjects, tween, object, true);
}
void ResumeTweenObject(uint32_t tween, uint32_t object) {
    SetPaused(kObjects, tween, object, false);
}
void StopTweenObject(uint32_t tween, uint32_t object) {
    Stop(kObjects, tween, object);
}
void UpdateTweenObject(uint32_t tween, uint32_t object, float dt) {
    Update(kObjects, tween, object, dt);
}
int GetTweenObjectPlaying(uint32_t tween, uint32_t object) {
    // Gives 0 for an object that was never handed out as a target, as Playing does for either
    // kind.
    return Playing(kObjects, tween, object);
}
void AddTweenChainObject(uint32_t chain, uint32_t tween, uint32_t object, float delay) {
    AddToChain(kObjects, chain, tween, object, delay);
}

void PlayTweenCamera(uint32_t tween, uint32_t camera, float delay) {
    Play(kCameras, tween, camera, delay);
}
void PauseTweenCamera(uint32_t tween, uint32_t camera) {
    SetPaused(kCameras, tween, camera, true);
}
void ResumeTweenCamera(uint32_t tween, uint32_t camera) {
    SetPaused(kCameras, tween, camera, false);
}
void StopTweenCamera(uint32_t tween, uint32_t camera) {
    Stop(kCameras, tween, camera);
}
void UpdateTweenCamera(uint32_t tween, uint32_t camera, float dt) {
    Update(kCameras, tween, camera, dt);
}
int GetTweenCameraPlaying(uint32_t tween, uint32_t camera) {
    return Playing(kCameras, tween, camera);
}
void AddTweenChainCamera(uint32_t chain, uint32_t tween, uint32_t camera, float delay) {
    // Uses the camera kind to find the target, so the same number given to AddTweenChainObject
    // would mean an object.
    AddToChain(kCameras, chain, tween, camera, delay);
}

} // namespace orbix
