// Frame pacing on the in-memory device, busy wait against the sleeping mode:
// for SetFrameRate(30) and for SetPreciseFrameRate at 30, 60, 100 and 144
// frames per second, the CPU time per frame and share of a core, how late
// each frame is released after its deadline, and (precise rates) the frames
// per second achieved over those asked.
//   pacing_report [frames]      default 300 frames per mode and rate
// It prints the figures and whether they meet their goals: the millisecond
// pacing's sleeping mode within 1 ms of its busy wait's 99th percentile
// lateness and under 5% of a core at 30 fps; the precise rates achieved
// within 0.995 to 1.005 of those asked, and their sleeping mode late by at
// most 0.2 ms at the 99th percentile and under 5% of a core.

#include "display/screen.h"
#include "drawing/buffer.h"
#include "port/port.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    double achievedOverAsked;
};

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    return values[index];
}

// Presents `frames` frames paced as `start` sets up; `late` gives a frame's
// lateness in ms from its release time (CLOCK_MONOTONIC ns) and the deadline
// it read before waiting (on the pacing's own clock).
struct Pacing {
    std::function<void()> start;
    std::function<std::uint64_t(int frame)> deadline;
    std::function<double(std::int64_t now, std::uint64_t deadline)> late;
    double fps;
};

PacingFigures Measure(const Pacing& pacing, int sleep, int frames)
{
    PELKBuffer frame(400, 300);
    PELKScreen::Open("pacing", 400, 300, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    pacing.start();
    PELKScreen::SetSleepPacing(sleep);

    std::vector<double> lateness;
    const std::int64_t wallStart = Nanoseconds(CLOCK_MONOTONIC);
    const std::int64_t cpuStart = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        frame.Clear(0x00FFFFFFu);
        const std::uint64_t deadline = pacing.deadline(i + 1);
        PELKScreen::WaitFrame();
        lateness.push_back(pacing.late(Nanoseconds(CLOCK_MONOTONIC), deadline));
        ShowFrame(frame.GetPixels());
    }
    const double cpu = double(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
    const double wall = double(Nanoseconds(CLOCK_MONOTONIC) - wallStart);
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return {cpu / 1e6 / frames,
            cpu / wall,
            Percentile(lateness, 0.5),
            Percentile(lateness, 0.99),
            *std::max_element(lateness.begin(), lateness.end()),
            frames / (wall / 1e9) / pacing.fps};
}

// SetFrameRate(30): the deadline is lastFrameTime + frameInterval on the
// millisecond clock, which is CLOCK_MONOTONIC in whole ms, low 32 bits.
Pacing MillisecondPacing()
{
    return {[] { PELKScreen::SetFrameRate(30); },
            [](int) { return std::uint64_t(PELKScreen::lastFrameTime + PELKScreen::frameInterval); },
            [](std::int64_t now, std::uint64_t deadline) {
                const auto nowMs = static_cast<std::uint32_t>(now / 1000000);
                return double(std::int32_t(nowMs - std::uint32_t(deadline))) + double(now % 1000000) / 1e6;
            },
            1000.0 / 33};
}

// The precise rates' k-th deadline lies k intervals after the microsecond
// clock's reading at SetPreciseFrameRate (CLOCK_MONOTONIC in µs).
Pacing PrecisePacing(double fps)
{
    static std::uint64_t start;
    return {[fps] {
                start = pelk::detail::PlatformMicroseconds();
                PELKScreen::SetPreciseFrameRate(fps);
            },
            [fps](int frame) { return start + std::uint64_t(double(frame) * 1e6 / fps + 0.5); },
            [](std::int64_t now, std::uint64_t deadline) { return (double(now) / 1000.0 - double(deadline)) / 1000.0; },
            fps};
}

void PrintRow(const char* name, const PacingFigures& figures)
{
    std::printf("%-16s %12.3f %8.1f %12.3f %11.3f %11.3f %14.4f\n", name, figures.cpuPerFrameMs,
                figures.coreShare * 100.0, figures.lateMedianMs, figures.late99Ms, figures.lateMaxMs,
                figures.achievedOverAsked);
}

void PrintGoal(bool met, const char* what, double figure)
{
    std::printf("goal %-7s %s (%.3f)\n", met ? "met" : "NOT MET", what, figure);
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    std::printf("%-16s %12s %8s %12s %11s %11s %14s\n", "pacing", "cpu ms/frame", "core %", "late p50 ms",
                "late p99 ms", "late max ms", "fps got/asked");
    const PacingFigures busy = Measure(MillisecondPacing(), 0, frames);
    const PacingFigures sleeping = Measure(MillisecondPacing(), 1, frames);
    PrintRow("ms 30 busy", busy);
    PrintRow("ms 30 sleep", sleeping);
    PrintGoal(sleeping.late99Ms <= busy.late99Ms + 1.0,
              "millisecond sleeping pacing: p99 lateness within 1 ms of the busy wait, ms", sleeping.late99Ms);
    PrintGoal(sleeping.coreShare <= 0.05, "millisecond sleeping pacing: at most 5% of a core at 30 fps, %",
              sleeping.coreShare * 100.0);

    for (const double fps : {30.0, 60.0, 100.0, 144.0}) {
        for (const int sleep : {0, 1}) {
            const PacingFigures figures = Measure(PrecisePacing(fps), sleep, frames);
            char name[32];
            std::snprintf(name, sizeof name, "us %g %s", fps, sleep ? "sleep" : "busy");
            PrintRow(name, figures);
            char goal[96];
            std::snprintf(goal, sizeof goal, "precise %g fps %s: achieved / asked within 0.995-1.005", fps,
                          sleep ? "sleeping" : "busy");
            PrintGoal(figures.achievedOverAsked >= 0.995 && figures.achievedOverAsked <= 1.005, goal,
                      figures.achievedOverAsked);
            if (sleep) {
                std::snprintf(goal, sizeof goal, "precise %g fps sleeping: p99 lateness at most 0.2 ms, ms", fps);
                PrintGoal(figures.late99Ms <= 0.2, goal, figures.late99Ms);
                std::snprintf(goal, sizeof goal, "precise %g fps sleeping: at most 5%% of a core, %%", fps);
                PrintGoal(figures.coreShare <= 0.05, goal, figures.coreShare * 100.0);
            }
        }
    }
    return 0;
}
