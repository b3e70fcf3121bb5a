// The whole demo on the in-memory device, with a fast fake frame clock.
#include "app/base.h"
#include "display/screen.h"
#include "input/input_layer.h"
#include "input/keyboard.h"
#include "input/virtual_keys.h"
#include "platform/memory/display_memory.h"
#include "support/fake_clocks.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace memory = pelk::memory_display;

struct Position {
    int x;
    int y;
};

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        memory::Reset();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(PELK_ASSETS_DIR);
        sprite.LoadTGA("ico.tga");
        sprite.SetColorKey(0xFF00FF);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        memory::Reset();
    }

    // Runs the demo's entry steps; at every ShowFrame call it records the
    // sprite position of the frame being shown and checks the frame shown
    // before it, and posts Escape during frame `escapeFrame`.
    int RunUntilEscapeAt(int escapeFrame)
    {
        memory::OnShowFrame([this, escapeFrame](int call) {
            if (call > 0) {
                CheckShownFrame(positions.back());
            }
            positions.push_back(CurrentPosition());
            if (call == escapeFrame) {
                memory::PostKey(PELKKey::ESCAPE, true);
            }
        });
        const int status = RunDemo();
        CheckShownFrame(positions.back());
        return status;
    }

    static Position CurrentPosition()
    {
        // The application is not reachable from outside; its receiver entry is.
        auto* application = static_cast<PELKBase*>(FirstKeyboardReceiver());
        const int y = 250 - static_cast<int>(std::fabs(std::sin(static_cast<double>(application->phase))) * 90);
        return {application->x, y};
    }

    static iKeyboardReceiver* FirstKeyboardReceiver();

    void CheckShownFrame(Position at)
    {
        PELKBuffer expected(400, 300);
        expected.Clear(0xFFFFFF);
        sprite.Blit(&expected, at.x, at.y);
        const auto& shown = memory::LastFrame();
        ASSERT_EQ(shown.size(), 400u * 300u);
        ASSERT_TRUE(std::equal(shown.begin(), shown.end(), expected.pixels))
            << "frame with the sprite at " << at.x << ", " << at.y;
    }

    FakeFrameClock clock{0, 11};
    std::filesystem::path previous;
    PELKBuffer sprite;
    std::vector<Position> positions;
};

iKeyboardReceiver* DemoTest::FirstKeyboardReceiver()
{
    return static_cast<iKeyboardReceiver*>(PELKInput::instance->keyboard->receivers->receiver);
}

TEST_F(DemoTest, SpriteFollowsTheBounceAndTurnsAtBothEdges)
{
    ASSERT_GT(sprite.width, 0) << "assets/ico.tga missing";
    const int frames = 149 + 174 + 3; // to 348, back to 0, and on
    EXPECT_EQ(RunUntilEscapeAt(frames - 1), 0);
    ASSERT_EQ(static_cast<int>(positions.size()), frames);
    EXPECT_EQ(positions[0].x, 52);
    EXPECT_EQ(positions[0].y, 242);
    for (int i = 1; i < frames; ++i) {
        const int expectedX = i < 149 ? 52 + 2 * i : i < 323 ? 348 - 2 * (i - 148) : 2 * (i - 322);
        ASSERT_EQ(positions[i].x, expectedX) << "frame " << i;
        ASSERT_GE(positions[i].y, 160);
        ASSERT_LE(positions[i].y, 250);
    }
    EXPECT_EQ(positions[148].x, 348);
    EXPECT_EQ(positions[149].x, 346);
    EXPECT_EQ(positions[322].x, 0);
    EXPECT_EQ(positions[323].x, 2);
}

TEST_F(DemoTest, EscapeEndsTheLoopAfterTheFrameItArrivedInAndShutsDown)
{
    EXPECT_EQ(RunUntilEscapeAt(5), 0);
    EXPECT_EQ(memory::FramesShown(), 6);
    EXPECT_EQ(PELKScreen::instance, nullptr);
    EXPECT_FALSE(memory::IsOpen());
    ASSERT_NE(PELKInput::instance, nullptr);
    EXPECT_EQ(PELKInput::instance->keyboard->receivers, nullptr) << "MiApp still registered";
}

