// See NotificationDrain.h.
#include "ui/main/NotificationDrain.h"

#include <algorithm>

DrainedNotifications DrainNotificationKinds(const std::function<bool(std::uint32_t& kind)>& read,
                                            unsigned limit)
{
    DrainedNotifications drained;
    for (unsigned count = 0;; ++count) {
        std::uint32_t kind = 0;
        // Tested before the read, so no notification is taken and then dropped. With limit 3 the
        // fourth pass stops here, without asking whether another one waits.
        if (count == limit) {
            drained.more = true;
            break;
        }
        if (!read(kind)) break;
        // Arrivals 5, 2, 5 give 5, 2.
        if (std::find(drained.kinds.begin(), drained.kinds.end(), kind) == drained.kinds.end()) {
            drained.kinds.push_back(kind);
        }
    }
    return drained;
}
