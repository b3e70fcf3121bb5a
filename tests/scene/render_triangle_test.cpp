// The renderer's first look at a triangle (MayCover) against the fill rule
// written plainly: it may keep what covers nothing, never drop what covers a
// pixel, nor a row it covers.
#include "scene/render_triangle.h"
#include "support/triangle_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

using pelk::detail::MayCover;
using pelk::detail::ScreenVertex;

TEST(RenderTriangle, TheFirstLookKeepsEveryTriangleThatCoversAPixel)
{
    std::mt19937 random(11);
    // Corners on and near the 1/16 grid and the pixel centres, where the
    // snapping decides; triangles small, thin and nearly degenerate, inside,
    // across and outside the 13 x 9 target.
    std::uniform_int_distribution<int> sixteenths(-64, 14 * 16 + 64);
    std::uniform_int_distribution<int> nudge(-2, 2);
    std::uniform_int_distribution<int> near(-40, 40);
    const int width = 13, height = 9;
    int kept = 0, covering = 0;
    for (int n = 0; n < 40000; ++n) {
        float x[3], y[3];
        const float x0 = float(sixteenths(random)) / 16.0f, y0 = float(sixteenths(random)) / 16.0f;
        for (int k = 0; k < 3; ++k) {
            const float spread = n % 3 == 0 ? 1.0f / 64.0f : 1.0f / 16.0f;
            x[k] = x0 + float(near(random)) * spread + float(nudge(random)) / 128.0f;
            y[k] = y0 + float(near(random)) * spread + float(nudge(random)) / 128.0f;
        }
        if (n % 7 == 0) { // nearly on one line
            x[2] = x[0] + (x[1] - x[0]) * 0.5f + float(nudge(random)) / 64.0f;
            y[2] = y[0] + (y[1] - y[0]) * 0.5f + float(nudge(random)) / 64.0f;
        }
        const TriangleRule rule{{x[0], x[1], x[2]}, {y[0], y[1], y[2]}};
        int firstCovered = height, endCovered = 0;
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                if (rule.Covers(px, py)) {
                    firstCovered = std::min(firstCovered, py);
                    endCovered = py + 1;
                }
            }
        }
        const std::int64_t area = (TriangleRule::Snap(x[1]) - TriangleRule::Snap(x[0])) *
                                      (TriangleRule::Snap(y[2]) - TriangleRule::Snap(y[0])) -
                                  (TriangleRule::Snap(y[1]) - TriangleRule::Snap(y[0])) *
                                      (TriangleRule::Snap(x[2]) - TriangleRule::Snap(x[0]));
        const ScreenVertex corners[3] = {{x[0], y[0], {}}, {x[1], y[1], {}}, {x[2], y[2], {}}};
        for (bool cullBack : {false, true}) {
            const bool covers = firstCovered < endCovered && !(cullBack && area > 0);
            int first = 0, end = 0;
            const bool mayCover = MayCover(width, height, corners, cullBack, first, end);
            kept += mayCover;
            if (!covers) {
                continue;
            }
            ++covering;
            ASSERT_TRUE(mayCover) << n << (cullBack ? ", culling" : "");
            ASSERT_LE(first, firstCovered) << n;
            ASSERT_GE(end, endCovered) << n;
            ASSERT_GE(first, 0);
            ASSERT_LE(end, height);
        }
    }
    EXPECT_GT(covering, 5000) << "too few triangles cover a pixel: the test tests little";
    EXPECT_LT(kept, 2 * 40000) << "nothing dropped at all";
}

} // namespace
