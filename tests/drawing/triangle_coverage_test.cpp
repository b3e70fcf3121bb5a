// FillTriangle's coverage against the plainly written rule, for triangles that
// reach far outside the buffer, and the tiling of shared edges.
#include "drawing/buffer.h"
#include "support/centre_triangles.h"
#include "support/triangle_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t INK = 0x00FFFFFF;

// Each call draws into its own new buffer, which must hold no INK before the fill, since a pixel
// counts as painted when it equals INK. Pixel (x, y) is entry y * W + x, so the mask compares
// directly with TriangleRule::Mask of the same size.
std::vector<bool> Drawn(const TriangleRule& t, int W, int H)
{
    PELKBuffer buffer(W, H);
    buffer.FillTriangle(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], INK);
    std::vector<bool> mask(std::size_t(W) * H);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = buffer.pixels[i] == INK;
    }
    return mask;
}

// Draws a whole number of sixteenths, both ends included: low = -4 gives -64 at the least, which
// is -4.0. Dividing by 16 is exact here, so the result sits exactly on the grid.
float OnGrid(std::mt19937& random, int low, int high)
{
    return static_cast<float>(std::uniform_int_distribution<int>(low * 16, high * 16)(random)) / 16.0f;
}

TEST(TriangleCoverage, MatchesThePlainRuleForTrianglesReachingOutsideTheBuffer)
{
    std::mt19937 random(1402);
    for (int n = 0; n < 3000; ++n) {
        TriangleRule t{};
        for (int i = 0; i < 3; ++i) {
            // Off the 1/16 grid too, and at times far out.
            const float spread = n % 5 == 0 ? 5000.0f : 60.0f;
            t.x[i] = std::uniform_real_distribution<float>(-spread, 32 + spread)(random);
            t.y[i] = std::uniform_real_distribution<float>(-spread, 24 + spread)(random);
            if (n % 3 == 0) {
                t.x[i] = std::round(t.x[i] * 2) / 2; // halves: many centres exactly on edges
                t.y[i] = std::round(t.y[i] * 2) / 2;
            }
        }
        ASSERT_EQ(Drawn(t, 32, 24), t.Mask(32, 24))
            << "triangle " << n << ": (" << t.x[0] << ", " << t.y[0] << ") (" << t.x[1] << ", " << t.y[1] << ") ("
            << t.x[2] << ", " << t.y[2] << ")";
    }
}

