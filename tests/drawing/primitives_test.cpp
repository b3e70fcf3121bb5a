// The 2D primitives against plain per-pixel definitions of their shapes, on a
// table of edge cases per primitive; every case is also drawn shifted into a
// larger buffer (clipping must not change the shape) and in its Blend form
// (every pixel of the shape mixed exactly once), on every pixel path.
#include "drawing/blend.h"
#include "drawing/buffer.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Several cases are laid out for this size, such as FillRectOnePixel on the last row, 15, so a
// change means checking the literal coordinates below.
constexpr int W = 24;
constexpr int H = 16;
constexpr std::uint32_t BACKGROUND = 0x00102030;
constexpr std::uint32_t INK = 0x00F0E0D0;

// Draws the shape with its coordinates shifted by (dx, dy); blend picks the Blend form.
using Draw = std::function<void(PELKBuffer&, int dx, int dy, bool blend)>;
// Whether pixel (x, y) belongs to the shape, by the plain definition.
using Holds = std::function<bool(std::int64_t x, std::int64_t y)>;

// The call under test beside the shape's definition. holds describes the whole shape and knows
// nothing of the buffer: clipping is tested by asking it only about points inside the buffer.
struct Case {
    std::string name;
    Draw draw;
    Holds holds;
};

std::int64_t Square(std::int64_t v)
{
    return v * v;
}

// A distance below r + 1/2 squares to less than r * r + r + 1/4, and as the left side is a whole
// number the 1/4 can be dropped. For r = 1 the limit is 2, so the diagonal neighbours at 1 + 1
// belong and the disc is a 3 x 3 block.
bool InDisc(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, std::int64_t r)
{
    // Without the check on r, a radius of -1 would give a limit of 0 and let the centre in. In 64
    // bits the INT_MAX radius squares to about 4.6e18, which fits.
    return r >= 0 && Square(x - cx) + Square(y - cy) <= r * r + r;
}

// A disc pixel is on the border when at least one of its four side neighbours lies outside the
// disc. For r = 1 only the centre has all four inside, which leaves a ring of 8 pixels; for r = 0
// the centre is the border.
bool OnCircle(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, std::int64_t r)
{
    return InDisc(x, y, cx, cy, r) && !(InDisc(x - 1, y, cx, cy, r) && InDisc(x + 1, y, cx, cy, r) &&
                                        InDisc(x, y - 1, cx, cy, r) && InDisc(x, y + 1, cx, cy, r));
}

