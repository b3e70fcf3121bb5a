// The renderer's coverage at the sides of small targets: the pixels
// FillTriangle covers, and nothing read or written outside the target (the
// sanitizers watch the depth buffer, allocated to the target's size).
#include "render_scene.h"
#include "support/centre_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace render_test;

constexpr std::uint32_t WHITE = 0x00FFFFFF;

std::vector<bool> Covered(const std::uint32_t* pixels, int W, int H)
{
    std::vector<bool> mask(std::size_t(W) * H);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = pixels[i] != BACKGROUND;
    }
    return mask;
}

std::vector<bool> Filled(const TriangleRule& t, int W, int H)
{
    PELKBuffer buffer(W, H);
    buffer.Clear(BACKGROUND);
    buffer.FillTriangle(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], WHITE);
    return Covered(buffer.pixels, W, H);
}

// Beyond 4 times the half-size from the target's centre the renderer clips
// the triangle itself, which may move covered pixels on its new edges; a
// triangle wholly outside the target covers nothing either way.
bool CoverageComparable(const TriangleRule& t, int W, int H)
{
    const auto [left, right] = std::minmax({t.x[0], t.x[1], t.x[2]});
    const auto [top, bottom] = std::minmax({t.y[0], t.y[1], t.y[2]});
    const bool outside = right <= 0 || bottom <= 0 || left >= float(W) || top >= float(H);
    const bool unclipped =
        left >= -1.5f * float(W) && right <= 2.5f * float(W) && top >= -1.5f * float(H) && bottom <= 2.5f * float(H);
    return outside || unclipped;
}

TEST(RendererBounds, CentreTrianglesInEverySmallTargetCoverWhatFillTriangleCovers)
{
    for (int H = 1; H <= 9; ++H) {
        for (int W = 1; W <= 9; ++W) {
            Scene s;
            s.scene.SetColor(PELKColor(0, 1, 1, 1));
            s.renderer.SetCulling(0);
            PELKItem item;
            SetMesh(item, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {{0, 1, 2}});
            item.SetColor(1.0f, 1.0f, 1.0f);
            s.scene.AddObject(&item, "tri");
            std::vector<std::uint32_t> pixels(std::size_t(W) * H);
            for (const TriangleRule& t : CentreTriangles(W, H)) {
                // Screen (x, y) of a point at depth 1 is (W/2 (1 + x), H/2 (1 - y)).
                for (int i = 0; i < 3; ++i) {
                    item.vertices[i].Set(2.0f * t.x[i] / float(W) - 1.0f, 1.0f - 2.0f * t.y[i] / float(H), -1.0f, 1.0f);
                }
                std::fill(pixels.begin(), pixels.end(), BACKGROUND);
                ASSERT_EQ(s.renderer.RenderTo(s.scene, "camara", pixels.data(), W, H), 1);
                if (CoverageComparable(t, W, H)) {
                    ASSERT_EQ(Covered(pixels.data(), W, H), Filled(t, W, H))
                        << W << "x" << H << ": (" << t.x[0] << ", " << t.y[0] << ") (" << t.x[1] << ", " << t.y[1]
                        << ") (" << t.x[2] << ", " << t.y[2] << ")";
                }
            }
        }
    }
}

} // namespace
