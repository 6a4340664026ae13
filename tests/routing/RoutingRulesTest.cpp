// The routing graph's window-free rules: stereo parity, partners, ghost looks
// and places, node tooltips.
#include <gtest/gtest.h>

#include "ui/main/RoutingRules.h"

using controls::IntRect;

// Both numbers count from zero, and the rule compares just their lowest bits: 3 onto 9 fits
// because both are odd, 2 onto 3 does not, although they are neighbours.
TEST(RoutingRules, AStereoDropFitsOnlyWhereChannelAndOutputShareTheirParity)
{
    struct Case {
        unsigned channel, output;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, true}, {0, 4, true}, {1, 5, true}, {3, 9, true}, {2, 6, true},
        {0, 5, false}, {1, 4, false}, {2, 3, false}, {5, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routing::StereoDropFits(c.channel, c.output), c.fits) << c.channel << " onto " << c.output;
}

TEST(RoutingRules, StereoPartnersArePairsOfNeighbours)
{
    EXPECT_EQ(routing::StereoPartner(0), 1u);
    // Pairs start at an even index, so 1 goes back to 0 and 9 to 8, not on to 10; asking twice
    // returns the first channel.
    EXPECT_EQ(routing::StereoPartner(1), 0u);
    EXPECT_EQ(routing::StereoPartner(4), 5u);
    EXPECT_EQ(routing::StereoPartner(9), 8u);
}

TEST(RoutingRules, AGhostKeepsTheColourWithAlphaAndedWith0x10)
{
    EXPECT_EQ(routing::GhostColor(0xFFFFB02E), 0x10FFB02Eu);
    // The mask keeps one bit and does not scale: 0x80 lacks bit 0x10, so this ghost ends with
    // alpha 0, while 0x3F has it and becomes 0x10.
    EXPECT_EQ(routing::GhostColor(0x80123456), 0x00123456u);
    EXPECT_EQ(routing::GhostColor(0x3F2EC5FF), 0x102EC5FFu);
    EXPECT_EQ(routing::GhostColor(0), 0u);
    EXPECT_EQ(routing::GhostTextColor, 0xFF999999u);
}

TEST(RoutingRules, AGhostIsCentredOnThePointerWithHalvesRoundedDown)
{
    EXPECT_EQ(routing::GhostRect({100, 50}, 26, 20), (IntRect{87, 40, 113, 60}));
    // 25 / 2 gives 12 and 19 / 2 gives 9, so the corner is (88, 41); right and bottom come from
    // adding the full size, which keeps the ghost 25 by 19.
    EXPECT_EQ(routing::GhostRect({100, 50}, 25, 19), (IntRect{88, 41, 113, 60}));
    // Near the origin the corner goes negative (3 - 13, 2 - 10) and is not clamped.
    EXPECT_EQ(routing::GhostRect({3, 2}, 26, 20), (IntRect{-10, -8, 16, 12}));
}

TEST(RoutingRules, ThePartnerGhostSitsSevenPixelsBelowForTheHigherChannelAndAboveForTheLower)
{
    const IntRect first{87, 40, 113, 60};
    // The gap lies between facing edges: the top is 60 + 7 = 67 here, and below the bottom is 40 -
    // 7 = 33.
    EXPECT_EQ(routing::PartnerGhostRect(first, true), (IntRect{87, 67, 113, 87}));
    EXPECT_EQ(routing::PartnerGhostRect(first, false), (IntRect{87, 13, 113, 33}));
}

TEST(RoutingRules, NodeToolTipsNameTheSource)
{
    struct Case {
        unsigned channel, group;
        int language;
        const wchar_t* tip;  // nullptr: left as it is
    };
    const Case cases[] = {
        {0, 1, 0, L"Mic In 1"}, {1, 1, 0, L"Mic In 2"}, {2, 1, 0, L"Aux In 3"}, {3, 1, 0, L"Aux In 4"},
        {4, 1, 0, L"Input 5"}, {9, 1, 0, L"Input 10"}, {0, 2, 0, L"Playback 1"}, {5, 2, 0, L"Playback 6"},
        {0, 0, 0, nullptr}, {1, 3, 0, nullptr},
        {1, 1, 1, L"话筒输入 2"}, {2, 1, 1, L"辅助输入 3"}, {4, 1, 1, L"输入 5"}, {5, 2, 1, L"播放 6"},
        {0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        const auto tip = routing::NodeToolTip(c.channel, c.group, 4, c.language);
        if (c.tip == nullptr) {
            EXPECT_FALSE(tip.has_value()) << c.channel << "/" << c.group;
        } else {
            // An assert, since the next line dereferences the optional.
            ASSERT_TRUE(tip.has_value()) << c.channel << "/" << c.group;
            EXPECT_EQ(*tip, c.tip);
        }
    }
}
