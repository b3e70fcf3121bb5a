#include "../../port/port.h"

#include <emscripten.h>

#include <cstdint>

// The frame clock in the browser: the page's monotonic milliseconds, and a
// sleep that gives the time to the browser (through Asyncify) instead of
// blocking it. The C library's sleeps cannot serve: they spin on the page's
// one thread, and take an absolute deadline as a length of time.
namespace pelk::detail {

namespace {

// A timer set from inside a timer fires no sooner than 4 ms: the sleep ends
// that much before the deadline and leaves the rest to the busy wait.
constexpr std::int32_t TIMER_GRANULARITY_MILLISECONDS = 4;

} // namespace

std::uint32_t PlatformMilliseconds()
{
    // Keep the low 32 bits: the count wraps like the Windows multimedia clock.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

void PlatformSleepUntil(std::uint32_t deadline)
{
    const auto left = static_cast<std::int32_t>(deadline - PlatformMilliseconds());
    if (left > TIMER_GRANULARITY_MILLISECONDS) {
        emscripten_sleep(static_cast<unsigned>(left - TIMER_GRANULARITY_MILLISECONDS));
    }
}

void PlatformFineSleep(bool) {}

std::uint64_t PlatformMicroseconds()
{
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}

void PlatformSleepUntilMicroseconds(std::uint64_t deadline)
{
    const std::uint64_t now = PlatformMicroseconds();
    const std::uint64_t early = TIMER_GRANULARITY_MILLISECONDS * 1000;
    if (deadline > now + early + 1000) {
        emscripten_sleep(static_cast<unsigned>((deadline - now - early) / 1000));
    }
}

} // namespace pelk::detail
