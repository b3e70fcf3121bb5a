#pragma once

#include <cstdint>

namespace pelk::detail {

// Unsigned 32-bit millisecond count that wraps around; paces the frames.
using FrameClock = std::uint32_t (*)();

// The platform's millisecond clock.
std::uint32_t PlatformMilliseconds();

// The clock the screen reads; tests replace it to pace without waiting.
// Passing nullptr restores the platform clock.
void SetFrameClock(FrameClock clock);
std::uint32_t FrameMilliseconds();

// Gives up the processor until shortly before the frame clock reads
// `deadline`, or returns at once when that is near already; the busy wait
// after it releases the frame. Paces the frames in the sleeping mode.
using FrameSleep = void (*)(std::uint32_t deadline);

// The platform's sleep.
void PlatformSleepUntil(std::uint32_t deadline);

// Asks the platform for its finest sleep while the sleeping pacing is on.
void PlatformFineSleep(bool on);

// The sleep the screen uses; tests replace it to pace without waiting.
// Passing nullptr restores the platform sleep.
void SetFrameSleep(FrameSleep sleep);
void FrameSleepUntil(std::uint32_t deadline);

} // namespace pelk::detail
