#include "widgets/wall_clock.h"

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
    const std::uint32_t reading = pelk::detail::WallClockMilliseconds();
    const std::uint32_t after = SystemClockMilliseconds();
    EXPECT_LE(reading - before, after - before) << before << " " << reading << " " << after;
}

} // namespace
