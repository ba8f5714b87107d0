#pragma once
// Notices about data the engine cannot represent, given the first time each comes up in a run
// of the program: a model format tends to repeat them for every file.
#include <string>

namespace orbix {

enum class RunWarning { ExtraBoneWeights, BoneScale, BoneOffsetScale, kCount };

void WarnOncePerRun(RunWarning which, const std::string& message);

} // namespace orbix