TEST_F(DemoTest, OtherKeysAndTheReleaseOfEscapeChangeNothing)
{
    memory::OnShowFrame([](int call) {
        if (call == 1) {
            memory::PostKey('A', true);
            memory::PostKey('A', false);
            memory::PostKey(PELKKey::ESCAPE, false);
            memory::PostKey(PELKKey::ENTER, true);
        }
        if (call == 4) {
            memory::PostKey(PELKKey::ESCAPE, true);
        }
    });
    EXPECT_EQ(RunDemo(), 0);
    EXPECT_EQ(memory::FramesShown(), 5);
}

// Where the data folder has a sprite but the working directory none.
TEST_F(DemoTest, WithoutTheSpriteInTheWorkingFolderTheFramesAreAllWhite)
{
    const ScratchDir empty("demo-no-sprite");
    ASSERT_EQ(setenv("PELK_DATA_DIR", PELK_ASSETS_DIR, 1), 0);
    bool allWhite = true;
    memory::OnShowFrame([&allWhite](int call) {
        if (call > 0) {
            const auto& shown = memory::LastFrame();
            allWhite =
                allWhite && std::all_of(shown.begin(), shown.end(), [](std::uint32_t p) { return p == 0xFFFFFF; });
        }
        if (call == 3) {
            memory::PostKey(PELKKey::ESCAPE, true);
        }
    });
    const int status = RunDemo();
    unsetenv("PELK_DATA_DIR");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(memory::FramesShown(), 4);
    EXPECT_TRUE(allWhite);
    EXPECT_EQ(memory::LastFrame(), std::vector<std::uint32_t>(400 * 300, 0xFFFFFF));
}

// Runs the demo beside ico.tga holding file; the demo should not return.
void RunDemoWithSprite(const std::vector<unsigned char>& file)
{
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pelk-demo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    std::FILE* out = std::fopen("ico.tga", "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    // A demo that goes on gets Escape, so the test fails rather than waits.
    memory::OnShowFrame([](int call) {
        if (call == 2) {
            memory::PostKey(PELKKey::ESCAPE, true);
        }
    });
    RunDemo();
    std::exit(3);
}

// The loader no longer ends the process; the demo does, on what it reports,
// for a colour-mapped file of any claimed size.
TEST_F(DemoTest, AColorMappedSpriteEndsTheDemoWithStatusOne)
{
    const struct {
        const char* name;
        std::vector<unsigned char> file;
    } cases[] = {
        // 1 x 1, colour map type 1, image type 1, 8-bit indexes into a 24-bit map of one entry.
        {"one pixel", {0, 1, 1, 0, 0, 1, 0, 24, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0, 1, 2, 3, 0}},
        // 1000 x 1000 claimed by a file of 22 bytes.
        {"more than the file holds", {0, 1, 1, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0xE8, 3, 0xE8, 3, 8, 0, 1, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(RunDemoWithSprite(c.file), ::testing::ExitedWithCode(1), "");
    }
}

TEST_F(DemoTest, ProcessExitsWithZeroAfterEscape)
{
    EXPECT_EXIT(
        {
            memory::OnShowFrame([](int call) {
                if (call == 2) {
                    memory::PostKey(PELKKey::ESCAPE, true);
                }
            });
            std::exit(RunDemo());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DemoTest, CloseRequestEndsTheProcessWithZeroWithoutShutdown)
{
    EXPECT_EXIT(
        {
            memory::OnShowFrame([](int call) {
                if (call == 3) {
                    // Runs at exit before the screen's own clean-up: a screen
                    // still open means the application's Shutdown did not run.
                    std::atexit([] {
                        std::fprintf(stderr, PELKScreen::instance && !memory::IsOpen() ? "screen open, device closed\n"
                                                                                       : "unexpected\n");
                    });
                    memory::PostClose();
                }
            });
            RunDemo();
            std::fprintf(stderr, "returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "screen open, device closed");
}

} // namespace
