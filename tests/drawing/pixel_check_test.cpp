// Compiled without NDEBUG whatever the build, so the checks of the buffer's
// inline pixel operations are on here; the screen's are compiled into the
// library and are on when it is built without NDEBUG (LIBRARY_CHECKS).
#include "display/screen.h"
#include "drawing/buffer.h"
#include "platform/memory/display_memory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct WrongPoint {
    const char* name;
    bool screen; // a PELKScreen call rather than a PELKBuffer one
    std::function<void()> call;
    const char* message;
};

class PixelCheckTest : public testing::TestWithParam<WrongPoint> {};

// A point outside ends the program with a message naming the call, the
// point and the image's size.
TEST_P(PixelCheckTest, APointOutsideEndsTheProgramNamingIt)
{
    const WrongPoint& c = GetParam();
    if (c.screen && !LIBRARY_CHECKS) {
        GTEST_SKIP() << "the library is built with NDEBUG: its operations are unchecked";
    }
    EXPECT_DEATH(c.call(), c.message);
}

void OnBuffer(const std::function<void(PELKBuffer&)>& use)
{
    PELKBuffer buffer(4, 3);
    use(buffer);
}

void OnScreen(const std::function<void()>& use)
{
    pelk::memory_display::Reset();
    PELKScreen::Open("t", 4, 3, 32, 0);
    use();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PixelCheckTest, testing::Values(
    WrongPoint{"BufferPutRight", false, [] { OnBuffer([](PELKBuffer& b) { b.PutPixel(4, 0, 1); }); },
               "PELKBuffer::PutPixel: el punto \\(4, 0\\) esta fuera de la imagen de 4 x 3"},
    WrongPoint{"BufferPutBelow", false, [] { OnBuffer([](PELKBuffer& b) { b.PutPixel(0, 3, 1); }); },
               "PELKBuffer::PutPixel: el punto \\(0, 3\\) esta fuera"},
    WrongPoint{"BufferGetLeft", false, [] { OnBuffer([](PELKBuffer& b) { b.GetPixel(-1, 0); }); },
               "PELKBuffer::GetPixel: el punto \\(-1, 0\\) esta fuera"},
    WrongPoint{"BufferGetAbove", false, [] { OnBuffer([](PELKBuffer& b) { b.GetPixel(2, -1); }); },
               "PELKBuffer::GetPixel: el punto \\(2, -1\\) esta fuera"},
    WrongPoint{"EmptyBuffer", false, [] { PELKBuffer empty; empty.PutPixel(0, 0, 1); },
               "PELKBuffer::PutPixel: el punto \\(0, 0\\) esta fuera de la imagen de 0 x 0"},
    WrongPoint{"ScreenPut", true, [] { OnScreen([] { PELKScreen::PutPixel(4, 2, 1); }); },
               "PELKScreen::PutPixel: el punto \\(4, 2\\) esta fuera de la imagen de 4 x 3"},
    WrongPoint{"ScreenGet", true, [] { OnScreen([] { PELKScreen::GetPixel(0, 3); }); },
               "PELKScreen::GetPixel: el punto \\(0, 3\\) esta fuera"}),
    [](const testing::TestParamInfo<WrongPoint>& info) { return info.param.name; });
// clang-format on

// The corners are inside.
TEST(PixelCheckTest, PointsInsidePass)
{
    PELKBuffer buffer(4, 3);
    buffer.PutPixel(0, 0, 1);
    buffer.PutPixel(3, 2, 2);
    EXPECT_EQ(buffer.GetPixel(0, 0) + buffer.GetPixel(3, 2), 3u);
}

} // namespace
