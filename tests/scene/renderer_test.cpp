// PELKRenderer: where things land, what hides what, what is clipped and culled.
#include "render_scene.h"

#include "display/screen.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace render_test;

constexpr std::uint32_t WHITE = 0x00FFFFFF;

// Lit by ambient light alone, at full strength: untextured pixels are the
// item's colour times 255, truncated.
void LightFully(Scene& s)
{
    s.scene.SetColor(PELKColor(0, 1, 1, 1));
}

TEST(Renderer, CoversWhatFillTriangleCoversForTheProjectedCorners)
{
    Scene s;
    LightFully(s);
    PELKItem item;
    // Corners at depth 2: screen x = 32 + 16 x, y = 32 - 16 y, exact in floats.
    SetMesh(item, {{-1.25f, -1.0f, -2}, {1.5f, -0.625f, -2}, {0.1875f, 1.0625f, -2}}, {{0, 1, 2}});
    item.SetColor(1.0f, 1.0f, 1.0f);
    s.scene.AddObject(&item, "tri");
    ASSERT_EQ(s.Render(), 1);

    PELKBuffer expected(SIDE, SIDE);
    expected.Clear(BACKGROUND);
    expected.FillTriangle(32 - 16 * 1.25f, 32 + 16.0f, 32 + 16 * 1.5f, 32 + 16 * 0.625f, 32 + 16 * 0.1875f,
                          32 - 16 * 1.0625f, WHITE);
    for (int i = 0; i < SIDE * SIDE; ++i) {
        ASSERT_EQ(s.frame.pixels[i] != BACKGROUND, expected.pixels[i] != BACKGROUND)
            << "pixel " << i % SIDE << ", " << i / SIDE;
    }
    EXPECT_EQ(s.frame.GetPixel(32, 32), WHITE);
}

TEST(Renderer, AMeshOfManyTrianglesLeavesNoCrack)
{
    // 16 x 16 squares of two triangles each, whose corners land on whole
    // pixels, and the same square as two triangles: the same pixels.
    Scene grid, whole;
    LightFully(grid);
    LightFully(whole);
    PELKItem fine, coarse;
    SetGrid(fine, 0.125f, -0.0625f, -1, 0.75f, 16);
    SetSquare(coarse, 0.125f, -0.0625f, -1, 0.75f);
    fine.SetColor(1, 1, 1);
    coarse.SetColor(1, 1, 1);
    grid.scene.AddObject(&fine, "fine");
    whole.scene.AddObject(&coarse, "coarse");
    grid.Render();
    whole.Render();
    EXPECT_EQ(whole.Drawn(), 48 * 48);
    for (int i = 0; i < SIDE * SIDE; ++i) {
        ASSERT_EQ(grid.frame.pixels[i] != BACKGROUND, whole.frame.pixels[i] != BACKGROUND)
            << "pixel " << i % SIDE << ", " << i / SIDE;
    }
}

TEST(Renderer, ModelMatricesAndTheCameraPlaceTheSameSquareAlike)
{
    // A square at the origin moved to (3, 1, -6), seen from (3, 1, 0), looks
    // like a square at (0, 0, -6) seen from the origin.
    Scene near, moved;
    LightFully(near);
    LightFully(moved);
    PELKItem a, b;
    SetSquare(a, 0, 0, -6, 1);
    SetSquare(b, 0, 0, 0, 1);
    b.SetTranslation(3, 1, -6);
    a.SetColor(1, 1, 1);
    b.SetColor(1, 1, 1);
    near.scene.AddObject(&a, "a");
    moved.scene.AddObject(&b, "b");
    moved.camera.SetPosition(3, 1, 0);
    moved.camera.SetTarget(3, 1, -1);
    moved.camera.UpdateView();
    near.Render();
    moved.Render();
    EXPECT_EQ(near.Drawn(), 10 * 10) << "a 10.67-pixel square";
    EXPECT_TRUE(std::equal(near.frame.pixels, near.frame.pixels + SIDE * SIDE, moved.frame.pixels));
}

TEST(Renderer, BackFacesAreCulledWhileCullingIsOn)
{
    Scene s;
    LightFully(s);
    PELKItem item;
    SetSquare(item, 0, 0, -2, 1);
    item.SetColor(1, 1, 1);
    item.SetRotation(0, 3.14159265f, 0); // turned away, about y
    item.SetTranslation(0, 0, -4);
    s.scene.AddObject(&item, "square");
    s.Render();
    EXPECT_EQ(s.Drawn(), 0);
    s.renderer.SetCulling(0);
    s.Render();
    EXPECT_GT(s.Drawn(), 0);
}

