/*
 * Checks ClipBlitRegion against a table of sizes, source rectangles and landing offsets with
 * answers worked out by hand. Two tests walk the same table: one compares the region with the
 * answer in the row, the other ignores that answer and checks only that a non-empty region stays
 * within both buffers. A row lists its values in the order of the call (destination size, source
 * size, source rectangle, landing point) and ends with the region wanted.
 */
#include "drawing/blit_region.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

using pelk::detail::BlitRegion;
using pelk::detail::ClipBlitRegion;

struct ClipCase {
    const char* what;
    int W, H, sourceWidth, sourceHeight;
    // The ends sx1 and sy1 are exclusive, so 0 to 20 is 20 columns. (dx, dy) is where (sx0, sy0)
    // would land before any clipping.
    int sx0, sy0, sx1, sy1, dx, dy;
    // Written as source start, landing point, size: {10, 5, 0, 0, 10, 5} reads from (10, 5), lands
    // at (0, 0) and covers 10 x 5.
    BlitRegion expected; // columns or rows 0: nothing is drawn
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the struct's bytes.
std::ostream& operator<<(std::ostream& out, const ClipCase& c)
{
    return out << c.what;
}

constexpr BlitRegion NOTHING{0, 0, 0, 0, 0, 0};

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, VisitsTheExpectedRegion)
{
    const ClipCase& c = GetParam();
    const BlitRegion region =
        ClipBlitRegion(c.W, c.H, c.sourceWidth, c.sourceHeight, c.sx0, c.sy0, c.sx1, c.sy1, c.dx, c.dy);
    // For an empty answer the starts are not compared, so clipping may leave anything in them.
    if (c.expected.Empty()) {
        EXPECT_TRUE(region.Empty());
        return;
    }
    ASSERT_FALSE(region.Empty());
    EXPECT_EQ(region.sx0, c.expected.sx0);
    EXPECT_EQ(region.sy0, c.expected.sy0);
    EXPECT_EQ(region.dx, c.expected.dx);
    EXPECT_EQ(region.dy, c.expected.dy);
    EXPECT_EQ(region.columns, c.expected.columns);
    EXPECT_EQ(region.rows, c.expected.rows);
}

// Whatever the arguments, a non-empty region lies inside both rectangles.
TEST_P(ClipTest, NonEmptyRegionStaysInsideSourceAndDestination)
{
    const ClipCase& c = GetParam();
    const BlitRegion r =
        ClipBlitRegion(c.W, c.H, c.sourceWidth, c.sourceHeight, c.sx0, c.sy0, c.sx1, c.sy1, c.dx, c.dy);
    if (r.Empty()) {
        return;
    }
    EXPECT_GE(r.sx0, 0);
    EXPECT_GE(r.sy0, 0);
    EXPECT_GE(r.dx, 0);
    EXPECT_GE(r.dy, 0);
    // Start plus count is one past the last pixel, so equality with the size is still inside.
    EXPECT_LE(r.sx0 + r.columns, c.sourceWidth);
    EXPECT_LE(r.sy0 + r.rows, c.sourceHeight);
    EXPECT_LE(r.dx + r.columns, c.W);
    EXPECT_LE(r.dy + r.rows, c.H);
}

// In "left cut of a sub-rectangle" columns 64 to 71 would land at -3 to 4; the first three fall
// off, leaving source column 67 at 0 and 5 columns. In "both cuts" column -5 lands at -2, so
// column 0, the first that exists, lands at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTest,
    testing::Values(
        ClipCase{"inside", 100, 100, 20, 10, 0, 0, 20, 10, 30, 40, {0, 0, 30, 40, 20, 10}},
        ClipCase{"top left cut", 100, 100, 20, 10, 0, 0, 20, 10, -10, -5, {10, 5, 0, 0, 10, 5}},
        ClipCase{"left cut of a sub-rectangle", 100, 100, 80, 16, 64, 0, 72, 16, -3, 0, {67, 0, 0, 0, 5, 16}},
        ClipCase{"right and bottom cut", 100, 100, 20, 10, 0, 0, 20, 10, 90, 95, {0, 0, 90, 95, 10, 5}},
        ClipCase{"dx at the width", 100, 100, 20, 10, 0, 0, 20, 10, 100, 0, NOTHING},
        ClipCase{"dy at the height", 100, 100, 20, 10, 0, 0, 20, 10, 0, 100, NOTHING},
        ClipCase{"dx one before the width", 100, 100, 20, 10, 0, 0, 20, 10, 99, 0, {0, 0, 99, 0, 1, 10}},
        ClipCase{"ends at the left edge", 100, 100, 20, 10, 0, 0, 20, 10, -20, 0, NOTHING},
        ClipCase{"ends at the top edge", 100, 100, 20, 10, 0, 0, 20, 10, 0, -10, NOTHING},
        ClipCase{"one column past the left edge", 100, 100, 20, 10, 0, 0, 20, 10, -19, 0, {19, 0, 0, 0, 1, 10}},
        ClipCase{"wider than the destination", 10, 10, 30, 30, 0, 0, 30, 30, -5, -5, {5, 5, 0, 0, 10, 10}},
        ClipCase{"empty rectangle", 100, 100, 20, 10, 5, 5, 5, 9, 0, 0, NOTHING},
        ClipCase{"inverted rectangle", 100, 100, 20, 10, 9, 0, 3, 10, 0, 0, NOTHING},
        ClipCase{"empty destination", 0, 0, 20, 10, 0, 0, 20, 10, -3, -3, NOTHING},
        ClipCase{"empty source", 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, NOTHING},
        // A rectangle reaching outside the source is cut to it; a cut at the
        // start moves the landing point so pixels keep their place.
        ClipCase{"source rectangle before the source", 100, 100, 10, 10, -5, -3, 10, 10, 0, 0, {0, 0, 5, 3, 10, 10}},
        ClipCase{"source rectangle past the source", 100, 100, 10, 10, 4, 4, 50, 60, 0, 0, {4, 4, 0, 0, 6, 6}},
        ClipCase{"source rectangle wholly outside", 100, 100, 10, 10, 20, 20, 30, 30, 0, 0, NOTHING},
        ClipCase{"both cuts", 100, 100, 10, 10, -5, 0, 10, 10, -2, 0, {0, 0, 3, 0, 10, 10}},
        // Extreme arguments must neither overflow nor escape the rectangles.
        ClipCase{"extreme offsets", 100, 100, 10, 10, 0, 0, 10, 10, INT_MIN, INT_MAX, NOTHING},
        // Source column 0 of this rectangle would land at 2^31.
        ClipCase{"extreme rectangle", 100, 100, 10, 10, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, NOTHING},
        ClipCase{"extreme rectangle and offset",
                 100,
                 100,
                 10,
                 10,
                 INT_MIN,
                 0,
                 INT_MAX,
                 10,
                 INT_MIN,
                 0,
                 {0, 0, 0, 0, 10, 10}}));

} // namespace
