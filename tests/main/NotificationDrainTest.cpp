// Collapsing the waiting device notifications into the kinds to act on.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/main/NotificationDrain.h"

namespace {

// Feeds DrainNotificationKinds from a list through a callback that hands out one kind per call and
// returns false once the list is used up. The result holds the distinct kinds, and its more flag
// tells whether reading stopped at the limit.
DrainedNotifications Drain(std::vector<std::uint32_t> waiting, unsigned limit = 4096)
{
    size_t next = 0;
    return DrainNotificationKinds(
        [&](std::uint32_t& kind) {
            if (next == waiting.size()) return false;
            kind = waiting[next++];
            return true;
        },
        limit);
}

TEST(NotificationDrain, EachKindIsKeptOnceInTheOrderOfItsFirstArrival)
{
    const DrainedNotifications drained = Drain({1, 1, 7, 1, 100, 7, 2});
    // Seven entries shrink to four. The 2 stays last although it is smaller than 7 and 100, so the
    // kinds are not sorted.
    EXPECT_EQ(drained.kinds, (std::vector<std::uint32_t>{1, 7, 100, 2}));
    EXPECT_FALSE(drained.more);
}

TEST(NotificationDrain, NothingWaitingGivesNoKinds)
{
    const DrainedNotifications drained = Drain({});
    EXPECT_TRUE(drained.kinds.empty());
    EXPECT_FALSE(drained.more);
}

TEST(NotificationDrain, ADriverThatNeverRunsDryIsReadOnlyUpToTheLimit)
{
    unsigned reads = 0;
    const DrainedNotifications drained = DrainNotificationKinds(
        [&](std::uint32_t& kind) {
            ++reads;
            kind = 9;
            return true;
        },
        50);
    // The callback never returns false, so only the limit ends the reading.
    EXPECT_EQ(reads, 50u);
    EXPECT_EQ(drained.kinds, (std::vector<std::uint32_t>{9}));
    EXPECT_TRUE(drained.more);
}

}  // namespace
