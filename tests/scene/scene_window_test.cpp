// The scene example's window, whole, on the in-memory device: the frame shown
// when Escape arrives must be the committed reference picture, pixel for pixel.
// When it is not, the frame shown is written beside the test as
// scene_window_actual.tga.
#include "drawing/buffer.h"
#include "examples/scene/scene_window.h"
#include "image_files/tga_writer.h"
#include "input/virtual_keys.h"
#include "platform/memory/display_memory.h"
#include "support/fake_clocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace memory = pelk::memory_display;

constexpr int ESCAPE_FRAME = 29;

// The renderer's pixels do not depend on its threads: every count shows the reference.
TEST(SceneWindow, DrawsTheReferenceFrameAndEndsOnEscape)
{
    PELKBuffer expected;
    expected.LoadTGA(PELK_SCENE_REFERENCE);
    ASSERT_EQ(expected.width, 640) << PELK_SCENE_REFERENCE;
    const std::filesystem::path actualFile = std::filesystem::current_path() / "scene_window_actual.tga";

    for (int threads : {1, 2, 3, 8, 16}) {
        memory::Reset();
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(PELK_ASSETS_DIR);
        FakeFrameClock clock(0, 11);
        FakeFrameSleep sleep;
        memory::OnShowFrame([](int call) {
            if (call == ESCAPE_FRAME) {
                memory::PostKey(PELKKey::ESCAPE, true);
            }
        });
        SceneWindowOptions options;
        options.threads = threads;
        const SceneWindowTimes times = RunSceneWindow(options);
        std::filesystem::current_path(previous);

        EXPECT_EQ(times.frames, ESCAPE_FRAME + 1) << threads << " threads";
        EXPECT_EQ(memory::FramesShown(), ESCAPE_FRAME + 1);
        EXPECT_FALSE(memory::IsOpen());
        const auto& shown = memory::LastFrame();
        ASSERT_EQ(shown.size(), 640u * 480u);
        const bool same = std::equal(shown.begin(), shown.end(), expected.pixels);
        if (!same) {
            SaveTGA(640, 480, shown.data(), actualFile.string().c_str());
        }
        EXPECT_TRUE(same) << threads << " threads: the frame shown differs from " << PELK_SCENE_REFERENCE
                          << "; it is in " << actualFile;
        memory::Reset();
    }
}

// Runs the window for options.frames frames in the assets' folder, on fake clocks.
SceneWindowTimes RunFrames(const SceneWindowOptions& options)
{
    memory::Reset();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(PELK_ASSETS_DIR);
    FakeFrameClock clock(0, 11);
    FakeFrameSleep sleep;
    const SceneWindowTimes times = RunSceneWindow(options);
    std::filesystem::current_path(previous);
    return times;
}

TEST(SceneWindow, OpensAtTheSizeAsked)
{
    SceneWindowOptions options;
    options.frames = 2;
    options.width = 200;
    options.height = 90;
    options.threads = 3;
    const SceneWindowTimes times = RunFrames(options);
    EXPECT_EQ(times.frames, 2);
    EXPECT_EQ(memory::FramesShown(), 2);
    EXPECT_EQ(memory::Width(), 200);
    EXPECT_EQ(memory::Height(), 90);
    memory::Reset();
}

// The frame a look shows after a few frames, at that many threads.
std::vector<std::uint32_t> LookFrame(SceneLook look, int threads)
{
    SceneWindowOptions options;
    options.frames = 3;
    options.width = 160;
    options.height = 120;
    options.threads = threads;
    options.look = look;
    RunFrames(options);
    std::vector<std::uint32_t> shown = memory::LastFrame();
    memory::Reset();
    return shown;
}

// Each look adds to the picture, the same at any thread count.
TEST(SceneWindow, EveryLookDrawsItsOwnFrameWhateverTheThreads)
{
    const SceneLook looks[] = {SceneLook::Plain, SceneLook::FloorNearest, SceneLook::FloorTrilinear, SceneLook::Glass,
                               SceneLook::Fog};
    std::vector<std::vector<std::uint32_t>> frames;
    for (SceneLook look : looks) {
        frames.push_back(LookFrame(look, 1));
        ASSERT_EQ(frames.back().size(), 160u * 120u);
        EXPECT_EQ(LookFrame(look, 8), frames.back()) << "look " << int(look);
        for (std::size_t other = 0; other + 1 < frames.size(); ++other) {
            EXPECT_NE(frames[other], frames.back()) << "looks " << other << " and " << int(look);
        }
    }
}

} // namespace