TEST(TriangleCoverage, EdgeCases)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        TriangleRule triangle;
        // A literal count, independent of TriangleRule, so a mistake that both it and FillTriangle
        // make still shows. In the top edge case, y = 0.5 holds centres 0.5 and 1.5; at y = 1.5
        // the sides are at x = 0.4 and 1.6, again two centres; at y = 2.5 they are at 0.8 and 1.2,
        // none.
        int covered;
    } cases[] = {
        {"zero area", {{1, 5, 9}, {1, 5, 9}}, 0},
        {"collapses on the grid", {{1, 1.01f, 1.02f}, {1, 7, 3}}, 0},
        {"one pixel centre inside", {{2.4f, 2.6f, 2.4f}, {2.4f, 2.5f, 2.6f}}, 1},
        {"centres on a top edge", {{0, 2, 1}, {0.5f, 0.5f, 3}}, 2 + 2},
        {"centres on a bottom edge", {{1, 0, 2}, {-2, 0.5f, 0.5f}}, 0},
        // The diagonal through four centres belongs to the lower right half only.
        {"square half above the diagonal", {{0, 4, 0}, {0, 0, 4}}, 3 + 2 + 1},
        {"square half below the diagonal", {{4, 4, 0}, {0, 4, 4}}, 4 + 3 + 2 + 1},
        {"fully outside", {{-10, -1, -5}, {0, 0, 9}}, 0},
        {"covers the whole buffer", {{-1e6f, 1e6f, 0}, {-1e6f, -1e6f, 1e6f}}, 8 * 8},
        {"farthest vertex allowed", {{-16777216.0f, 16777216.0f, 0}, {-16777216.0f, -16777216.0f, 16777216.0f}}, 8 * 8},
        {"vertex beyond the bound", {{-16777218.0f, 16777216.0f, 0}, {-16777216.0f, -16777216.0f, 16777216.0f}}, 0},
        {"infinite vertex", {{0, inf, 0}, {0, 0, 8}}, 0},
        {"not a number", {{0, 8, nan}, {0, 0, 8}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<bool> drawn = Drawn(c.triangle, 8, 8);
        int count = 0;
        for (bool pixel : drawn) {
            count += pixel;
        }
        EXPECT_EQ(count, c.covered) << c.name;
        // An infinite or NaN x makes the sum non-finite, and -16777218, the next float past
        // -16777216, fails the second test. For those triangles the expected count of 0 is the
        // only check.
        if (std::isfinite(c.triangle.x[0] + c.triangle.x[1] + c.triangle.x[2]) &&
            std::fabs(c.triangle.x[0]) <= 16777216.0f) {
            EXPECT_EQ(drawn, c.triangle.Mask(8, 8)) << c.name;
        }
    }
}

// Small buffers make a span's clamping to the sides matter on every row; under
// the sanitizers a write outside the pixels fails too.
TEST(TriangleCoverage, CentreTrianglesInEverySmallBufferMatchThePlainRule)
{
    for (int H = 1; H <= 9; ++H) {
        for (int W = 1; W <= 9; ++W) {
            for (const TriangleRule& t : CentreTriangles(W, H)) {
                ASSERT_EQ(Drawn(t, W, H), t.Mask(W, H))
                    << W << "x" << H << ": (" << t.x[0] << ", " << t.y[0] << ") (" << t.x[1] << ", " << t.y[1] << ") ("
                    << t.x[2] << ", " << t.y[2] << ")";
            }
        }
    }
}

TEST(TriangleCoverage, TrianglesRightOfTheBufferOnARowOfCentresPaintNothing)
{
    // The level edge is the triangle's bottom and runs from x = 10 to 16, past the width of 8.
    // Unclamped, x = 10 on row 3 would be index 34, a pixel of row 4; on row 7, the last, it would
    // be index 66, past the 64 pixels.
    for (const float row : {3.5f, 7.5f}) {
        PELKBuffer buffer(8, 8);
        // Both fills go into one buffer that starts at 0, so a single pass finds a pixel changed
        // by either, whatever colour a blend leaves.
        buffer.Clear(0);
        buffer.FillTriangle(10, row, 16, row, 13, -5, INK);
        buffer.FillTriangleBlend(10, row, 16, row, 13, -5, INK);
        for (int i = 0; i < 8 * 8; ++i) {
            ASSERT_EQ(buffer.pixels[i], 0u) << "row " << row << ", pixel " << i % 8 << ", " << i / 8;
        }
    }
}

TEST(TriangleCoverage, EitherWindingCoversTheSamePixels)
{
    std::mt19937 random(7);
    for (int n = 0; n < 500; ++n) {
        TriangleRule t{}, reversed{};
        for (int i = 0; i < 3; ++i) {
            t.x[i] = reversed.x[2 - i] = OnGrid(random, -4, 36);
            t.y[i] = reversed.y[2 - i] = OnGrid(random, -4, 28);
        }
        ASSERT_EQ(Drawn(t, 32, 24), Drawn(reversed, 32, 24)) << "triangle " << n;
    }
}

TEST(TriangleCoverage, TrianglesAroundAPointNeitherOverlapNorLeaveGaps)
{
    // A fan of eight triangles around a centre, and a triangle cut into three
    // at an inner point: every pixel of the whole is covered by one piece.
    std::mt19937 random(99);
    for (int n = 0; n < 300; ++n) {
        const float cx = OnGrid(random, 10, 22), cy = OnGrid(random, 8, 16);
        std::vector<TriangleRule> pieces;
        const int sides = 8;
        float px[sides], py[sides];
        for (int i = 0; i < sides; ++i) {
            // Each spoke keeps to the middle of its own eighth of the turn, so neighbours are
            // between 0.2 and 1.8 eighths apart, 9 to 81 degrees. Below 180 degrees the pieces
            // cannot fold over each other.
            const float angle =
                6.2831853f * (float(i) + std::uniform_real_distribution<float>(0.1f, 0.9f)(random)) / sides;
            const float radius = std::uniform_real_distribution<float>(4.0f, 40.0f)(random);
            px[i] = std::round((cx + radius * std::cos(angle)) * 16) / 16;
            py[i] = std::round((cy + radius * std::sin(angle)) * 16) / 16;
        }
        for (int i = 0; i < sides; ++i) {
            pieces.push_back({{cx, px[i], px[(i + 1) % sides]}, {cy, py[i], py[(i + 1) % sides]}});
        }
        std::vector<int> count(32 * 24);
        for (const TriangleRule& piece : pieces) {
            const std::vector<bool> drawn = Drawn(piece, 32, 24);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                count[i] += drawn[i];
            }
        }
        // The pieces meet only along their shared edges: no pixel twice.
        for (std::size_t i = 0; i < count.size(); ++i) {
            // At most one, not exactly one: the fan's outline is not drawn as a whole, so an
            // uncovered pixel may simply lie outside it. Gaps are left to the second loop.
            ASSERT_LE(count[i], 1) << "fan " << n << ", pixel " << i % 32 << ", " << i / 32;
        }
    }
    // Exact tiling: a triangle cut at an inner point.
    for (int n = 0; n < 300; ++n) {
        TriangleRule t{};
        for (int i = 0; i < 3; ++i) {
            t.x[i] = OnGrid(random, -8, 40);
            t.y[i] = OnGrid(random, -8, 32);
        }
        // The three weights add up to 1 and none falls below about 0.1: with wa = 0.5, wb is at
        // most 0.4 and the third at least 0.1. That puts the cut point inside the triangle before
        // it is rounded to the grid.
        const float wa = std::uniform_real_distribution<float>(0.1f, 0.8f)(random);
        const float wb = std::uniform_real_distribution<float>(0.1f, 0.9f - wa)(random);
        const float ix = std::round((t.x[0] * wa + t.x[1] * wb + t.x[2] * (1 - wa - wb)) * 16) / 16;
        const float iy = std::round((t.y[0] * wa + t.y[1] * wb + t.y[2] * (1 - wa - wb)) * 16) / 16;
        // Each piece keeps one side of the triangle and takes the inner point as its third vertex,
        // so each inner edge is shared by two pieces, which run along it in opposite directions.
        const TriangleRule pieces[3] = {{{t.x[0], t.x[1], ix}, {t.y[0], t.y[1], iy}},
                                        {{t.x[1], t.x[2], ix}, {t.y[1], t.y[2], iy}},
                                        {{t.x[2], t.x[0], ix}, {t.y[2], t.y[0], iy}}};
        std::vector<int> count(32 * 24);
        for (const TriangleRule& piece : pieces) {
            const std::vector<bool> drawn = Drawn(piece, 32, 24);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                count[i] += drawn[i];
            }
        }
        const std::vector<bool> whole = Drawn(t, 32, 24);
        for (std::size_t i = 0; i < count.size(); ++i) {
            // Equality with the whole catches a gap (0 for 1), an overlap (2 for 1) and a spill
            // past the outline (1 for 0).
            ASSERT_EQ(count[i], whole[i] ? 1 : 0) << "triangle " << n << ", pixel " << i % 32 << ", " << i / 32;
        }
    }
}

} // namespace
