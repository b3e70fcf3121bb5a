/*
 * Checks how a vertical sync request travels from PELKScreen to the in-memory display, and how it
 * changes frame pacing. The request outlives Close, so it can be made before Open and holds for
 * later openings. While it is in force, WaitFrame takes one clock reading instead of spinning, yet
 * frame lengths are still measured.
 */
#include "display/screen.h"
#include "platform/memory/display_memory.h"
#include "support/fake_clocks.h"

#include <gtest/gtest.h>

namespace {

namespace memory = pelk::memory_display;

class VerticalSyncTest : public ::testing::Test {
protected:
    void SetUp() override { memory::Reset(); }
    void TearDown() override
    {
        // The request survives Close and would leak into the next test, so it is withdrawn
        // explicitly.
        PELKScreen::SetVerticalSync(0);
        PELKScreen::Close();
        memory::Reset();
    }
};

TEST_F(VerticalSyncTest, AskedBeforeOpenItIsCarriedOutAtOpenAndKeptAcrossClose)
{
    ASSERT_EQ(PELKScreen::Open("t", 4, 4, 32, 0), 1);
    EXPECT_FALSE(memory::VerticalSync()) << "not asked, not carried out";
    PELKScreen::Close();

    // The result tells whether sync is in force now, not whether the request was stored: 0 here, 1
    // for the same call on an open screen below.
    EXPECT_EQ(PELKScreen::SetVerticalSync(1), 0) << "nothing open waits";
    ASSERT_EQ(PELKScreen::Open("t", 4, 4, 32, 0), 1);
    EXPECT_TRUE(memory::VerticalSync());
    PELKScreen::Close();
    ASSERT_EQ(PELKScreen::Open("t", 4, 4, 32, 0), 1);
    EXPECT_TRUE(memory::VerticalSync());

    EXPECT_EQ(PELKScreen::SetVerticalSync(0), 0);
    EXPECT_FALSE(memory::VerticalSync());
    EXPECT_EQ(PELKScreen::SetVerticalSync(1), 1);
    EXPECT_TRUE(memory::VerticalSync());
}

// The display paces: neither frame rate waits while the frames wait for
// the vertical blank, and each comes back when they stop waiting.
TEST_F(VerticalSyncTest, ThePacingWaitsForNothingWhileTheDisplayPaces)
{
    FakeFrameClock clock(1000, 1);
    FakeMicroClock microClock(1000000, 1);
    ASSERT_EQ(PELKScreen::Open("t", 4, 4, 32, 0), 1);
    ASSERT_EQ(PELKScreen::SetVerticalSync(1), 1);
    PELKScreen::SetFrameRate(30);
    // Sampled after the rate is set, so only readings made by WaitFrame are counted.
    int before = FakeFrameClock::Reads();
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeFrameClock::Reads() - before, 1) << "one reading of the release, no wait";

    PELKScreen::SetPreciseFrameRate(60);
    const int microBefore = FakeMicroClock::Reads();
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeMicroClock::Reads() - microBefore, 1);

    ASSERT_EQ(PELKScreen::SetVerticalSync(0), 0);
    // Replaces the precise rate of 60 set above, so the wait reads the frame clock again.
    PELKScreen::SetFrameRate(30);
    before = FakeFrameClock::Reads();
    PELKScreen::WaitFrame();
    // 1000 / 30 gives 33 whole milliseconds.
    EXPECT_EQ(FakeFrameClock::Reads() - before, 33) << "the busy wait is back";
}

// With the display pacing, a frame's length is still measured from release
// to release.
TEST_F(VerticalSyncTest, FrameLengthsAreMeasuredWhileTheDisplayPaces)
{
    FakeFrameClock clock(1000, 0);
    FakeMicroClock microClock(1000000, 0);
    ASSERT_EQ(PELKScreen::Open("t", 4, 4, 32, 0), 1);
    PELKScreen::SetPreciseFrameRate(30);
    ASSERT_EQ(PELKScreen::SetVerticalSync(1), 1);
    PELKScreen::Present();
    FakeFrameClock::Advance(17);
    // The clocks advance by slightly different amounts, 16667 microseconds against 17
    // milliseconds, so the results below show which clock each length comes from.
    FakeMicroClock::Advance(16667);
    PELKScreen::Present();
    EXPECT_DOUBLE_EQ(PELKScreen::MeasuredFrameSeconds(), 0.016667);
    EXPECT_DOUBLE_EQ(PELKScreen::FrameSeconds(), 0.017);
    EXPECT_EQ(PELKScreen::DisplayRefreshRate(), 0.0) << "the in-memory device reports none";
}

} // namespace
