#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Image.h"
#include "Mesh.h"

namespace orbix::mediagen {

// One picture of the media folder, by its path relative to that folder.
struct ImageJob {
    std::string path;
    std::function<Image()> make;
    bool tiles = false; // repeats seamlessly; the contact sheet shows it 2 x 2
};

std::vector<ImageJob> ImageJobs();

// One model, with the texture file its material names.
struct ModelJob {
    std::string path;
    std::function<Mesh()> make;
    std::string texture;
};

std::vector<ModelJob> ModelJobs();

} // namespace orbix::mediagen
