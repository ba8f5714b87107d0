#pragma once
// Creating and destroying registered objects: the common path of every creating command.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orbix {

class Object3D;

struct CreateMessages {
    const char* noFreeIds; // automatic ID: none left
    const char* zeroId;    // printf format with the ID
    const char* prefix;    // prefix + ID + " - ID already exists"
};

using BuildObject = std::function<void(Object3D&)>;

// Builds the object (`build` adds meshes and settings), adds it to the draw manager and
// registers it. `id` 0 picks a free ID; returns the ID or 0 after reporting.
uint32_t CreateAutoObject(const CreateMessages& messages, const BuildObject& build);
bool CreateObjectWithId(uint32_t id, const CreateMessages& messages, const BuildObject& build);
// An object under a free ID without messages (a loaded model's child objects).
Object3D* CreateChildObject(const BuildObject& build);

void DestroyObject(uint32_t id);
void DestroyAllObjects();

} // namespace orbix
