#include "imaging/pixel_kernels.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t GUARD = 0xDEADBEEFu;

class FillPixelsTest : public PixelPathTest {};

// Every length through the vector loops and their remainders, at every word
// offset; a word of four equal bytes takes the byte fill.
TEST_P(FillPixelsTest, FillsExactlyTheWordsAsked)
{
    for (const std::uint32_t value : {0x00FFFFFFu, 0x00000000u, 0x7F7F7F7Fu, 0x12345678u}) {
        for (std::size_t offset = 0; offset < 8; ++offset) {
            for (std::size_t count = 0; count <= 80; ++count) {
                std::vector<std::uint32_t> words(count + 16, GUARD);
                pelk::detail::FillPixels(words.data() + offset, count, value);
                for (std::size_t i = 0; i < words.size(); ++i) {
                    const bool inside = i >= offset && i < offset + count;
                    ASSERT_EQ(words[i], inside ? value : GUARD) << std::hex << value << std::dec << ", offset "
                                                                << offset << ", count " << count << ", word " << i;
                }
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(FillPixelsTest);

} // namespace
