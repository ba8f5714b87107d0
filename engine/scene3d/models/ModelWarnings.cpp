#include "scene3d/models/ModelWarnings.h"

#include <atomic>

#include "core/ErrorReport.h"

namespace orbix {

void WarnOncePerRun(RunWarning which, const std::string& message) {
    // Never reset: once per program run, across ResetEngine.
    static std::atomic<bool> given[static_cast<int>(RunWarning::kCount)];
    if (!given[static_cast<int>(which)].exchange(true)) ReportMessage(message);
}

} // namespace orbix
