#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Image.h"

namespace orbix::mediagen {

// One picture of the media folder, by its path relative to that folder.
struct ImageJob {
    std::string path;
    std::function<Image()> make;
};

std::vector<ImageJob> ImageJobs();

}  // namespace orbix::mediagen
