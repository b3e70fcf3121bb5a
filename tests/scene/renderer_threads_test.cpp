// PELKRenderer on several threads: the pixels and the depth buffer of one
// thread, bit for bit, and the first triangle drawn winning a tie whoever
// set it up.
#include "render_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace render_test;

constexpr int THREAD_COUNTS[] = {1, 2, 3, 8, 16};

struct Size {
    int width;
    int height;
};

// A scene seen through a camera at the origin looking down -z, whatever the target's shape.
struct ThreadScene {
    ThreadScene(Size size)
    {
        camera.SetViewParameters(size.width, size.height, 1.0f, 0.0f, 0.0f);
        camera.SetTarget(0, 0, -1);
        camera.UpdateView();
        scene.AddCamera(&camera, "camara");
    }

    PELKCamera camera;
    PELKRaster scene;
    PELKItem items[3];
    PELKLight sun;
    PELKLight lamp;
    PELKBuffer image{5, 3};
};

void Lights(ThreadScene& s)
{
    s.sun.SetDirectional(-0.3f, -0.5f, -0.8f, PELKColor(0, 1, 0.9f, 0.8f));
    s.lamp.SetSpot(2, 2, 0, 0, 0, -2.5f, 6, PELKColor(0, 0.5f, 0.7f, 1));
    s.scene.AddLight(&s.sun, "sol");
    s.scene.AddLight(&s.lamp, "foco");
    s.scene.SetColor(PELKColor(0, 0.1f, 0.1f, 0.1f));
}

void Sphere(ThreadScene& s)
{
    PELKItem& sphere = s.items[0];
    sphere.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
    sphere.LoadTexture(PELK_ASSETS_DIR "/sphere.tga");
    ASSERT_GT(sphere.faceCount, 0);
    sphere.SetTranslation(0.2f, -0.1f, -2.5f);
    sphere.SetRotation(0.4f, 1.1f, 0.0f);
    s.scene.AddObject(&sphere, "esfera");
    // A flat, untextured copy behind and beside it, reaching into its outline.
    PELKItem& beside = s.items[1];
    beside.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
    beside.SetColor(0.9f, 0.6f, 0.3f);
    beside.SetTranslation(-0.9f, 0.4f, -3.5f);
    s.scene.AddObject(&beside, "otra");
    Lights(s);
}

// Random triangles, some reaching behind the eye or far beyond the view, some
// repeated with another colour at exactly the same place: depth ties.
void Soup(ThreadScene& s, unsigned seed, int faces, bool textured)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-3.0f, 3.0f), depth(-8.0f, 0.5f), unit(0.0f, 1.0f);
    std::vector<Corner> corners;
    std::vector<std::array<int, 3>> triangles;
    for (int f = 0; f < faces; ++f) {
        const bool repeat = f > 0 && f % 5 == 0;
        for (int k = 0; k < 3; ++k) {
            const Corner c = repeat ? corners[corners.size() - 3]
                                    : Corner{spread(random),      spread(random), depth(random), unit(random) - 0.5f,
                                             unit(random) - 0.5f, 1.0f,           unit(random),  unit(random)};
            corners.push_back(c);
        }
        const int first = static_cast<int>(corners.size()) - 3;
        triangles.push_back({first, first + 1, first + 2});
    }
    PELKItem& item = s.items[2];
    SetMesh(item, corners, triangles);
    for (int f = 0; f < faces; ++f) {
        // Repeats differ from their original in colour only through the face normal (flat light).
        item.faces[f].normal = PELKVector3D(unit(random) - 0.5f, unit(random) - 0.5f, 1, 1);
    }
    item.SetColor(0.8f, 0.7f, 0.9f);
    for (int y = 0; y < s.image.height; ++y) {
        for (int x = 0; x < s.image.width; ++x) {
            s.image.PutPixel(x, y, std::uint32_t(0x312111 * (x + 1) + 0x0A0B0C * y) & 0xFFFFFF);
        }
    }
    item.SetTexture(s.image);
    item.textured = textured;
    s.scene.AddObject(&item, "sopa");
    Lights(s);
}

struct ThreadCase {
    const char* name;
    Size size;
    std::function<void(ThreadScene&)> build;
    int shading;
    int culling;
};

const ThreadCase THREAD_CASES[] = {
    {"sphere", {320, 240}, Sphere, SHADING_SMOOTH, 1},
    {"sphere_flat_tall", {45, 333}, Sphere, SHADING_FLAT, 1},
    {"soup_textured", {200, 150}, [](ThreadScene& s) { Soup(s, 1, 5000, true); }, SHADING_SMOOTH, 0},
    {"soup_flat_culled", {161, 97}, [](ThreadScene& s) { Soup(s, 2, 3000, false); }, SHADING_FLAT, 1},
    {"soup_one_row", {300, 1}, [](ThreadScene& s) { Soup(s, 3, 2500, true); }, SHADING_FLAT, 0},
    {"soup_one_pixel", {1, 1}, [](ThreadScene& s) { Soup(s, 4, 500, false); }, SHADING_SMOOTH, 0},
};

