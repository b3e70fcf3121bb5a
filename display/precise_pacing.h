#pragma once

#include <cstdint>

namespace pelk::detail {

// The frame rates a precise pacing takes: slower ones would wait for minutes,
// faster ones could not be kept apart on a microsecond clock.
constexpr double SLOWEST_PRECISE_RATE = 0.1;
constexpr double FASTEST_PRECISE_RATE = 1000.0;

enum class RateVerdict { OFF, TAKEN, CLAMPED, REFUSED };

// What a precise rate asked for becomes: 0 turns pacing off, a finite rate
// in range is taken, one out of range is clamped into it (*used says to
// what), and a negative or non-finite one is refused.
RateVerdict JudgePreciseRate(double asked, double* used);

// Frame deadlines on the microsecond clock. The k-th deadline after the
// anchor is the anchor plus k intervals, rounded once, so each deadline lies
// one interval after the one before it: a late release does not push the
// frames after it, and the rounding never adds up.
class PrecisePacing {
public:
    void Start(double framesPerSecond, std::uint64_t now);
    void Stop();
    bool On() const { return interval > 0; }
    double Rate() const { return rate; }
    std::uint64_t NextDeadline() const { return Deadline(passed + 1); }

    // Waits for the next deadline (sleeping first when asked, until the
    // platform's margin before it, then spinning) and gives the release time. A frame later than a whole interval is
    // released at once and starts the deadlines afresh from there, so a
    // stall is not followed by a burst of frames.
    std::uint64_t Wait(bool sleep);

private:
    std::uint64_t Deadline(std::uint64_t count) const;

    double rate = 0;
    double interval = 0; // microseconds
    std::uint64_t anchor = 0;
    std::uint64_t passed = 0; // deadlines passed since the anchor
};

} // namespace pelk::detail