// x1 and y1 are the first column and row outside, so equal or reversed corners hold no point
// without a special case.
bool InRect(std::int64_t x, std::int64_t y, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// The last column and row are x1 - 1 and y1 - 1. One pixel wide or high, opposite edges coincide
// and every pixel is border.
bool OnRect(std::int64_t x, std::int64_t y, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    return InRect(x, y, x0, y0, x1, y1) && (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1);
}

// One pixel per step of the major axis from the end with the smaller major
// coordinate; the minor offset rounds to nearest, halfway cases away from it.
bool OnLine(std::int64_t x, std::int64_t y, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const bool steep = std::llabs(y1 - y0) > std::llabs(x1 - x0);
    // Swapping the axes of the point and of both ends turns a steep line into a shallow one, so x
    // is the major axis from here on. An exact diagonal is not steep.
    if (steep) {
        std::swap(x, y);
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // Ordering the ends makes the result the same whichever is given first. It matters in halfway
    // cases, which round away from the starting end: (0, 0) to (4, 1) is on row 1 at x = 2, while
    // counting from (4, 1) would put x = 2 on row 0.
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x < x0 || x > x1) {
        return false;
    }
    const std::int64_t steps = x1 - x0;
    const std::int64_t rise = std::llabs(y1 - y0);
    // Adding steps before dividing by 2 * steps rounds to nearest, halves up. For (0, 0) to (4, 1)
    // the quotients are 4/8, 6/8, 8/8, 10/8 and 12/8, so the rows are 0, 0, 1, 1, 1. steps is 0
    // only when both ends are the same point.
    const std::int64_t moved = steps == 0 ? 0 : (2 * (x - x0) * rise + steps) / (2 * steps);
    // The sign goes on after rounding, so rising and falling lines round alike. LineSteepUpward
    // becomes major 0 to 14 with minor 7 to 3: at row 7 moved is (2 * 7 * 4 + 14) / 28 = 2, which
    // gives column 5.
    return y == y0 + (y1 < y0 ? -moved : moved);
}

Draw Line(int x0, int y0, int x1, int y1)
{
    return [=](PELKBuffer& b, int dx, int dy, bool blend) {
        (b.*(blend ? &PELKBuffer::DrawLineBlend : &PELKBuffer::DrawLine))(x0 + dx, y0 + dy, x1 + dx, y1 + dy, INK);
    };
}

using RectOperation = void (PELKBuffer::*)(int, int, int, int, std::uint32_t);

// Fills and borders share one signature, so the compiler accepts a mismatched pair: pass the Blend
// form of the same shape.
Draw Rect(RectOperation plain, RectOperation blended, int x0, int y0, int x1, int y1)
{
    return [=](PELKBuffer& b, int dx, int dy, bool blend) {
        (b.*(blend ? blended : plain))(x0 + dx, y0 + dy, x1 + dx, y1 + dy, INK);
    };
}

using CircleOperation = void (PELKBuffer::*)(int, int, int, std::uint32_t);

Draw Circle(CircleOperation plain, CircleOperation blended, int cx, int cy, int r)
{
    return [=](PELKBuffer& b, int dx, int dy, bool blend) { (b.*(blend ? blended : plain))(cx + dx, cy + dy, r, INK); };
}

Draw Outline(int x0, int y0, int x1, int y1, int x2, int y2)
{
    return [=](PELKBuffer& b, int dx, int dy, bool blend) {
        (b.*(blend ? &PELKBuffer::DrawTriangleBlend : &PELKBuffer::DrawTriangle))(x0 + dx, y0 + dy, x1 + dx, y1 + dy,
                                                                                  x2 + dx, y2 + dy, INK);
    };
}

std::vector<Case> Cases()
{
    // Half the range leaves room for sums: from -big to big is 2147483646, which still fits an
    // int, and so does either end shifted by 40.
    const int big = INT_MAX / 2;
    // Some cases sit one step from the buffer or barely reach it. FillCircleOutside has its centre
    // at x = -8 and radius 7, so its last column is -1. DrawCircleHugeThroughTheBuffer has its
    // lowest row at -100000 + 100005 = 5, so a nearly flat arc crosses the buffer.
    std::vector<Case> cases = {
        // FillRect and DrawRect: half-open corners.
        {"FillRectInside", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, 2, 3, 9, 7),
         [](auto x, auto y) { return InRect(x, y, 2, 3, 9, 7); }},
        {"FillRectZeroWidth", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, 5, 3, 5, 9),
         [](auto, auto) { return false; }},
        {"FillRectReversed", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, 9, 7, 2, 3),
         [](auto, auto) { return false; }},
        {"FillRectOnePixel", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, 0, 15, 1, 16),
         [](auto x, auto y) { return x == 0 && y == 15; }},
        {"FillRectOutside", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, W, 0, W + 5, H),
         [](auto, auto) { return false; }},
        {"FillRectCrossingEveryEdge", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, -3, -2, W + 3, H + 1),
         [](auto x, auto y) { return InRect(x, y, -3, -2, W + 3, H + 1); }},
        {"FillRectWholeRows", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, -2, 3, W + 2, 9),
         [](auto x, auto y) { return InRect(x, y, -2, 3, W + 2, 9); }},
        {"FillRectHuge", Rect(&PELKBuffer::FillRect, &PELKBuffer::FillRectBlend, -big, -big, big, big),
         [](auto, auto) { return true; }},
        {"DrawRectInside", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, 2, 3, 9, 7),
         [](auto x, auto y) { return OnRect(x, y, 2, 3, 9, 7); }},
        {"DrawRectOnePixel", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, 4, 4, 5, 5),
         [](auto x, auto y) { return x == 4 && y == 4; }},
        {"DrawRectOneColumn", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, 4, 1, 5, 9),
         [](auto x, auto y) { return OnRect(x, y, 4, 1, 5, 9); }},
        {"DrawRectOneRow", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, 1, 4, 9, 5),
         [](auto x, auto y) { return OnRect(x, y, 1, 4, 9, 5); }},
        {"DrawRectZeroSize", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, 4, 4, 4, 4),
         [](auto, auto) { return false; }},
        {"DrawRectCrossingEveryEdge", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, -1, -1, W, H + 1),
         [](auto x, auto y) { return OnRect(x, y, -1, -1, W, H + 1); }},
        {"DrawRectHuge", Rect(&PELKBuffer::DrawRect, &PELKBuffer::DrawRectBlend, -big, 2, big, 9),
         [=](auto x, auto y) { return OnRect(x, y, -big, 2, big, 9); }},
        // DrawLine: both ends, either order.
        {"LineShallow", Line(1, 1, 13, 6), [](auto x, auto y) { return OnLine(x, y, 1, 1, 13, 6); }},
        {"LineShallowReversed", Line(13, 6, 1, 1), [](auto x, auto y) { return OnLine(x, y, 1, 1, 13, 6); }},
        {"LineHalfwaySteps", Line(0, 0, 4, 1), [](auto x, auto y) { return OnLine(x, y, 0, 0, 4, 1); }},
        {"LineHalfwayStepsReversed", Line(4, 1, 0, 0), [](auto x, auto y) { return OnLine(x, y, 0, 0, 4, 1); }},
        {"LineSteepUpward", Line(3, 14, 7, 0), [](auto x, auto y) { return OnLine(x, y, 3, 14, 7, 0); }},
        {"LineDiagonal", Line(0, 0, 15, 15), [](auto x, auto y) { return x == y && x < 16; }},
        {"LineOnePixel", Line(5, 5, 5, 5), [](auto x, auto y) { return x == 5 && y == 5; }},
        {"LineOutside", Line(-5, -1, 30, -1), [](auto, auto) { return false; }},
        {"LineCrossingEveryEdge", Line(-4, -3, W + 6, H + 2),
         [](auto x, auto y) { return OnLine(x, y, -4, -3, W + 6, H + 2); }},
        {"LineHugeHorizontal", Line(-big, 7, big, 7), [](auto, auto y) { return y == 7; }},
        {"LineHugeVertical", Line(3, big, 3, -big), [](auto x, auto) { return x == 3; }},
        // FillCircle and DrawCircle: the disc of offsets below radius + 1/2, and its border.
        {"FillCircleZeroRadius", Circle(&PELKBuffer::FillCircle, &PELKBuffer::FillCircleBlend, 6, 6, 0),
         [](auto x, auto y) { return x == 6 && y == 6; }},
        {"FillCircleNegativeRadius", Circle(&PELKBuffer::FillCircle, &PELKBuffer::FillCircleBlend, 6, 6, -1),
         [](auto, auto) { return false; }},
        {"FillCircleInside", Circle(&PELKBuffer::FillCircle, &PELKBuffer::FillCircleBlend, 10, 8, 6),
         [](auto x, auto y) { return InDisc(x, y, 10, 8, 6); }},
        {"FillCircleCrossingEveryEdge", Circle(&PELKBuffer::FillCircle, &PELKBuffer::FillCircleBlend, 12, 8, 13),
         [](auto x, auto y) { return InDisc(x, y, 12, 8, 13); }},
        {"FillCircleOutside", Circle(&PELKBuffer::FillCircle, &PELKBuffer::FillCircleBlend, -8, 5, 7),
         [](auto, auto) { return false; }},
        {"FillCircleHuge", Circle(&PELKBuffer::FillCircle, &PELKBuffer::FillCircleBlend, 0, 0, INT_MAX),
         [](auto, auto) { return true; }},
        {"DrawCircleZeroRadius", Circle(&PELKBuffer::DrawCircle, &PELKBuffer::DrawCircleBlend, 6, 6, 0),
         [](auto x, auto y) { return x == 6 && y == 6; }},
        {"DrawCircleRadiusOne", Circle(&PELKBuffer::DrawCircle, &PELKBuffer::DrawCircleBlend, 6, 6, 1),
         [](auto x, auto y) { return OnCircle(x, y, 6, 6, 1); }},
        {"DrawCircleInside", Circle(&PELKBuffer::DrawCircle, &PELKBuffer::DrawCircleBlend, 10, 8, 7),
         [](auto x, auto y) { return OnCircle(x, y, 10, 8, 7); }},
        {"DrawCircleCrossingEveryEdge", Circle(&PELKBuffer::DrawCircle, &PELKBuffer::DrawCircleBlend, 11, 7, 12),
         [](auto x, auto y) { return OnCircle(x, y, 11, 7, 12); }},
        {"DrawCircleHugeEnclosingTheBuffer", Circle(&PELKBuffer::DrawCircle, &PELKBuffer::DrawCircleBlend, 0, 0, 1 << 30),
         [](auto, auto) { return false; }},
        {"DrawCircleHugeThroughTheBuffer", Circle(&PELKBuffer::DrawCircle, &PELKBuffer::DrawCircleBlend, 5, -100000, 100005),
         [](auto x, auto y) { return OnCircle(x, y, 5, -100000, 100005); }},
        // DrawTriangle: three lines, shared pixels painted once.
        {"OutlineTriangle", Outline(1, 1, 20, 4, 6, 14),
         [](auto x, auto y) { return OnLine(x, y, 1, 1, 20, 4) || OnLine(x, y, 20, 4, 6, 14) || OnLine(x, y, 6, 14, 1, 1); }},
        {"OutlineSharpTriangle", Outline(0, 0, 22, 2, 22, 3),
         [](auto x, auto y) { return OnLine(x, y, 0, 0, 22, 2) || OnLine(x, y, 22, 2, 22, 3) || OnLine(x, y, 22, 3, 0, 0); }},
        {"OutlineDegenerate", Outline(3, 3, 3, 3, 3, 3), [](auto x, auto y) { return x == 3 && y == 3; }},
        {"OutlineCrossingEveryEdge", Outline(-10, -10, 40, 2, 5, 30),
         [](auto x, auto y) { return OnLine(x, y, -10, -10, 40, 2) || OnLine(x, y, 40, 2, 5, 30) || OnLine(x, y, 5, 30, -10, -10); }},
    };
    return cases;
}

