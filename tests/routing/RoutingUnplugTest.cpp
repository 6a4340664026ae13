// The device unplugged while a drag of the routing graph is in progress: the
// skin is replaced under the pointer, and the release that follows finds
// neither the dragged control nor its ghosts.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/routing/RoutingTestSupport.h"

using namespace routing_testing;
using panel_testing::Centre;
using panel_testing::LivePanel;

namespace {

// Starts a drag from the control, unplugs the device mid-drag and finishes
// the drag over where the rows were.
void UnplugDuringDragFrom(LivePanel& panel, CControlUI* from, const wchar_t* ghostClass)
{
    ASSERT_NE(from, nullptr);
    const HWND window = panel.Window();
    const POINT over = EmptyPartOf(Row(panel.Frame(), 6));
    PressAt(window, Centre(from));
    DragTo(window, Beside(from));
    DragTo(window, over);
    ASSERT_EQ(Ghosts(panel.Frame(), ghostClass).size(), 1u);

    ASSERT_TRUE(panel.Sim().Unplug());
    ASSERT_TRUE(testing_support::PumpUntil(
        [&] { return panel.Frame()->GetPaintManager().FindControl(L"NB6") == nullptr; }, std::chrono::seconds(10)));

    DragTo(window, {over.x + 5, over.y + 5});
    ReleaseAt(window, over);
    testing_support::PumpFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(panel.Harness().WindowAlive());
    EXPECT_TRUE(Ghosts(panel.Frame(), L"EndPointUI").empty());
    EXPECT_TRUE(Ghosts(panel.Frame(), L"NodeUI").empty());
    EXPECT_TRUE(panel_testing::CrosspointWrites(panel.Sim()).empty()) << "no device to write to";
}

}  // namespace

TEST(RoutingUnplug, UnpluggingDuringASourceDragLeavesNoGhostAndTheReleaseDoesNothing)
{
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.Sim().ClearJournal());
    UnplugDuringDragFrom(panel, EndPoint(panel.Frame(), L"BoxDI1"), L"EndPointUI");
}

TEST(RoutingUnplug, UnpluggingDuringANodeDragLeavesNoGhostAndTheReleaseDoesNothing)
{
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    // The device's factory routing: playback 1 to output 1.
    const std::vector<CNodeUI*> nodes = NodesOf(Row(panel.Frame(), 1));
    ASSERT_EQ(nodes.size(), 1u);
    Settle(panel.Frame());
    ASSERT_TRUE(panel.Sim().ClearJournal());
    UnplugDuringDragFrom(panel, nodes[0], L"NodeUI");
}
