#pragma once
// Notification files ("/orbix_notification_1" ... "_100") hold the Unix time they expire at;
// expired ones are deleted, at most once every 5 seconds.
#include <cstdint>

namespace orbix {

void SweepNotifications(int64_t unixTimeNow);

} // namespace orbix
