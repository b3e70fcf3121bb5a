// The screen's frames as a device reads them.
#include "display/screen.h"
#include "image_files/tga_writer.h"
#include "platform/memory/display_memory.h"
#include "port/screen_frames.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace memory = pelk::memory_display;

class ScreenFramesTest : public ::testing::Test {
protected:
    void SetUp() override { memory::Reset(); }
    void TearDown() override
    {
        PELKScreen::Close();
        memory::Reset();
    }
};

TEST_F(ScreenFramesTest, WithoutAScreenNoFrameIsSaved)
{
    // The file names here are relative, so the scratch folder keeps them away from other files.
    ScratchDir scratch("screen-frames");
    EXPECT_EQ(pelk::detail::SaveShownFrame("none.tga"), 0);
    EXPECT_FALSE(std::filesystem::exists("none.tga"));
}

TEST_F(ScreenFramesTest, CountIntervalAndSavedFrameAreTheScreens)
{
    ASSERT_EQ(PELKScreen::Open("t", 4, 3, 32, 0), 1);
    // The count is compared with its value before the presentation, so the test does not depend on
    // where counting starts.
    const int before = pelk::detail::ShownFrameCount();
    PELKScreen::Clear(0x00123456);
    PELKScreen::PutPixel(1, 2, 0x00ABCDEF);
    PELKScreen::Present();
    EXPECT_EQ(pelk::detail::ShownFrameCount(), before + 1);
    EXPECT_EQ(pelk::detail::ShownFrameCount(), PELKScreen::FrameCount());

    PELKScreen::SetFrameRate(50);
    // 1000 / 50 gives 20 whole milliseconds; a rate of 0 means no pacing and reads as 0.
    EXPECT_EQ(pelk::detail::FrameIntervalMilliseconds(), 20u);
    PELKScreen::SetFrameRate(0);
    EXPECT_EQ(pelk::detail::FrameIntervalMilliseconds(), 0u);

    ScratchDir scratch("screen-frames");
    ASSERT_EQ(pelk::detail::SaveShownFrame("shown.tga"), 1);
    EXPECT_FALSE(FileBytes("shown.tga").empty());
    // The expected file is written from the current frame by the TGA writer itself, so equal bytes
    // prove size, pixel order and header at once, without spelling out the format.
    ASSERT_EQ(SaveTGA(4, 3, PELKScreen::CurrentFrame(), "expected.tga"), 1);
    EXPECT_EQ(FileBytes("shown.tga"), FileBytes("expected.tga"));
    // A null name is refused with 0 even though there is a frame to save.
    EXPECT_EQ(pelk::detail::SaveShownFrame(nullptr), 0);
}

} // namespace
