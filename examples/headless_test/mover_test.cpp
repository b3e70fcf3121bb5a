// The program as it runs, on the in-memory display: every frame it shows is
// compared pixel for pixel, and keys arrive while given frames are shown.
#include "mover.h"

#include <pelk/memory/display_memory.h>
#include <pelk/pelk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

namespace memory = pelk::memory_display;

std::vector<std::uint32_t> Expected(int left, std::uint32_t color)
{
    std::vector<std::uint32_t> frame(mover::WIDTH * mover::HEIGHT, mover::BACKGROUND);
    for (int y = mover::TOP; y < mover::TOP + mover::SIZE; ++y) {
        for (int x = left; x < left + mover::SIZE; ++x) {
            frame[y * mover::WIDTH + x] = color;
        }
    }
    return frame;
}

struct Shown {
    int left;
    std::uint32_t color;
};

// Runs the program, posting Space during frame `space` and Escape during
// frame `escape`, and checks every frame against the expected sequence.
void RunAndCheck(int space, int escape, const std::vector<Shown>& expected)
{
    memory::Reset();
    int checked = 0;
    memory::OnShowFrame([&](int call) {
        if (call > 0) {
            ASSERT_LT(checked, static_cast<int>(expected.size()));
            EXPECT_EQ(memory::LastFrame(), Expected(expected[checked].left, expected[checked].color))
                << "frame " << checked;
            ++checked;
        }
        if (call == space) {
            memory::PostKey(PELKKey::SPACE, true);
        }
        if (call == escape) {
            memory::PostKey(PELKKey::ESCAPE, true);
        }
    });

    EXPECT_EQ(mover::Run(), 0);

    ASSERT_EQ(checked + 1, static_cast<int>(expected.size()));
    EXPECT_EQ(memory::LastFrame(), Expected(expected.back().left, expected.back().color)) << "last frame";
    EXPECT_EQ(memory::FramesShown(), static_cast<int>(expected.size()));
    EXPECT_EQ(memory::Title(), "mover");
    EXPECT_FALSE(memory::IsOpen());
    memory::Reset();
}

TEST(Mover, MovesTwoPixelsAFrameAndEndsOnEscape)
{
    RunAndCheck(-1, 3, {{0, mover::YELLOW}, {2, mover::YELLOW}, {4, mover::YELLOW}, {6, mover::YELLOW}});
}

TEST(Mover, SpaceSwitchesTheColorFromTheNextFrame)
{
    RunAndCheck(1, 3, {{0, mover::YELLOW}, {2, mover::YELLOW}, {4, mover::CYAN}, {6, mover::CYAN}});
}

TEST(Mover, WrapsAtTheRightEdge)
{
    std::vector<Shown> expected;
    const int wrap = (mover::WIDTH - mover::SIZE) / mover::STEP + 1; // frames until the square wraps
    for (int frame = 0; frame <= wrap; ++frame) {
        expected.push_back({(frame * mover::STEP) % (mover::WIDTH - mover::SIZE + 1), mover::YELLOW});
    }
    RunAndCheck(-1, wrap, expected);
}

} // namespace
