// The file-pixel conversion: every path this CPU runs gives the plain
// byte-by-byte result for every length and direction.
#include "image_files/tga_pixels.h"

#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The expected pixels come from FilePixel, one at a time, and each path must match them exactly.
TEST(TgaPixelsTest, EveryPathGivesThePlainResult)
{
    std::mt19937 random(99);
    // 280 bytes cover the longest run, 64 pixels of 4 bytes, with some to spare.
    std::vector<unsigned char> bytes(4 * 70);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(random());
    }
    for (std::size_t bytesPerPixel : {3u, 4u}) {
        for (int step : {1, -1}) {
            // Zero is included: nothing may be stored then, not even at the start pointer.
            for (std::size_t count = 0; count <= 64; ++count) {
                std::vector<std::uint32_t> expected(count + 2, 0xDEADBEEF);
                for (std::size_t i = 0; i < count; ++i) {
                    // Going backwards the first file pixel lands last: for a count of 3 the slots
                    // are 3, 2, 1. Slots 0 and count + 1 keep their filler in both directions.
                    const std::size_t at = step > 0 ? 1 + i : count - i;
                    expected[at] = pelk::detail::FilePixel(bytes.data() + i * bytesPerPixel);
                }
                for (pelk::detail::PixelPath path : pelk::detail::SupportedPixelPaths()) {
                    const ForcedPixelPath forced(path);
                    // Guard pixels on both sides catch a store outside the run.
                    std::vector<std::uint32_t> out(count + 2, 0xDEADBEEF);
                    // Points at the slot of the first file pixel, from which the step leads to the
                    // others.
                    std::uint32_t* const first = step > 0 ? out.data() + 1 : out.data() + count;
                    pelk::detail::ConvertFilePixels(bytes.data(), bytesPerPixel, first, step, count);
                    ASSERT_EQ(out, expected) << bytesPerPixel << " bytes, step " << step << ", " << count
                                             << " pixels, path " << pelk::detail::PixelPathName(path);
                }
            }
        }
    }
}

} // namespace
