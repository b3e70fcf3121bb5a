// Frame pacing, busy wait against the sleeping mode: presents frames at 30
// per second on the in-memory device and reports, for each mode, the CPU
// time per frame and share of a core, and how late each frame is released
// after its deadline (the moment the millisecond clock reaches
// lastFrameTime + frameInterval).
//   pacing_report [frames]      default 300 frames (10 s) per mode
// It prints the figures and whether the sleeping mode stays within 1 ms of
// the busy wait's 99th percentile lateness and under 5% of a core.

#include "display/screen.h"
#include "imaging/buffer.h"
#include "platform/port.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::int64_t Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct PacingFigures {
    double cpuPerFrameMs;
    double coreShare;
    double lateMedianMs;
    double late99Ms;
    double lateMaxMs;
};

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    return values[index];
}

PacingFigures Measure(int sleep, int frames)
{
    PELKBuffer frame(400, 300);
    PELKScreen::Open("pacing", 400, 300, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);
    PELKScreen::SetSleepPacing(sleep);

    std::vector<double> lateness;
    const std::int64_t wallStart = Nanoseconds(CLOCK_MONOTONIC);
    const std::int64_t cpuStart = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        frame.Clear(0x00FFFFFFu);
        const std::uint32_t deadline = PELKScreen::lastFrameTime + PELKScreen::frameInterval;
        PELKScreen::WaitFrame();
        // The frame clock is CLOCK_MONOTONIC in whole milliseconds, low 32 bits.
        const std::int64_t now = Nanoseconds(CLOCK_MONOTONIC);
        const auto nowMs = static_cast<std::uint32_t>(now / 1000000);
        const double late = double(std::int32_t(nowMs - deadline)) + double(now % 1000000) / 1e6;
        lateness.push_back(late);
        ShowFrame(frame.GetPixels());
    }
    const double cpu = double(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
    const double wall = double(Nanoseconds(CLOCK_MONOTONIC) - wallStart);
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return {cpu / 1e6 / frames, cpu / wall, Percentile(lateness, 0.5), Percentile(lateness, 0.99),
            *std::max_element(lateness.begin(), lateness.end())};
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const PacingFigures busy = Measure(0, frames);
    const PacingFigures sleeping = Measure(1, frames);
    std::printf("%-10s %14s %10s %14s %11s %11s\n", "pacing", "cpu ms/frame", "core %", "late p50 ms", "late p99 ms",
                "late max ms");
    for (const auto& [name, figures] : {std::pair{"busy", busy}, std::pair{"sleep", sleeping}}) {
        std::printf("%-10s %14.3f %10.1f %14.3f %11.3f %11.3f\n", name, figures.cpuPerFrameMs,
                    figures.coreShare * 100.0, figures.lateMedianMs, figures.late99Ms, figures.lateMaxMs);
    }
    const bool onTime = sleeping.late99Ms <= busy.late99Ms + 1.0;
    const bool idle = sleeping.coreShare <= 0.05;
    std::printf("goal %-7s sleeping pacing: p99 lateness within 1 ms of the busy wait (%.3f vs %.3f ms)\n",
                onTime ? "met" : "NOT MET", sleeping.late99Ms, busy.late99Ms);
    std::printf("goal %-7s sleeping pacing: at most 5%% of a core at 30 fps (%.1f%%)\n", idle ? "met" : "NOT MET",
                sleeping.coreShare * 100.0);
    return 0;
}