// Pairs one shape with one pixel path. The path is forced in the constructor, before the test body
// draws, and the object that forces it lives as long as the fixture.
class PrimitiveCase : public ::testing::TestWithParam<std::tuple<Case, pelk::detail::PixelPath>> {
protected:
    PrimitiveCase() : forced(std::get<1>(GetParam())) {}
    const Case& c = std::get<0>(GetParam());

private:
    ForcedPixelPath forced;
};

TEST_P(PrimitiveCase, DrawsExactlyTheShapeClippedToTheBuffer)
{
    PELKBuffer buffer(W, H);
    buffer.Clear(BACKGROUND);
    c.draw(buffer, 0, 0, false);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(buffer.GetPixel(x, y), c.holds(x, y) ? INK : BACKGROUND) << "pixel " << x << ", " << y;
        }
    }
}

TEST_P(PrimitiveCase, ClippingChangesNoPixel)
{
    // Shifted by (M, M) into a buffer with a margin of M all round, the part
    // that falls where the small buffer was must be the same.
    constexpr int M = 40;
    PELKBuffer small(W, H);
    // This buffer is 104 x 96. Once shifted, every shape but the huge ones lies wholly inside it
    // and needs no clipping there: OutlineCrossingEveryEdge, for one, spans columns 30 to 80 and
    // rows 30 to 70.
    PELKBuffer large(W + 2 * M, H + 2 * M);
    c.draw(small, 0, 0, false);
    c.draw(large, M, M, false);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(small.GetPixel(x, y), large.GetPixel(x + M, y + M)) << "pixel " << x << ", " << y;
        }
    }
}

