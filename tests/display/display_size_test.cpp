#include "display/screen.h"
#include "platform/memory/display_memory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

namespace memory = pelk::memory_display;

using Sizes = std::vector<std::pair<int, int>>;

class DisplaySizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        memory::Reset();
        ASSERT_EQ(PELKScreen::Open("t", 400, 300, 32, 0), 1);
        PELKScreen::OnDisplayResize([this](int width, int height) { told.emplace_back(width, height); });
    }
    void TearDown() override
    {
        PELKScreen::OnDisplayResize(nullptr);
        PELKScreen::Close();
        memory::Reset();
    }
    Sizes told;
};

// The size is readable once the device has told it, and the handler hears
// of it after the frame that processed the change, once.
TEST_F(DisplaySizeTest, TheSizeIsReadableAndTheHandlerHearsOfEachChange)
{
    EXPECT_EQ(PELKScreen::DisplayWidth(), 0);
    EXPECT_EQ(PELKScreen::DisplayScale(), 0.0);
    memory::PostResize(1280, 720);
    PELKScreen::Present();
    EXPECT_EQ(PELKScreen::DisplayWidth(), 1280);
    EXPECT_EQ(PELKScreen::DisplayHeight(), 720);
    EXPECT_EQ(told, (Sizes{{1280, 720}}));
    PELKScreen::Present();
    EXPECT_EQ(told.size(), 1u) << "an unchanged size is not told again";

    const std::uint32_t pixels[400 * 300] = {};
    memory::PostResize(800, 600);
    PELKScreen::PresentPixels(pixels);
    EXPECT_EQ(told, (Sizes{{1280, 720}, {800, 600}}));
}

// A storm of changes between two frames gives one call with the last size.
TEST_F(DisplaySizeTest, AStormOfResizesDeliversTheLastSizeOnly)
{
    for (int i = 1; i <= 100; ++i) {
        memory::PostResize(400 + i, 300 + i);
    }
    PELKScreen::Present();
    EXPECT_EQ(told, (Sizes{{500, 400}}));
}

// The factor the frame is shown at: whole, below 1 for a frame shrunk to
// fit, 0 for a minimised window or a negative size, never a division by 0.
TEST_F(DisplaySizeTest, TheScaleFollowsTheSize)
{
    // clang-format off
    const struct {
        int width, height;
        double scale;
    } cases[] = {
        {1280, 720, 2.0},
        {1920, 1080, 3.0},
        {400, 300, 1.0},
        {200, 150, 0.5},
        {0, 0, 0.0},
        {1280, 0, 0.0},
        {-5, -5, 0.0},
    };
    // clang-format on
    for (const auto& c : cases) {
        memory::PostResize(c.width, c.height);
        PELKScreen::Present();
        EXPECT_DOUBLE_EQ(PELKScreen::DisplayScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_GE(PELKScreen::DisplayWidth(), 0);
    }
    EXPECT_EQ(told.back(), std::make_pair(0, 0)) << "-5 x -5 counts as 0 x 0";
    EXPECT_EQ(told.size(), 7u);
}

// Close forgets the size, and the next Open tells it afresh.
TEST_F(DisplaySizeTest, CloseAndOpenStartAfresh)
{
    memory::PostResize(640, 480);
    PELKScreen::Present();
    PELKScreen::Close();
    EXPECT_EQ(PELKScreen::DisplayWidth(), 0);
    EXPECT_EQ(PELKScreen::DisplayScale(), 0.0);
    ASSERT_EQ(PELKScreen::Open("t", 400, 300, 32, 0), 1);
    memory::PostResize(640, 480);
    PELKScreen::Present();
    EXPECT_EQ(told, (Sizes{{640, 480}, {640, 480}}));
}

} // namespace