class ThreadCaseTest : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(ThreadCaseTest, EveryThreadCountDrawsThePixelsAndDepthOfOne)
{
    const ThreadCase& c = GetParam();
    ThreadScene s(c.size);
    c.build(s);
    PELKRenderer renderer;
    renderer.SetShading(c.shading);
    renderer.SetCulling(c.culling);
    const std::size_t pixels = std::size_t(c.size.width) * std::size_t(c.size.height);
    std::vector<std::uint32_t> firstPixels;
    std::vector<float> firstDepth;
    // One renderer throughout: its pool grows and shrinks between frames.
    for (int threads : THREAD_COUNTS) {
        renderer.SetThreads(threads);
        ASSERT_EQ(renderer.Threads(), threads);
        PELKBuffer frame(c.size.width, c.size.height);
        frame.Clear(BACKGROUND);
        ASSERT_EQ(renderer.Render(s.scene, "camara", &frame), 1);
        const float* depth = renderer.GetDepth();
        ASSERT_NE(depth, nullptr);
        if (firstPixels.empty()) {
            firstPixels.assign(frame.pixels, frame.pixels + pixels);
            firstDepth.assign(depth, depth + pixels);
            int drawn = 0;
            for (std::uint32_t p : firstPixels) {
                drawn += p != BACKGROUND;
            }
            EXPECT_GT(drawn, 0) << "nothing drawn: the case tests nothing";
            continue;
        }
        EXPECT_EQ(std::memcmp(firstPixels.data(), frame.pixels, pixels * sizeof(std::uint32_t)), 0)
            << threads << " threads";
        EXPECT_EQ(std::memcmp(firstDepth.data(), depth, pixels * sizeof(float)), 0) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, ThreadCaseTest, ::testing::ValuesIn(THREAD_CASES),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

TEST(RendererThreads, TheFirstDrawnWinsATieWhoeverSetsItUp)
{
    // The same plane twice: a grid of many faces (set up in several runs)
    // drawn first, then one square. The grid wins every tie; the square shows
    // only where the grid leaves a gap, and it leaves none.
    for (int threads : THREAD_COUNTS) {
        Scene s;
        s.scene.SetColor(PELKColor(0, 1, 1, 1));
        PELKItem grid, square;
        SetGrid(grid, 0, 0, -2, 1, 64); // 8192 faces
        SetSquare(square, 0, 0, -2, 1);
        grid.SetColor(1, 0, 0);
        square.SetColor(0, 0, 1);
        s.scene.AddObject(&square, "cuadrado");
        s.scene.AddObject(&grid, "rejilla"); // drawn first: the newest
        s.renderer.SetThreads(threads);
        ASSERT_EQ(s.Render(), 1);
        int red = 0;
        for (int i = 0; i < SIDE * SIDE; ++i) {
            ASSERT_TRUE(s.frame.pixels[i] == BACKGROUND || s.frame.pixels[i] == 0x00FF0000u)
                << threads << " threads, pixel " << i % SIDE << ", " << i / SIDE;
            red += s.frame.pixels[i] == 0x00FF0000u;
        }
        EXPECT_EQ(red, 32 * 32) << threads << " threads";
    }
}

TEST(RendererThreads, ClearingInBandsIsClearingFirst)
{
    ThreadScene s({123, 77});
    Sphere(s);
    PELKRenderer renderer;
    PELKBuffer expected(123, 77);
    expected.Clear(BACKGROUND);
    ASSERT_EQ(renderer.Render(s.scene, "camara", &expected), 1);
    renderer.SetClear(1, BACKGROUND);
    for (int threads : THREAD_COUNTS) {
        renderer.SetThreads(threads);
        PELKBuffer frame(123, 77);
        frame.Clear(0x00ABCDEF);
        ASSERT_EQ(renderer.Render(s.scene, "camara", &frame), 1);
        EXPECT_TRUE(std::equal(frame.pixels, frame.pixels + 123 * 77, expected.pixels)) << threads << " threads";
    }
    // Refused frames clear nothing.
    PELKBuffer untouched(123, 77);
    untouched.Clear(0x00ABCDEF);
    EXPECT_EQ(renderer.Render(s.scene, "nadie", &untouched), 0);
    EXPECT_EQ(untouched.GetPixel(60, 40), 0x00ABCDEFu);
}

TEST(RendererThreads, ThreadCountsResolveAndStayInRange)
{
    PELKRenderer renderer;
    const int hardware = std::max(1, std::min(int(std::thread::hardware_concurrency()), PELKRenderer::MAX_THREADS));
    // clang-format off
    const struct { int set; int used; } cases[] = {
        {0, hardware}, {1, 1}, {5, 5}, {-3, hardware},
        {PELKRenderer::MAX_THREADS + 1, PELKRenderer::MAX_THREADS}, {1 << 30, PELKRenderer::MAX_THREADS},
    };
    // clang-format on
    EXPECT_EQ(renderer.Threads(), hardware) << "the default";
    for (const auto& c : cases) {
        renderer.SetThreads(c.set);
        EXPECT_EQ(renderer.Threads(), c.used) << c.set;
    }
}

} // namespace