// Shapes made of several parts are the ones at risk: a corner of a rectangle's border or a vertex
// of a triangle belongs to two edges, and mixing edge by edge would mix it twice.
TEST_P(PrimitiveCase, BlendMixesEveryPixelOfTheShapeOnce)
{
    PELKBuffer buffer(W, H);
    buffer.Clear(0x000000);
    buffer.SetAlpha(0.5f);
    c.draw(buffer, 0, 0, true);
    // 0.5 of 0xF0 over 0: 120; mixed twice it would be 180.
    const std::uint32_t once = 0x00787068;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(buffer.GetPixel(x, y), c.holds(x, y) ? once : 0u) << "pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveCase,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::ValuesIn(pelk::detail::SupportedPixelPaths())),
                         [](const auto& info) {
                             // googletest takes only letters, digits and underscores here and
                             // rejects duplicates, so each case needs a name of its own.
                             return std::get<0>(info.param).name + "_" +
                                    pelk::detail::PixelPathName(std::get<1>(info.param));
                         });

// Spans of every start and length over varied pixels, filled and mixed with
// factors that have an integer form and factors that have none (also outside
// [0, 1]), against the rule pixel by pixel.
class PrimitiveSpans : public PixelPathTest {};

// For each factor, tries all 902 pairs x0 <= x1 of the row, the empty spans with x0 == x1
// included, and checks the pixels around the mixed span as well.
TEST_P(PrimitiveSpans, FillAndBlendEverySpanByTheRule)
{
    constexpr int WIDTH = 41;
    // The fixed seed gives the same pixels on each run, so a failure can be repeated. All 32 bits
    // vary, and the comparisons cover the top byte too.
    std::mt19937 random(5);
    std::vector<std::uint32_t> background(WIDTH);
    for (std::uint32_t& pixel : background) {
        pixel = static_cast<std::uint32_t>(random());
    }
    for (const float alpha : {0.0f, 0.5f, 0.25f, 1.0f / 3.0f, 0.7f, 1.0f, 1.5f, -0.25f}) {
        const pelk::detail::BlendFactor factor(alpha);
        for (int x0 = 0; x0 < WIDTH; ++x0) {
            for (int x1 = x0; x1 <= WIDTH; ++x1) {
                // A new buffer for each span, because mixing over an earlier result would start
                // from other pixels than background.
                PELKBuffer buffer(WIDTH, 1);
                buffer.CopyFrom(background.data());
                buffer.SetAlpha(alpha);
                buffer.FillRectBlend(x0, 0, x1, 1, INK);
                for (int x = 0; x < WIDTH; ++x) {
                    const std::uint32_t old = background[std::size_t(x)];
                    // Outside the span the old pixel stays. Inside, a factor of exactly 0 writes
                    // the colour itself and does not go through Mix.
                    const std::uint32_t expected = x < x0 || x >= x1 ? old : alpha == 0.0f ? INK : factor.Mix(old, INK);
                    ASSERT_EQ(buffer.GetPixel(x, 0), expected)
                        << "alpha " << alpha << ", span " << x0 << "-" << x1 << ", pixel " << x;
                }
                // Uses the same buffer, so the plain fill has to replace pixels that have just
                // been mixed.
                buffer.FillRect(x0, 0, x1, 1, BACKGROUND);
                for (int x = x0; x < x1; ++x) {
                    ASSERT_EQ(buffer.GetPixel(x, 0), BACKGROUND) << "span " << x0 << "-" << x1 << ", pixel " << x;
                }
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(PrimitiveSpans);

TEST(Primitives, BlendWithAlphaZeroWritesTheColorAndEmptyBuffersAreLeftAlone)
{
    // SetAlpha is not called on this buffer, so the check relies on the factor a new one starts
    // with.
    PELKBuffer buffer(4, 4);
    buffer.Clear(BACKGROUND);
    buffer.FillRectBlend(0, 0, 4, 4, INK);
    EXPECT_EQ(buffer.GetPixel(3, 3), INK);

    // These shapes all reach points with non-negative coordinates, so none can be dropped merely
    // for lying left of or above the image. The last check shows that drawing gave the buffer no
    // pixels.
    PELKBuffer empty;
    empty.FillRect(0, 0, 4, 4, INK);
    empty.DrawLine(0, 0, 4, 4, INK);
    empty.DrawRect(0, 0, 4, 4, INK);
    empty.DrawCircle(1, 1, 3, INK);
    empty.FillCircle(1, 1, 3, INK);
    empty.DrawTriangle(0, 0, 3, 0, 0, 3, INK);
    empty.FillTriangle(0, 0, 3, 0, 0, 3, INK);
    EXPECT_EQ(empty.GetPixels(), nullptr);
}

TEST(Primitives, LineHasOnePixelPerMajorStepAndStaysConnected)
{
    // Every direction from the centre of a 41 x 41 buffer to its border.
    const int size = 41, c = 20;
    // Walks the border clockwise, 40 pixels to a side. Each side leaves its last corner to the
    // next, so each of the 160 border pixels is an end once. End 45 is side 1, along 5: the point
    // (40, 5).
    for (int end = 0; end < 4 * (size - 1); ++end) {
        const int side = end / (size - 1), along = end % (size - 1);
        const int ex = side == 0 ? along : side == 1 ? size - 1 : side == 2 ? size - 1 - along : 0;
        const int ey = side == 0 ? 0 : side == 1 ? along : side == 2 ? size - 1 : size - 1 - along;
        PELKBuffer buffer(size, size);
        buffer.DrawLine(c, c, ex, ey, INK);
        // A border pixel is 20 columns or 20 rows from the centre, whichever is more, so the line
        // must have 21 pixels at every slope.
        const int steps = std::max(std::abs(ex - c), std::abs(ey - c));
        int count = 0;
        for (int i = 0; i < size * size; ++i) {
            count += buffer.pixels[i] == INK;
        }
        EXPECT_EQ(count, steps + 1) << "to " << ex << ", " << ey;
        EXPECT_EQ(buffer.GetPixel(c, c), INK);
        EXPECT_EQ(buffer.GetPixel(ex, ey), INK);
    }
}

} // namespace
