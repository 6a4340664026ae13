// Collapses the device notifications waiting in the driver into the kinds to
// act on: each kind once, in the order of its first arrival.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct DrainedNotifications {
    std::vector<std::uint32_t> kinds;
    // The limit stopped the reading while the driver still had notifications.
    bool more = false;
};

// read gives the next notification's kind, false when none is left. At most
// limit notifications are read, so that a driver that never runs dry cannot
// hold the caller.
DrainedNotifications DrainNotificationKinds(const std::function<bool(std::uint32_t& kind)>& read,
                                            unsigned limit);
