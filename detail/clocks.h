#pragma once

#include <cstdint>

// The engine's clocks: what each platform provides, and the one place where
// the engine reads them, which tests point at clocks of their own.
namespace pelk::detail {

// The platform's wall clock: seconds since 1970 (UTC) x 1000 + milliseconds,
// in 32-bit arithmetic. It wraps around, so only differences mean anything.
std::uint32_t PlatformWallClockMilliseconds();

struct Clocks {
    std::uint32_t (*wallClockMilliseconds)();
};

// The platform's clocks.
Clocks PlatformClocks();
// The clocks the engine reads: the platform's until SetClocks.
const Clocks& CurrentClocks();
void SetClocks(const Clocks& clocks);

// What the stopwatch and the text box's blinking read.
inline std::uint32_t WallClockMilliseconds()
{
    return CurrentClocks().wallClockMilliseconds();
}

} // namespace pelk::detail
