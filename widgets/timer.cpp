/*
 * Keeps one reading of the wrapping clock and subtracts it from the current one: start 0xFFFFFFF0
 * and a reading of 0x10 give 32 ms.
 */
#include "timer.h"

#include "../detail/clocks.h"

namespace {

std::int32_t Now()
{
    return static_cast<std::int32_t>(pelk::detail::WallClockMilliseconds());
}

} // namespace

PELKTimer::PELKTimer() : start(Now()) {}

PELKTimer::~PELKTimer()
{
    start = 0;
}

void PELKTimer::Restart()
{
    start = Now();
}

std::uint32_t PELKTimer::GetElapsed() const
{
    // Unsigned subtraction: right across the clock's wrap-around.
    return pelk::detail::WallClockMilliseconds() - static_cast<std::uint32_t>(start);
}