TEST(Renderer, TheNearerSurfaceWinsWhateverTheOrder)
{
    for (bool nearFirst : {true, false}) {
        Scene s;
        LightFully(s);
        PELKItem nearSquare, farSquare;
        SetSquare(nearSquare, -0.5f, 0, -3, 1);
        SetSquare(farSquare, 0.5f, 0, -4, 1);
        nearSquare.SetColor(1, 0, 0);
        farSquare.SetColor(0, 0, 1);
        s.scene.AddObject(nearFirst ? &nearSquare : &farSquare, "first");
        s.scene.AddObject(nearFirst ? &farSquare : &nearSquare, "second");
        s.Render();
        EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00FF0000u) << "overlap, near first: " << nearFirst;
        EXPECT_EQ(s.frame.GetPixel(40, 32), 0x000000FFu) << "far square alone";
        EXPECT_FLOAT_EQ(s.renderer.GetDepth()[32 * SIDE + 32], 1.0f / 3.0f);
    }
}

class NearPlaneTest : public ::testing::TestWithParam<float> {};

// Planes at or behind the eye, or NaN, count as the least plane the renderer allows.
INSTANTIATE_TEST_SUITE_P(Renderer, NearPlaneTest,
                         ::testing::Values(0.1f, 1e-7f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()));

TEST_P(NearPlaneTest, NothingBehindTheNearPlaneReachesTheScreen)
{
    // A floor one unit below the eye from far in front to far behind it: only
    // the part in front shows, below the horizon.
    Scene s;
    s.renderer.SetNearPlane(GetParam());
    LightFully(s);
    PELKItem floor;
    SetMesh(floor, {{-50, -1, -50, 0, 1, 0}, {0, -1, 50, 0, 1, 0}, {50, -1, -50, 0, 1, 0}}, {{0, 1, 2}});
    floor.SetColor(0, 1, 0);
    PELKItem behind, throughTheEye;
    SetSquare(behind, 0, 0, -2, 5);
    behind.SetRotation(0, 3.14159265f, 0); // turned round to behind the camera, facing it
    // From behind the eye to the right of the view: the part in front shows.
    SetMesh(throughTheEye, {{0, 0, 1}, {1, -1, -2}, {1, 1, -2}}, {{0, 1, 2}});
    behind.SetColor(1, 0, 0);
    throughTheEye.SetColor(0, 0, 1);
    s.scene.AddObject(&floor, "floor");
    s.scene.AddObject(&behind, "behind");
    s.scene.AddObject(&throughTheEye, "eye");
    s.renderer.SetCulling(0);
    ASSERT_EQ(s.Render(), 1);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const std::uint32_t p = s.frame.GetPixel(x, y);
            // Full light, interpolated: 254 or 255.
            const bool floorPixel = (p & 0xFF00FFu) == 0 && (p >> 8 & 0xFF) >= 0xFE;
            const bool eyePixel = (p & 0xFFFF00u) == 0 && (p & 0xFF) >= 0xFE;
            ASSERT_TRUE(p == BACKGROUND || floorPixel || eyePixel) << x << ", " << y << ": " << std::hex << p;
            if (y < 32) {
                ASSERT_FALSE(floorPixel) << "floor above the horizon at " << x << ", " << y;
            }
            if (y >= 33 && x < 30) {
                ASSERT_TRUE(floorPixel) << "floor missing at " << x << ", " << y;
            }
        }
    }
    EXPECT_GE(s.frame.GetPixel(50, 32), 0x000000FEu) << "the triangle from behind the eye shows where it is in front";
    EXPECT_LE(s.frame.GetPixel(50, 32), 0x000000FFu);
}

TEST(Renderer, TrianglesReachingFarBeyondTheViewAreClippedToIt)
{
    Scene s;
    LightFully(s);
    PELKItem huge;
    SetMesh(huge, {{-1e7f, -1e7f, -2}, {1e7f, -1e7f, -2}, {0, 1e7f, -2}}, {{0, 1, 2}});
    huge.SetColor(1, 1, 1);
    s.scene.AddObject(&huge, "huge");
    s.Render();
    EXPECT_EQ(s.Drawn(), SIDE * SIDE);
}

