#include "NotificationSweep.h"

#include <string>

#include "core/FrameState.h"
#include "platform/linux/files/File.h"
#include <orbix/Files.h>

namespace orbix {

void SweepNotifications(int64_t unixTimeNow) {
    TimingState& t = Timing();
    const double sinceLast = t.now - t.lastNotificationSweep;
    if (sinceLast > 0.0 && sinceLast < 5.0) return;
    t.lastNotificationSweep = static_cast<float>(t.now);
    for (int i = 1; i <= 100; ++i) {
        const std::string path = "/orbix_notification_" + std::to_string(i);
        if (!GetFileExists(path)) continue;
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
