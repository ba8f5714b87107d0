#include "NotificationSweep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/FrameState.h"
#include "platform/linux/files/File.h"
#include "platform/linux/files/FilePaths.h"
#include "platform/linux/files/FolderListing.h"
#include <orbix/Files.h>

namespace orbix {

namespace {

constexpr const char* kPrefix = "orbix_notification_";

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void SweepNotifications(int64_t unixTimeNow) {
    TimingState& t = Timing();
    const double sinceLast = t.now - t.lastNotificationSweep;
    if (sinceLast > 0.0 && sinceLast < 5.0) return;
    t.lastNotificationSweep = static_cast<float>(t.now);
    // One listing of each folder instead of a look for each of the hundred names, which took
    // the frame it fell in half a millisecond even when there are none.
    const std::vector<std::string> written = NamesInFolder(WriteForm("/"), kPrefix);
    const std::vector<std::string> shipped = NamesInFolder(ReadForm("/"), kPrefix);
    for (int i = 1; i <= 100; ++i) {
        const std::string name = kPrefix + std::to_string(i);
        if (!Lists(written, name) && !Lists(shipped, name)) continue;
        const std::string path = "/" + name;
        int expires = 0;
        {
            File file;
            if (!file.OpenToRead(path)) continue;
            expires = file.ReadInteger();
        }
        if (expires < unixTimeNow) DeleteFile(path);
    }
}

} // namespace orbix
