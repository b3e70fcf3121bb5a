#include "drawing/pixel_kernels.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// Fills too large for the caches take another store on some paths: around
// its threshold, at every offset within a vector.
TEST_P(FillPixelsTest, FillsExactlyTheWordsOfLargeFills)
{
    constexpr std::size_t LARGE = pelk::detail::STRING_FILL_WORDS;
    for (const std::uint32_t value : {0x00FFFFFFu, 0x12345678u}) {
        for (std::size_t offset = 0; offset < 16; offset += 5) {
            for (const std::size_t count : {LARGE - 1, LARGE, LARGE + 37}) {
                std::vector<std::uint32_t> words(count + 32, GUARD);
                pelk::detail::FillPixels(words.data() + offset, count, value);
                const auto first = words.begin() + std::ptrdiff_t(offset);
                const auto last = first + std::ptrdiff_t(count);
                ASSERT_TRUE(std::all_of(words.begin(), first, [](std::uint32_t w) { return w == GUARD; }));
                ASSERT_TRUE(std::all_of(first, last, [value](std::uint32_t w) { return w == value; }))
                    << std::hex << value << std::dec << ", offset " << offset << ", count " << count;
                ASSERT_TRUE(std::all_of(last, words.end(), [](std::uint32_t w) { return w == GUARD; }));
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(FillPixelsTest);

} // namespace
