/*
 * Resamples and mixes a run of frames in 32-bit integers, one template serving mono and stereo,
 * and sets these kernels beside the AVX2 ones in one table.
 */
#include "resampling.h"

namespace pelk::detail {

namespace {

template <int CHANNELS>
std::uint64_t ResamplePlain(const ResampledRun& run, std::int32_t* acc)
{
    std::uint64_t position = run.position;
    for (int i = 0; i < run.count; ++i, position += run.step) {
        const std::int16_t* at = run.samples + static_cast<std::int64_t>(position >> 32) * CHANNELS;
        // The top 15 bits of the fraction: position 1.5 gives t = 16384 and weights -2048, 18432,
        // 18432, -2048.
        const Weights w = CatmullRomWeights(static_cast<std::int32_t>((position >> 17) & 0x7FFF));
        const std::int32_t first = Weighted(w, at[-CHANNELS], at[0], at[CHANNELS], at[2 * CHANNELS]);
        const std::int32_t second =
            CHANNELS == 1 ? first : Weighted(w, at[1 - CHANNELS], at[1], at[CHANNELS + 1], at[2 * CHANNELS + 1]);
        // Gains from 0 to 65536 (1.0) fit: -32768 * 65536 is exactly the least 32-bit value.
        acc[2 * i] += (first * run.left) >> 16;
        acc[2 * i + 1] += (second * run.right) >> 16;
    }
    return position;
}

constexpr ResamplingKernels PORTABLE_RESAMPLING_KERNELS{ResampleMonoPlain, ResampleStereoPlain};

} // namespace

std::uint64_t ResampleMonoPlain(const ResampledRun& run, std::int32_t* acc)
{
    return ResamplePlain<1>(run, acc);
}

std::uint64_t ResampleStereoPlain(const ResampledRun& run, std::int32_t* acc)
{
    return ResamplePlain<2>(run, acc);
}

// A const object is local to its file unless declared extern; this one is defined in
// resampling_avx2.cpp.
extern const ResamplingKernels AVX2_RESAMPLING_KERNELS;

const PathTables<ResamplingKernels> RESAMPLING_KERNELS{&PORTABLE_RESAMPLING_KERNELS, nullptr, nullptr,
                                                       PELK_X86_TABLE(AVX2_RESAMPLING_KERNELS)};

} // namespace pelk::detail
