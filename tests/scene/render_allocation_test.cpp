// A frame allocates only while a scene's frames still grow, and a memory
// failure at any allocation a frame makes is a Render that returns 0 and
// draws nothing, on every thread count. Its own test program, as it replaces
// the program's allocation functions (allocation_counter.cpp).
#include "render_scene.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace render_test;

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120; // several bands of rows

// Two meshes under two lights: the textured sphere of the assets (many runs
// of faces) beside a flat copy, or, small enough to fail each of its first
// frame's allocations in turn, a grid of three runs beside a textured square.
struct LitScene {
    explicit LitScene(bool spheres)
    {
        camera.SetViewParameters(WIDTH, HEIGHT, 1.0f, 0.0f, 0.0f);
        camera.SetTarget(0, 0, -1);
        camera.UpdateView();
        scene.AddCamera(&camera, "camara");
        if (spheres) {
            first.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
            first.LoadTexture(PELK_ASSETS_DIR "/sphere.tga");
            second.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
        } else {
            for (int i = 0; i < 16; ++i) {
                image.pixels[i] = 0x00302010u * std::uint32_t(i + 1) & 0x00FFFFFFu;
            }
            SetGrid(first, 0, 0, 0, 1, 24);
            first.SetTexture(image);
            first.textured = 1;
            SetSquare(second, 0, 0, 0, 1);
        }
        first.SetTranslation(0.2f, -0.1f, -2.5f);
        first.SetRotation(0.4f, 1.1f, 0.0f);
        second.SetColor(0.9f, 0.6f, 0.3f);
        second.SetTranslation(-0.9f, 0.4f, -3.5f);
        scene.AddObject(&first, "primero");
        scene.AddObject(&second, "segundo");
        sun.SetDirectional(-0.3f, -0.5f, -0.8f, PELKColor(0, 1, 0.9f, 0.8f));
        lamp.SetSpot(2, 2, 0, 0, 0, -2.5f, 6, PELKColor(0, 0.5f, 0.7f, 1));
        scene.AddLight(&sun, "sol");
        scene.AddLight(&lamp, "foco");
        scene.SetColor(PELKColor(0, 0.1f, 0.1f, 0.1f));
    }

    PELKCamera camera;
    PELKRaster scene;
    PELKBuffer image{4, 4};
    PELKItem first;
    PELKItem second;
    PELKLight sun;
    PELKLight lamp;
};

std::vector<std::uint32_t> PixelsOf(const PELKBuffer& frame)
{
    return std::vector<std::uint32_t>(frame.pixels, frame.pixels + frame.width * frame.height);
}

// Every per-object setting and the fog, so that frames take the look's
// paths too: trilinear mip levels, repeat, a translucent object, flat shading.
void SetLooks(PELKRenderer& renderer, const LitScene& s)
{
    renderer.SetObjectTextureFilter(&s.first, FILTER_TRILINEAR);
    renderer.SetObjectTextureWrap(&s.first, WRAP_REPEAT);
    renderer.SetObjectOpacity(&s.second, 0.5f);
    renderer.SetObjectShading(&s.second, SHADING_FLAT);
    renderer.SetLinearFog(0x00405060u, 1.0f, 6.0f);
}

class RenderAllocationTest : public ::testing::TestWithParam<int> {};

TEST_P(RenderAllocationTest, FramesAfterTheFirstAllocateNothing)
{
    const LitScene s(true);
    ASSERT_GT(s.first.faceCount, 0);
    for (const bool looked : {false, true}) {
        for (const int clearing : {0, 1}) {
            PELKRenderer renderer;
            renderer.SetThreads(GetParam());
            renderer.SetClear(clearing, BACKGROUND);
            if (looked) {
                SetLooks(renderer, s);
            }
            PELKBuffer frame(WIDTH, HEIGHT);
            ASSERT_EQ(renderer.Render(s.scene, "camara", &frame), 1);
            const long before = AllocationCount();
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(renderer.Render(s.scene, "camara", &frame), 1);
            }
            EXPECT_EQ(AllocationCount() - before, 0) << "clearing " << clearing << (looked ? ", with looks" : "");
        }
    }
}

TEST_P(RenderAllocationTest, AFailedAllocationIsAFrameNotDrawn)
{
    const int threads = GetParam();
    const LitScene s(false);
    for (const bool looked : {false, true}) {
        SCOPED_TRACE(looked ? "with looks" : "without looks");
        PELKBuffer expected(WIDTH, HEIGHT);
        expected.Clear(BACKGROUND);
        long allocations = 0;
        {
            PELKRenderer renderer;
            renderer.SetThreads(threads);
            if (looked) {
                SetLooks(renderer, s);
            }
            const long before = AllocationCount();
            ASSERT_EQ(renderer.Render(s.scene, "camara", &expected), 1);
            allocations = AllocationCount() - before;
        }
        ASSERT_GT(allocations, 0);
        const std::vector<std::uint32_t> drawn = PixelsOf(expected);
        ASSERT_GT(std::count_if(drawn.begin(), drawn.end(), [](std::uint32_t p) { return p != BACKGROUND; }),
                  WIDTH * HEIGHT / 8);
        PELKBuffer untouched(WIDTH, HEIGHT);
        untouched.Clear(BACKGROUND);
        const std::vector<std::uint32_t> background = PixelsOf(untouched);
        for (long nth = 1; nth <= allocations; ++nth) {
            SCOPED_TRACE(testing::Message() << "allocation " << nth << " of " << allocations);
            PELKRenderer renderer;
            renderer.SetThreads(threads);
            if (looked) {
                SetLooks(renderer, s);
            }
            renderer.SetClear(1, BACKGROUND);
            PELKBuffer frame(WIDTH, HEIGHT);
            frame.Clear(BACKGROUND);
            int result = -1;
            FailAllocation(nth);
            EXPECT_NO_THROW(result = renderer.Render(s.scene, "camara", &frame));
            FailAllocation(0);
            if (result == 0) {
                EXPECT_EQ(PixelsOf(frame), background) << "a frame that failed drew or cleared something";
                EXPECT_EQ(renderer.GetDepth(), nullptr);
            } else {
                // A thread the pool could not start: the others draw the frame.
                ASSERT_EQ(result, 1);
                ASSERT_EQ(PixelsOf(frame), drawn);
            }
            frame.Clear(0);
            ASSERT_EQ(renderer.Render(s.scene, "camara", &frame), 1) << "the frame after";
            ASSERT_EQ(PixelsOf(frame), drawn) << "the frame after";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, RenderAllocationTest, ::testing::Values(1, 2, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "_threads";
                         });

} // namespace
