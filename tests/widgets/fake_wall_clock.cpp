/*
 * Keeps one settable millisecond count that Set and Advance change and WallClockMilliseconds hands
 * to the code under test.
 */
#include "fake_wall_clock.h"

#include "widgets/wall_clock.h"

namespace {

std::uint32_t now = 0;

} // namespace

namespace fake_wall_clock {

void Set(std::uint32_t milliseconds)
{
    now = milliseconds;
}

void Advance(std::uint32_t milliseconds)
{
    now += milliseconds;
}

} // namespace fake_wall_clock

std::uint32_t pelk::detail::WallClockMilliseconds()
{
    return now;
}
