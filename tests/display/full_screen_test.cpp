/*
 * Drives the screen's full-screen switch against the in-memory display, comparing the return
 * value, 1 for a switch made and 0 for none, with the mode the device reports.
 */
#include "display/screen.h"
#include "platform/memory/display_memory.h"

#include <gtest/gtest.h>

namespace {

namespace memory = pelk::memory_display;

class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override { memory::Reset(); }
    void TearDown() override
    {
        PELKScreen::Close();
        memory::Reset();
    }
};

// The mode switches both ways while a display is open, and a display that
// never opened switches nothing.
TEST_F(FullScreenTest, SwitchesOnlyAnOpenDisplay)
{
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 0);
    ASSERT_EQ(PELKScreen::Open("t", 4, 3, 32, 0), 1);
    EXPECT_TRUE(memory::IsFullScreen());
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 1);
    EXPECT_FALSE(memory::IsFullScreen());
    EXPECT_EQ(PELKScreen::SetFullScreen(5), 1);
    EXPECT_TRUE(memory::IsFullScreen());
    PELKScreen::Close();
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 0);

    // Open still returns 1 when the device fails, so here the 0 from SetFullScreen is what tells
    // that there was no display to switch.
    memory::FailNextOpen();
    ASSERT_EQ(PELKScreen::Open("t", 4, 3, 32, 0), 1);
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 0);
    EXPECT_TRUE(memory::IsFullScreen());
}

} // namespace
