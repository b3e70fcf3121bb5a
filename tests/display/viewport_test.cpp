#include "display/viewport.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using pelk::detail::FitFrame;
using pelk::detail::ToFrame;
using pelk::detail::Viewport;

struct FitCase {
    int frameWidth, frameHeight, windowWidth, windowHeight;
    int scale, x, y, width, height;
};

// The demo's 400 x 300 frame on common desktops, then the awkward sizes.
// clang-format off
const FitCase FITS[] = {
    {400, 300, 1280, 720, 2, 240, 60, 800, 600},     // bars left and right
    {400, 300, 1024, 768, 2, 112, 84, 800, 600},     // bars all round
    {400, 300, 1920, 1080, 3, 360, 90, 1200, 900},   // height decides
    {400, 300, 2560, 1200, 4, 480, 0, 1600, 1200},   // exact in height
    {400, 300, 400, 300, 1, 0, 0, 400, 300},         // exact fit
    {400, 300, 399, 300, 1, 0, 0, 399, 299},         // one pixel short: shrunk to fit, its shape kept
    {400, 300, 320, 240, 1, 0, 0, 320, 240},         // smaller window: shrunk to fit
    {1920, 1080, 1280, 800, 1, 0, 40, 1280, 720},    // larger than the screen: bars above and below
    {1080, 1920, 1280, 800, 1, 415, 0, 450, 800},    // a tall one: bars left and right
    {16384, 1, 3, 3, 1, 0, 1, 3, 1},                 // never shrunk to nothing
    {0, 0, 1280, 720, 1, 640, 360, 0, 0},            // empty frame: no division by zero
    {-5, 300, 1280, 720, 1, 640, 210, 0, 300},       // negative width counts as empty
    {400, 300, 0, 0, 1, -200, -150, 400, 300},       // no window yet (minimised): nothing divided by 0
};
// clang-format on

TEST(Viewport, FitsTheLargestWholeFactorCentred)
{
    for (const FitCase& c : FITS) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth << "x"
                                        << c.windowHeight);
        const Viewport viewport = FitFrame(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(viewport.scale, c.scale);
        EXPECT_EQ(viewport.x, c.x);
        EXPECT_EQ(viewport.y, c.y);
        EXPECT_EQ(viewport.Width(), c.width);
        EXPECT_EQ(viewport.Height(), c.height);
        // When the frame fits, what is left is split into bars that differ by
        // at most a pixel.
        const int right = c.windowWidth - viewport.x - viewport.Width();
        const int bottom = c.windowHeight - viewport.y - viewport.Height();
        if (viewport.Width() <= c.windowWidth) {
            EXPECT_GE(right - viewport.x, 0);
            EXPECT_LE(right - viewport.x, 1);
        }
        if (viewport.Height() <= c.windowHeight) {
            EXPECT_GE(bottom - viewport.y, 0);
            EXPECT_LE(bottom - viewport.y, 1);
        }
    }
}

struct PointCase {
    int windowX, windowY;
    int frameX, frameY;
};

// 400 x 300 at scale 2 in 1280 x 720: the frame covers (240, 60) to (1039, 659).
// clang-format off
const PointCase POINTS[] = {
    {240, 60, 0, 0},       // top-left pixel of the frame
    {241, 61, 0, 0},       // still inside the first 2 x 2 block
    {242, 62, 1, 1},
    {500, 300, 130, 120},
    {1039, 659, 399, 299}, // bottom-right pixel
    {1040, 660, 399, 299}, // right and bottom bars: nearest edge
    {1279, 719, 399, 299},
    {0, 0, 0, 0},          // left and top bars
    {239, 59, 0, 0},
    {-7, 400, 0, 170},     // outside the window altogether
};
// clang-format on

template <std::size_t count>
void ExpectPoints(const Viewport& viewport, const PointCase (&cases)[count])
{
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "window (" << c.windowX << ", " << c.windowY << ")");
        const auto point = ToFrame(viewport, c.windowX, c.windowY);
        EXPECT_EQ(point.x, c.frameX);
        EXPECT_EQ(point.y, c.frameY);
    }
}

TEST(Viewport, MapsWindowPositionsToFramePixels)
{
    ExpectPoints(FitFrame(400, 300, 1280, 720), POINTS);
}

// 1920 x 1080 shrunk into 1280 x 800: the frame covers (0, 40) to (1279, 759).
// clang-format off
const PointCase SHRUNK_POINTS[] = {
    {0, 40, 0, 0},
    {1, 41, 1, 1},          // 1.5 frame pixels a window pixel
    {640, 400, 960, 540},   // the middle
    {1279, 759, 1918, 1078},
    {1279, 799, 1918, 1079}, // the bottom bar: nearest edge
    {0, 0, 0, 0},            // the top bar
};
// clang-format on

TEST(Viewport, MapsWindowPositionsToPixelsOfAShrunkFrame)
{
    ExpectPoints(FitFrame(1920, 1080, 1280, 800), SHRUNK_POINTS);
}

TEST(Viewport, EmptyFrameMapsEverythingToTheOrigin)
{
    const Viewport viewport = FitFrame(0, 0, 1280, 720);
    const auto point = ToFrame(viewport, 900, 500);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
}

} // namespace
