#pragma once

#include "display/frame_clock.h"

#include <cstdint>

// Replaces the screen's millisecond clock for the lifetime of the object:
// every read advances it by `step`, so paced loops run without waiting.
class FakeFrameClock {
public:
    explicit FakeFrameClock(std::uint32_t start = 0, std::uint32_t step = 1)
    {
        now = start;
        this->step = step;
        reads = 0;
        pelk::detail::SetFrameClock(&Read);
    }
    ~FakeFrameClock() { pelk::detail::SetFrameClock(nullptr); }

    FakeFrameClock(const FakeFrameClock&) = delete;
    FakeFrameClock& operator=(const FakeFrameClock&) = delete;

    static void Set(std::uint32_t value) { now = value; }
    static int Reads() { return reads; }

private:
    static std::uint32_t Read()
    {
        ++reads;
        const std::uint32_t value = now;
        now += step;
        return value;
    }

    static inline std::uint32_t now;
    static inline std::uint32_t step;
    static inline int reads;
};