TEST(Renderer, RefusesWhatItCannotDrawAndLeavesThePixels)
{
    Scene s;
    PELKItem item;
    SetSquare(item, 0, 0, -2, 1);
    // Faces naming vertices that do not exist are skipped.
    item.faces[1].vertexIndex[2] = 4;
    item.faces[0].vertexIndex[0] = -1;
    s.scene.AddObject(&item, "square");
    PELKObject3D plain;
    s.scene.AddObject(&plain, "plain");
    LightFully(s);
    item.SetColor(1, 1, 1);
    EXPECT_EQ(s.Render(), 1);
    EXPECT_EQ(s.Drawn(), 0);

    EXPECT_EQ(s.renderer.Render(s.scene, "nadie", &s.frame), 0);
    EXPECT_EQ(s.renderer.Render(s.scene, nullptr, &s.frame), 0);
    EXPECT_EQ(s.renderer.Render(s.scene, "camara", nullptr), 0);
    PELKBuffer empty;
    EXPECT_EQ(s.renderer.Render(s.scene, "camara", &empty), 0);
    EXPECT_EQ(s.renderer.RenderTo(s.scene, "camara", s.frame.pixels, PELKRenderer::MAX_SIDE + 1, 1), 0);
    PELKCamera unbuilt; // UpdateView never ran: its view is all zeros
    unbuilt.SetViewParameters(SIDE, SIDE, 1.0f, 0, 0);
    s.scene.AddCamera(&unbuilt, "sin_vista");
    EXPECT_EQ(s.renderer.Render(s.scene, "sin_vista", &s.frame), 0);
    for (float extent :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        s.camera.SetViewParameters(SIDE, SIDE, extent, 0, 0);
        EXPECT_EQ(s.Render(), 0) << extent;
    }
    EXPECT_EQ(s.Drawn(), 0);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PELK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PELK_SANITIZED 1
#endif
#endif

#ifndef PELK_SANITIZED
// 2^21 x 2^13 pixels take 64 GiB of depth values: in a process limited to
// 4 GiB of address space the allocation fails. Exits with 0 when Render says so.
[[noreturn]] void RenderAHugeTargetInLittleMemory()
{
    const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &limit);
    Scene s;
    const int result = s.renderer.RenderTo(s.scene, "camara", s.frame.pixels, 1 << 21, 1 << 13);
    std::exit(result == 0 && s.renderer.GetDepth() == nullptr ? 0 : 1);
}
#endif

TEST(Renderer, ATargetWhoseDepthBufferCannotBeHadIsRefused)
{
#ifdef PELK_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RenderAHugeTargetInLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(Renderer, WildGeometryStaysInsideTheTarget)
{
    // Corners anywhere, huge, infinite or not numbers, from any side of the
    // camera; run under the sanitizers this checks every bound of the
    // clipping, the coverage and the pixel loops.
    const float specials[] = {1e-30f,
                              1e30f,
                              -1e30f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(77);
    std::uniform_real_distribution<float> near(-6.0f, 6.0f);
    std::uniform_int_distribution<int> pick(0, 15);
    const auto coordinate = [&]() {
        const int p = pick(random);
        return p < 6 ? specials[p] : p < 14 ? near(random) : near(random) * 1e4f;
    };
    PELKBuffer image(3, 2);
    for (int n = 0; n < 200; ++n) {
        Scene s;
        LightFully(s);
        PELKItem item;
        std::vector<Corner> corners;
        for (int i = 0; i < 12; ++i) {
            corners.push_back({coordinate(), coordinate(), coordinate(), coordinate(), coordinate(), coordinate(),
                               coordinate(), coordinate()});
        }
        SetMesh(item, corners, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {0, 5, 10}, {2, 7, 9}});
        item.SetColor(coordinate(), coordinate(), coordinate());
        item.SetTexture(image);
        item.textured = n % 2;
        s.scene.AddObject(&item, "wild");
        PELKLight light;
        light.SetSpot(coordinate(), coordinate(), coordinate(), coordinate(), coordinate(), coordinate(), n % 5,
                      PELKColor(0, coordinate(), coordinate(), coordinate()));
        s.scene.AddLight(&light, "wild");
        s.renderer.SetCulling(n % 3 == 0);
        s.renderer.SetShading(n % 4 == 0 ? SHADING_FLAT : SHADING_SMOOTH);
        ASSERT_EQ(s.Render(), 1);
    }
}

TEST(Renderer, RendersIntoTheScreensFrame)
{
    Scene s;
    LightFully(s);
    PELKItem item;
    SetSquare(item, 0, 0, -2, 1);
    item.SetColor(1, 1, 1);
    s.scene.AddObject(&item, "square");
    ASSERT_EQ(PELKScreen::Open("escena", SIDE, SIDE, 32, 0), 1);
    PELKScreen::Clear(BACKGROUND);
    EXPECT_EQ(s.renderer.RenderToScreen(s.scene, "camara"), 1);
    s.Render();
    EXPECT_TRUE(std::equal(s.frame.pixels, s.frame.pixels + SIDE * SIDE, PELKScreen::CurrentFrame()));
    PELKScreen::Close();
}

} // namespace
