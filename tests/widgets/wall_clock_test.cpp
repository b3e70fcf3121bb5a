#include "detail/clocks.h"
#include "support/fake_clocks.h"
#include "widgets/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

std::uint32_t SystemClockMilliseconds()
{
    using namespace std::chrono;
    const auto since1970 = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(since1970.count());
}

// The reading is the 1970-based millisecond count cut to 32 bits; it lies
// between two readings of the standard clock taken around it.
TEST(WallClockTest, ReadsMillisecondsSince1970InThirtyTwoBits)
{
    const std::uint32_t before = SystemClockMilliseconds();
    const std::uint32_t reading = pelk::detail::PlatformWallClockMilliseconds();
    const std::uint32_t after = SystemClockMilliseconds();
    EXPECT_LE(reading - before, after - before) << before << " " << reading << " " << after;
}

// The engine reads the fake only while it lives, the stopwatch included.
TEST(WallClockTest, AFakeClockIsReadOnlyWhileItLives)
{
    {
        const FakeWallClock clock(0xFFFFFFF0u);
        PELKTimer timer;
        FakeWallClock::Advance(0x20);
        EXPECT_EQ(pelk::detail::WallClockMilliseconds(), 0x10u);
        EXPECT_EQ(timer.GetElapsed(), 0x20u);
    }
    EXPECT_EQ(pelk::detail::CurrentClocks().wallClockMilliseconds, &pelk::detail::PlatformWallClockMilliseconds);
}

} // namespace
