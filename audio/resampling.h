#pragma once

// The Catmull-Rom interpolation the mixer resamples with, and the kernels of
// its hot loop: one function table per SIMD path, every path giving the
// portable one's samples bit for bit.

#include "../simd/pixel_path.h"

#include <cstdint>

namespace pelk::detail {

// The Catmull-Rom weights of the four frames around a position t (1.15
// fixed point) past the second: w0..w3 in 1.15, each term shifted down as it
// is made, and w1 what makes the four sum to exactly 1 (so t = 0 gives the
// frame itself).
struct Weights {
    std::int32_t w0, w1, w2, w3;
};

inline Weights CatmullRomWeights(std::int32_t t)
{
    const std::int32_t t2 = (t * t) >> 15;
    const std::int32_t t3 = (t2 * t) >> 15;
    Weights w{};
    w.w0 = (2 * t2 - t3 - t) >> 1;
    w.w2 = (4 * t2 - 3 * t3 + t) >> 1;
    w.w3 = (t3 - t2) >> 1;
    w.w1 = 32768 - w.w0 - w.w2 - w.w3;
    return w;
}

// The weights' magnitudes sum to at most 1.25 in 1.15, so the sum of four
// 16-bit frames times them stays within 32 bits, in any order of adding.
inline std::int32_t Weighted(const Weights& w, std::int32_t p0, std::int32_t p1, std::int32_t p2, std::int32_t p3)
{
    const std::int32_t y = (w.w0 * p0 + w.w1 * p1 + w.w2 * p2 + w.w3 * p3) >> 15;
    return static_cast<std::int32_t>(y > 32767 ? 32767 : y < -32768 ? -32768 : y);
}

// One steady stretch of a resampled voice: `count` output frames from the
// 32.32 position `position` in `samples` (interleaved frames), stepping by
// `step`, every four frames around each position inside the samples.
struct ResampledRun {
    const std::int16_t* samples;
    std::uint64_t position;
    std::uint64_t step;
    std::int32_t left; // gains, 16.16
    std::int32_t right;
    int count;
};

// Adds the run's frames times the gains, shifted right by 16, into acc
// (interleaved left, right); returns the position after them. Mono sounds
// give both sides their one channel.
using ResamplingKernel = std::uint64_t (*)(const ResampledRun& run, std::int32_t* acc);

struct ResamplingKernels {
    ResamplingKernel mono;
    ResamplingKernel stereo;
};

// The portable kernels; the SIMD ones finish a run's last frames with them.
std::uint64_t ResampleMonoPlain(const ResampledRun& run, std::int32_t* acc);
std::uint64_t ResampleStereoPlain(const ResampledRun& run, std::int32_t* acc);

extern const PathTables<ResamplingKernels> RESAMPLING_KERNELS;

} // namespace pelk::detail
