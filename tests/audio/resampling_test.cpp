#include "audio/resampling.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pelk::detail::ResampledRun;

// Frames that swing between the extremes, so the interpolation overshoots
// and saturates, and ordinary values between.
std::vector<std::int16_t> Swinging(int channels, int frames)
{
    std::vector<std::int16_t> samples(std::size_t(channels) * std::size_t(frames));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint32_t mixed = static_cast<std::uint32_t>(i) * 2654435761u;
        samples[i] = i % 5 == 0   ? std::int16_t(-32768)
                     : i % 5 == 1 ? std::int16_t(32767)
                                  : static_cast<std::int16_t>(mixed >> 16);
    }
    return samples;
}

using ResamplingOnEveryPath = PixelPathTest;

// Each path's kernels add the portable kernels' samples, bit for bit, and
// end at the same position, for runs of every length around the vector
// width, steps below, at and far above one frame, any fraction to start.
TEST_P(ResamplingOnEveryPath, AddsThePortableSamples)
{
    // clang-format off
    const struct {
        std::uint64_t position;
        std::uint64_t step;
        std::int32_t left, right;
    } cases[] = {
        {std::uint64_t(1) << 32,                      (std::uint64_t(44100) << 32) / 48000, 65536, 65536},
        {(std::uint64_t(3) << 32) | 0xFFFFFFFFu,       (std::uint64_t(22050) << 32) / 48000, 40000, 123},
        {(std::uint64_t(2) << 32) | 0x80000000u,       (std::uint64_t(96000) << 32) / 48000, 0, 65536},
        {(std::uint64_t(1) << 32) | 0x12345u,          (std::uint64_t(1) << 32) / 7 + 1, 65535, 32768},
        {(std::uint64_t(5) << 32) | 0x7FFF0000u,       (std::uint64_t(19) << 32) / 2, 65536, 1},
    };
    // clang-format on
    for (const int channels : {1, 2}) {
        const std::vector<std::int16_t> samples = Swinging(channels, 1000);
        for (const auto& c : cases) {
            for (int count = 0; count <= 41; ++count) {
                const ResampledRun run{samples.data(), c.position, c.step, c.left, c.right, count};
                std::vector<std::int32_t> expected(2 * std::size_t(count) + 2, 7);
                std::vector<std::int32_t> got = expected;
                const pelk::detail::ResamplingKernel plain =
                    channels == 1 ? pelk::detail::ResampleMonoPlain : pelk::detail::ResampleStereoPlain;
                const pelk::detail::ResamplingKernels& kernels = *pelk::detail::RESAMPLING_KERNELS.Active();
                const std::uint64_t plainEnd = plain(run, expected.data());
                const std::uint64_t end = (channels == 1 ? kernels.mono : kernels.stereo)(run, got.data());
                ASSERT_EQ(end, plainEnd) << channels << " channels, " << count << " frames";
                ASSERT_EQ(got, expected) << channels << " channels, " << count << " frames, step " << c.step;
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(ResamplingOnEveryPath);

} // namespace
