// Loading a model file: two generated models, each textured with the image its material names,
// turning under a sun and a point light, with what the file told about them. Escape quits.
#include <string>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

// Loads the model and the texture its first material refers to (the file stores only the
// name; the images live in media/textures). Returns the object, placed and textured.
uint32_t LoadTexturedModel(const std::string& file, float x, float scale) {
    using namespace orbix;
    const uint32_t model = LoadObject(file);
    if (GetObjectNumTextures(model) > 0)
        SetObjectImage(model, LoadImage("textures/" + GetObjectTextureName(model, 1)), 0);
    SetObjectPosition(model, x, 0, 0);
    SetObjectScale(model, scale, scale, scale);
    return model;
}

// One line per mesh: its name and its size along x, y and z.
std::string Describe(uint32_t model, const std::string& file) {
    using namespace orbix;
    std::string text = file + ": " + std::to_string(GetObjectNumMeshes(model)) + " mesh(es)";
    for (int mesh = 1; mesh <= GetObjectNumMeshes(model); ++mesh) {
        const float w = GetObjectMeshSizeMaxX(model, mesh) - GetObjectMeshSizeMinX(model, mesh);
        const float h = GetObjectMeshSizeMaxY(model, mesh) - GetObjectMeshSizeMinY(model, mesh);
        const float d = GetObjectMeshSizeMaxZ(model, mesh) - GetObjectMeshSizeMinZ(model, mesh);
        text += "\n  " + GetObjectMeshName(model, mesh) + ": " + std::to_string(int(w)) + " x " +
                std::to_string(int(h)) + " x " + std::to_string(int(d));
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360})) return 1;
    SetWindowTitle("Models");
    SetVirtualResolution(640, 360);
    SetClearColor(50, 60, 80);

    const char* files[] = {"models/enemy-ship1.fbx", "models/mine-model.fbx"};
    uint32_t models[2];
    for (int i = 0; i < 2; ++i) {
        models[i] = LoadTexturedModel(files[i], i == 0 ? -13 : 13, i == 0 ? 1.8f : 1.0f);
        const uint32_t info = CreateText(Describe(models[i], files[i]));
        SetTextSize(info, 12);
        SetTextPosition(info, i == 0 ? 10 : 330, 300);
    }
    SetCameraPosition(1, 0, 12, -40);
    SetCameraLookAt(1, 0, 0, 0, 0);
    SetSunDirection(-0.5f, -0.7f, 0.5f);
    SetAmbientColor(80, 80, 90);
    CreatePointLight(1, 0, 10, -15, 40, 255, 200, 150);

    while (loop.Running()) {
        for (uint32_t model : models)
            RotateObjectGlobalY(model, 40 * GetFrameTime());
        loop.Sync();
    }
    CloseApplication();
    return 0;
}
