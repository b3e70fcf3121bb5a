#pragma once

#include <cstdint>

// Linked into a test in place of the platform's wall clock (this definition
// of pelk::detail::WallClockMilliseconds wins over the library's, whose
// object file is then never pulled in), so stopwatch-driven code runs on
// time the test sets.
namespace fake_wall_clock {

void Set(std::uint32_t milliseconds);
void Advance(std::uint32_t milliseconds);

} // namespace fake_wall_clock
