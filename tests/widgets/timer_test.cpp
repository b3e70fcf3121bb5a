/*
 * Checks PELKTimer against the wall clock by reading that clock before and after a timer call and
 * requiring the result to fit between the two readings. The arithmetic is unsigned 32-bit, so the
 * checks hold across a wrap.
 */
#include "widgets/timer.h"

#include "detail/clocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using pelk::detail::WallClockMilliseconds;

// True when `value` lies in [low, high] on the wrapping 32-bit circle.
bool Between(std::uint32_t low, std::uint32_t value, std::uint32_t high)
{
    // Unsigned subtraction measures from low, so a range may span the wrap: with low 0xFFFFFFFE
    // and high 3 the span is 5, value 1 is 3 along and passes, and 4 is 6 along and fails.
    return value - low <= high - low;
}

TEST(TimerTest, ConstructorAndRestartTakeTheCurrentTime)
{
    std::uint32_t before = WallClockMilliseconds();
    PELKTimer timer;
    std::uint32_t after = WallClockMilliseconds();
    EXPECT_TRUE(Between(before, static_cast<std::uint32_t>(timer.start), after));

    timer.start = 12345;
    before = WallClockMilliseconds();
    timer.Restart();
    after = WallClockMilliseconds();
    EXPECT_TRUE(Between(before, static_cast<std::uint32_t>(timer.start), after));
}

// Starts placed relative to the clock, including starts from before the
// 32-bit wrap and a start in the future (a clock set back).
TEST(TimerTest, ElapsedIsTheWrappingDifference)
{
    const struct {
        const char* what;
        std::uint32_t (*start)(std::uint32_t now);
        std::uint32_t (*elapsed)(std::uint32_t now);
    } cases[] = {
        {"10 ms ago", [](std::uint32_t now) { return now - 10; }, [](std::uint32_t) { return 10u; }},
        {"just before the wrap", [](std::uint32_t) { return 0xFFFFFFFBu; }, [](std::uint32_t now) { return now + 5; }},
        {"at the signed wrap", [](std::uint32_t) { return 0x7FFFFFFFu; },
         [](std::uint32_t now) { return now - 0x7FFFFFFFu; }},
        {"at zero", [](std::uint32_t) { return 0u; }, [](std::uint32_t now) { return now; }},
        {"1 s in the future", [](std::uint32_t now) { return now + 1000; },
         [](std::uint32_t) { return 0xFFFFFFFFu - 999; }},
    };
    for (const auto& c : cases) {
        PELKTimer timer;
        const std::uint32_t before = WallClockMilliseconds();
        timer.start = static_cast<std::int32_t>(c.start(before));
        const std::uint32_t elapsed = timer.GetElapsed();
        const std::uint32_t after = WallClockMilliseconds();
        // GetElapsed runs between the two readings, so it may exceed the expectation by their gap:
        // with before 1000, after 1002 and a start of 990, 10 to 12 pass.
        EXPECT_TRUE(Between(c.elapsed(before), elapsed, c.elapsed(before) + (after - before)))
            << c.what << ": " << elapsed;
    }
}

TEST(TimerTest, MeasuresRealTime)
{
    PELKTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t elapsed = timer.GetElapsed();
    // The lower bound leaves 1 ms for the sleep and the wall clock to disagree, the upper one a
    // minute for a slow machine.
    EXPECT_GE(elapsed, 29u);
    EXPECT_LT(elapsed, 60000u);
}

} // namespace
