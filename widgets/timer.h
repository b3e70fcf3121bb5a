#pragma once

#include <cstdint>

// Millisecond stopwatch on the wall clock. Times are 32-bit wrapping counts,
// so only differences are meaningful.
class PELKTimer {
public:
    PELKTimer();
    virtual ~PELKTimer();

    void Restart();
    std::uint32_t GetElapsed() const;

    std::int32_t start;
};
