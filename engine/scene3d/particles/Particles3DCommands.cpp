/*
 * Turns the public 3D particle calls, which name an emitter by ID, into calls on the
 * ParticleEmitter3D objects held in the Emitters3D registry. Apart from creating, deleting and the
 * existence test, a command goes through Lookup, which reports an unknown ID and gives null; the
 * command then changes nothing, and a getter returns zero. Plain setters hand a lambda to Set and
 * getters hand one to Get, while commands with another verb or an extra check call Lookup
 * themselves. Drawing a single emitter depends on the camera that Draw3DParticlesAll kept last.
 */
#include <orbix/Particles.h>

#include <memory>
#include <utility>

#include "graphics2d/Graphics2DRegistries.h"
#include "scene3d/particles/ParticleEmitter3D.h"
#include "scene3d/particles/Particles3DFrame.h"
#include "scene3d/particles/Particles3DRegistry.h"

namespace orbix {
namespace {

// The emitter, or null after reporting "Failed to <verb> 3D particle emitter <id>[ <what>],
// emitter does not exist".
ParticleEmitter3D* Lookup(uint32_t id, const char* verb, const char* what = "") {
    if (ParticleEmitter3D* e = Emitters3D().Find(id)) return e;
    // The space before `what` is added only when there is a word to follow: (7, "set", "size")
    // gives "Failed to set 3D particle emitter 7 size, ...", while (7, "draw") gives "Failed to
    // draw 3D particle emitter 7, ...".
    ReportError(Format("Failed to %s 3D particle emitter %d%s%s, emitter does not exist", verb,
                       static_cast<int>(id), *what ? " " : "", what));
    return nullptr;
}

// Runs `apply` before returning and only on an emitter that was found, so the commands' lambdas
// can capture their parameters by reference.
template <class Apply> void Set(uint32_t id, const char* what, Apply apply) {
    if (ParticleEmitter3D* e = Lookup(id, "set", what)) apply(*e);
}

// The return type is whatever `read` returns; declval names that type without needing an emitter.
template <class Read>
auto Get(uint32_t id, const char* what, Read read) -> decltype(read(std::declval<ParticleEmitter3D&>())) {
    ParticleEmitter3D* e = Lookup(id, "get", what);
    // Without an emitter the result is a value-initialised one, 0 or 0.0f, which a caller can't
    // tell from a real zero except by the reported error.
    return e ? read(*e) : decltype(read(*e)){};
}

// Both creation commands build through here, so an emitter starts the same way whichever one made
// it. The unique_ptr hands its ownership to the registry.
std::unique_ptr<ParticleEmitter3D> Make(uint32_t id, float x, float y, float z) {
    return std::make_unique<ParticleEmitter3D>(id, Vec3{x, y, z});
}

} // namespace

uint32_t Create3DParticles(float x, float y, float z) {
    // The registry picks the ID first and passes it to the lambda, because the emitter takes its
    // ID in the constructor.
    return Emitters3D().CreateAuto([&](uint32_t id) { return Make(id, x, y, z); },
                                   "Failed to create 3D particle emitter, no free ID found");
}

void Create3DParticles(uint32_t id, float x, float y, float z) {
    // Each of the two messages has a %d for the refused ID, unlike the one for automatic IDs,
    // where there is no ID to name.
    Emitters3D().CreateWithId(
        id, [&](uint32_t newId) { return Make(newId, x, y, z); },
        "Failed to create 3D particle emitter %d, ID must be greater than 0",
        "Failed to create 3D particle emitter %d, ID already exists");
}

void Delete3DParticles(uint32_t id) {
    // Goes straight to the registry without Lookup, so this command words no error of its own.
    Emitters3D().Delete(id);
}

void Set3DParticlesPosition(uint32_t id, float x, float y, float z) {
    Set(id, "position", [&](ParticleEmitter3D& e) { e.SetPosition({x, y, z}); });
}

void Set3DParticlesDirection(uint32_t id, float x, float y, float z, float roll) {
    Set(id, "direction", [&](ParticleEmitter3D& e) { e.SetDirection({x, y, z}, roll); });
}

void Set3DParticlesAngle(uint32_t id, float horizontal, float vertical) {
    Set(id, "angle", [&](ParticleEmitter3D& e) { e.SetAngles(horizontal, vertical); });
}

void Set3DParticlesVelocityRange(uint32_t id, float minimum, float maximum) {
    Set(id, "velocity range", [&](ParticleEmitter3D& e) { e.SetVelocityRange(minimum, maximum); });
}

void Set3DParticlesSize(uint32_t id, float size) {
    Set(id, "size", [&](ParticleEmitter3D& e) { e.SetSize(size); });
}

void Set3DParticlesLife(uint32_t id, float seconds) {
    Set(id, "life", [&](ParticleEmitter3D& e) { e.SetLife(seconds); });
}

void Set3DParticlesFrequency(uint32_t id, float perSecond) {
    Set(id, "frequency", [&](ParticleEmitter3D& e) { e.SetFrequency(perSecond); });
}

void Set3DParticlesMax(uint32_t id, int count) {
    Set(id, "max", [&](ParticleEmitter3D& e) { e.SetMax(count); });
}

void Set3DParticlesStartZone(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2) {
    Set(id, "start zone", [&](ParticleEmitter3D& e) { e.SetStartZone({x1, y1, z1}, {x2, y2, z2}); });
}

// Image 0 takes the image off the emitter. The emitter is looked up first, so when both IDs are
// unknown only the emitter is reported.
void Set3DParticlesImage(uint32_t id, uint32_t imageId) {
    ParticleEmitter3D* e = Lookup(id, "set", "image");
    if (!e) return;
    Image* image = nullptr;
    // The search runs only for a non-zero ID; with 0, `image` stays null and no error is raised.
    if (imageId != 0 && !(image = Images().Find(imageId))) {
        ReportError(Format("Failed to set 3D particle emitter %d image, image %d does not exist",
                           static_cast<int>(id), static_cast<int>(imageId)));
        // Leaves before SetImage, so an unknown image ID keeps the emitter's present image.
        return;
    }
    // The ID goes along with the pointer because DropDeletedImage later finds the image by ID to
    // tell whether the pointer still holds.
    e->SetImage(image, imageId);
}

void Set3DParticlesTransparency(uint32_t id, int mode) {
    Set(id, "transparency", [&](ParticleEmitter3D& e) { e.SetTransparency(mode); });
}

void Set3DParticlesColorInterpolation(uint32_t id, int on) {
    // Any non-zero `on`, negative ones included, switches the flag on; the active and visible
    // setters do the same.
    Set(id, "color interpolation",
        [&](ParticleEmitter3D& e) { e.SetFlag(ParticleEmitter3D::kColourInterpolation, on != 0); });
}

void Set3DParticlesActive(uint32_t id, int on) {
    Set(id, "active", [&](ParticleEmitter3D& e) { e.SetFlag(ParticleEmitter3D::kActive, on != 0); });
}

void Set3DParticlesVisible(uint32_t id, int on) {
    Set(id, "visibility", [&](ParticleEmitter3D& e) { e.SetFlag(ParticleEmitter3D::kVisible, on != 0); });
}

void Add3DParticlesColorKeyFrame(uint32_t id, float time, int r, int g, int b, int a) {
    // Channels go from 0..255 to the 0..1 of ParticleColourKey: 51 becomes 0.2 and 255 becomes 1.
    // Dividing by a float keeps the fraction that integer division would drop.
    if (ParticleEmitter3D* e = Lookup(id, "add", "color"))
        e->AddColourKey(time, r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void Add3DParticlesScaleKeyFrame(uint32_t id, float time, float scale) {
    if (ParticleEmitter3D* e = Lookup(id, "add", "scale")) e->AddScaleKey(time, scale);
}

void Add3DParticlesForce(uint32_t id, float start, float end, float x, float y, float z) {
    if (ParticleEmitter3D* e = Lookup(id, "add", "force")) e->AddForce(start, end, {x, y, z});
}

void Clear3DParticlesColors(uint32_t id) {
    if (ParticleEmitter3D* e = Lookup(id, "clear", "colors")) e->ClearColourKeys();
}

void Clear3DParticlesScales(uint32_t id) {
    if (ParticleEmitter3D* e = Lookup(id, "clear", "scales")) e->ClearScaleKeys();
}

void Clear3DParticlesForces(uint32_t id) {
    if (ParticleEmitter3D* e = Lookup(id, "clear", "forces")) e->ClearForces();
}

void Offset3DParticles(uint32_t id, float x, float y, float z) {
    if (ParticleEmitter3D* e = Lookup(id, "offset")) e->Offset({x, y, z});
}

void Reset3DParticleCount(uint32_t id) {
    if (ParticleEmitter3D* e = Lookup(id, "reset", "count")) e->ResetCount();
}

void Update3DParticles(uint32_t id, float seconds) {
    // Calls the same Update as Update3DParticlesAll, so an emitter reached by both in one frame
    // ages by both times.
    if (ParticleEmitter3D* e = Lookup(id, "update")) e->Update(seconds);
}

// Uses the camera of the last Draw3DParticlesAll, or a default one if that has not run yet.
void Draw3DParticles(uint32_t id) {
    ParticleEmitter3D* e = Lookup(id, "draw");
    if (!e) return;
    // Must come before Draw: the emitter keeps a plain pointer to its image, which may have been
    // deleted since it was set.
    DropDeletedImage(*e);
    e->Draw(Last3DParticlesCamera());
}

float Get3DParticlesX(uint32_t id) {
    return Get(id, "X", [](ParticleEmitter3D& e) { return e.Position().x; });
}
float Get3DParticlesY(uint32_t id) {
    return Get(id, "Y", [](ParticleEmitter3D& e) { return e.Position().y; });
}
float Get3DParticlesZ(uint32_t id) {
    return Get(id, "Z", [](ParticleEmitter3D& e) { return e.Position().z; });
}

float Get3DParticlesDirectionX(uint32_t id) {
    return Get(id, "direction X", [](ParticleEmitter3D& e) { return e.Direction().x; });
}

float Get3DParticlesDirectionY(uint32_t id) {
    return Get(id, "direction Y", [](ParticleEmitter3D& e) { return e.Direction().y; });
}

float Get3DParticlesDirectionZ(uint32_t id) {
    return Get(id, "direction Z", [](ParticleEmitter3D& e) { return e.Direction().z; });
}

float Get3DParticlesSize(uint32_t id) {
    return Get(id, "size", [](ParticleEmitter3D& e) { return e.Size(); });
}
float Get3DParticlesLife(uint32_t id) {
    return Get(id, "life", [](ParticleEmitter3D& e) { return e.Life(); });
}

float Get3DParticlesFrequency(uint32_t id) {
    return Get(id, "frequency", [](ParticleEmitter3D& e) { return e.Frequency(); });
}

int Get3DParticlesActive(uint32_t id) {
    return Get(id, "active",
               [](ParticleEmitter3D& e) { return e.HasFlag(ParticleEmitter3D::kActive) ? 1 : 0; });
}

int Get3DParticlesVisible(uint32_t id) {
    return Get(id, "visible",
               [](ParticleEmitter3D& e) { return e.HasFlag(ParticleEmitter3D::kVisible) ? 1 : 0; });
}

int Get3DParticlesExists(uint32_t id) {
    // Asks the registry directly, since Lookup would report an error for the very case this call
    // is meant to test.
    return Emitters3D().Exists(id) ? 1 : 0;
}

int Get3DParticlesMaxReached(uint32_t id) {
    // A missing emitter also gives 0, after the error is reported.
    return Get(id, "max reached", [](ParticleEmitter3D& e) { return e.MaxReached() ? 1 : 0; });
}

} // namespace orbix
