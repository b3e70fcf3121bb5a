/*
 * Checks the storage side of PELKBuffer: how its size, pixels and drawing attributes change
 * through creation, failed creation, bulk writes and single pixel writes. The two helpers state
 * what an empty buffer and freshly reset attributes look like, and the creation tests share them.
 * Pixel contents are read through the raw `pixels` pointer as well as GetPixel, so the row-by-row
 * layout itself is under test.
 */
#include "drawing/buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Zero sides and a null pixel pointer belong together: a buffer without storage must not report a
// size.
void ExpectEmpty(const PELKBuffer& buffer)
{
    EXPECT_EQ(buffer.width, 0);
    EXPECT_EQ(buffer.height, 0);
    EXPECT_EQ(buffer.GetPixels(), nullptr);
}

void ExpectFreshAttributes(const PELKBuffer& buffer)
{
    EXPECT_EQ(buffer.colorKey, NO_COLOR_KEY);
    EXPECT_EQ(buffer.alpha, 0.0f);
    EXPECT_EQ(buffer.target, nullptr);
}

TEST(BufferTest, DefaultBufferIsEmptyAndClearOrEraseChangeNothing)
{
    PELKBuffer buffer;
    ExpectEmpty(buffer);
    ExpectFreshAttributes(buffer);
    // There is no storage to write to here, so these calls must return without touching the null
    // pointer.
    buffer.Clear(0x123456);
    buffer.Erase();
    buffer.CopyFrom(nullptr);
    ExpectEmpty(buffer);
}

TEST(BufferTest, CreateGivesZeroPixelsAndFreshAttributes)
{
    // The buffer is given a key, alpha, target and colour first, so that Create has something to
    // reset. The array has 12 elements, enough for the 4 x 3 size set later.
    std::uint32_t outside[12] = {};
    PELKBuffer buffer(2, 2);
    buffer.SetColorKey(0xFF00FF);
    buffer.SetAlpha(0.5f);
    buffer.SetTarget(outside);
    buffer.Clear(0xABCDEF);

    buffer.Create(4, 3);

    EXPECT_EQ(buffer.width, 4);
    EXPECT_EQ(buffer.height, 3);
    ASSERT_NE(buffer.GetPixels(), nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + 12), std::vector<std::uint32_t>(12, 0));
    ExpectFreshAttributes(buffer);
}

TEST(BufferTest, SizedConstructorCreates)
{
    PELKBuffer buffer(4, 3);
    EXPECT_EQ(buffer.width, 4);
    EXPECT_EQ(buffer.height, 3);
    ASSERT_NE(buffer.GetPixels(), nullptr);
    EXPECT_EQ(buffer.GetPixel(3, 2), 0u);
}

struct BadSize {
    int width;
    int height;
};

class BufferBadSizeTest : public testing::TestWithParam<BadSize> {};

TEST_P(BufferBadSizeTest, CreateLeavesAnEmptyBuffer)
{
    // Starting from a valid buffer shows that a rejected size drops the old pixels and attributes
    // instead of keeping them.
    PELKBuffer buffer(8, 8);
    buffer.SetColorKey(0x00FF00);
    buffer.Create(GetParam().width, GetParam().height);
    ExpectEmpty(buffer);
    ExpectFreshAttributes(buffer);
}

// Two negative sides have a positive product, such as -4 * -4 = 16, so checking the product alone
// would accept them. INT_MAX squared overflows an int. The last two sizes, 67174400 and 67117056
// pixels, lie just above 2^26 = 67108864.
INSTANTIATE_TEST_SUITE_P(NotPositiveOrTooLarge, BufferBadSizeTest,
                         testing::Values(BadSize{0, 0}, BadSize{0, 5}, BadSize{5, 0}, BadSize{-1, 5}, BadSize{5, -1},
                                         BadSize{-4, -4}, BadSize{INT_MIN, INT_MIN}, BadSize{INT_MAX, INT_MAX},
                                         BadSize{INT_MAX, 1}, BadSize{65536, 1025}, BadSize{8193, 8192}));

struct PixelIndex {
    int width;
    int x;
    int y;
    // Written out by hand instead of computed in the test: 800 * 3 + 5 = 2405.
    int element;
};

class BufferPixelIndexTest : public testing::TestWithParam<PixelIndex> {};

// The fast row offsets of 320, 640, 800 and 1024 must agree with y * width.
TEST_P(BufferPixelIndexTest, PutPixelWritesOnlyElementYTimesWidthPlusX)
{
    const PixelIndex& c = GetParam();
    // Leaves one more row below the written pixel, so a write that lands up to a row too far is
    // still inside the buffer and found by the loop.
    PELKBuffer buffer(c.width, c.y + 2);
    buffer.PutPixel(c.x, c.y, 0x00C0FFEE);

    EXPECT_EQ(buffer.GetPixel(c.x, c.y), 0x00C0FFEEu);
    const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(buffer.pixels[i], i == std::size_t(c.element) ? 0x00C0FFEEu : 0u) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, BufferPixelIndexTest,
                         testing::Values(PixelIndex{4, 2, 1, 6}, PixelIndex{800, 5, 3, 2405},
                                         PixelIndex{320, 7, 9, 2887}, PixelIndex{640, 639, 5, 3839},
                                         PixelIndex{1024, 3, 7, 7171}, PixelIndex{333, 1, 2, 667},
                                         PixelIndex{800, 799, 11, 9599}));

TEST(BufferTest, ClearEraseAndCopyFromCoverEveryPixel)
{
    PELKBuffer buffer(5, 3);
    buffer.Clear(0xFF00FF00);
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + 15),
              std::vector<std::uint32_t>(15, 0xFF00FF00));

    buffer.Erase();
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + 15), std::vector<std::uint32_t>(15, 0));

    std::vector<std::uint32_t> source(15);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Each element gets its own value, 0x01010101, 0x02020202 and so on, so a copy in the
        // wrong order or cut short is noticed.
        source[i] = std::uint32_t(0x01010101 * (i + 1));
    }
    buffer.CopyFrom(source.data());
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + 15), source);

    // A null source leaves the earlier pixels in place rather than clearing them.
    buffer.CopyFrom(nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + 15), source);
}

TEST(BufferTest, TargetIsSetAndClearedButNeverOwned)
{
    std::vector<std::uint32_t> outside(4, 7);
    {
        PELKBuffer buffer(2, 2);
        buffer.SetTarget(outside.data());
        EXPECT_EQ(buffer.target, outside.data());
        buffer.ClearTarget();
        EXPECT_EQ(buffer.target, nullptr);
        // Set again so that the destructor runs with a target present. The vector owns that
        // memory, and must still be readable and unchanged after the scope ends.
        buffer.SetTarget(outside.data());
    }
    EXPECT_EQ(outside, std::vector<std::uint32_t>(4, 7));
}

} // namespace
