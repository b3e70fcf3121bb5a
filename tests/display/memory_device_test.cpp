// The in-memory device against the table of what every device's ShowFrame
// does.
#include "platform/memory/display_memory.h"
#include "support/show_frame_cases.h"

#include <gtest/gtest.h>

namespace {

namespace memory = pelk::memory_display;
namespace cases = show_frame_cases;

TEST(MemoryDeviceTest, ShowFrameKeepsToTheDevicesTable)
{
    // The device's state is global, so it is reset before the cases and again after them for
    // whichever test runs next.
    memory::Reset();
    cases::Probe probe;
    probe.open = [] { return OpenDisplay("memory device", cases::WIDTH, cases::HEIGHT); };
    probe.postKey = [](bool down) { memory::PostKey(cases::KEY, down); };
    probe.postActivation = memory::PostActivation;
    probe.framesShown = memory::FramesShown;
    probe.failNextLock = memory::FailNextLock;
    // Run hands back a list of strings; comparing it with an empty list makes a failure print what
    // it returned.
    EXPECT_EQ(cases::Run(probe), std::vector<std::string>{});
    memory::Reset();
}

} // namespace
