#include "display/row_converter_kernels.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace {

constexpr unsigned char GUARD = 0xCD;
constexpr int GUARD_BYTES = 8;

struct ConverterCase {
    const char* name;
    RowConverter convert;
    int pixelBytes;
    // Destination pixels read little-endian (for 24 bits: byte 0 lowest).
    std::uint32_t reference;   // from 0x00FF8040
    std::uint32_t highByteSet; // from 0xABFF8040
    std::uint32_t white;       // from 0xFFFFFFFF
};

const ConverterCase CONVERTERS[] = {
    {"RGB32", RowToRGB32, 4, 0x00FF8040, 0xABFF8040, 0xFFFFFFFF},
    {"BGR32", RowToBGR32, 4, 0x004080FF, 0x004080FF, 0x00FFFFFF},
    {"RGB24", RowToRGB24, 3, 0xFF8040, 0xFF8040, 0xFFFFFF},
    {"BGR24", RowToBGR24, 3, 0x4080FF, 0x4080FF, 0xFFFFFF},
    {"RGB565", RowToRGB565, 2, 0xFC08, 0xFC08, 0xFFFF},
    {"BGR565", RowToBGR565, 2, 0x441F, 0x441F, 0xFFFF},
    {"RGB555", RowToRGB555, 2, 0x7E08, 0x7E08, 0x7FFF},
    {"BGR555", RowToBGR555, 2, 0x221F, 0x221F, 0x7FFF},
};

void PrintTo(const ConverterCase& c, std::ostream* out)
{
    *out << c.name;
}

// A destination area of `pixels` pixels with guard bytes on both sides,
// optionally starting `misalign` bytes off the allocation's alignment.
class GuardedRow {
public:
    GuardedRow(int pixels, int pixelBytes, int misalign = 0)
        : bytes(misalign + GUARD_BYTES * 2 + pixels * pixelBytes, GUARD),
          size(pixels * pixelBytes),
          start(misalign + GUARD_BYTES)
    {
    }

    unsigned char* Data() { return bytes.data() + start; }

    std::uint32_t PixelAt(int index, int pixelBytes)
    {
        std::uint32_t value = 0;
        for (int b = pixelBytes - 1; b >= 0; --b) {
            value = value << 8 | Data()[index * pixelBytes + b];
        }
        return value;
    }

    bool GuardsIntact() const
    {
        for (int i = 1; i <= GUARD_BYTES; ++i) {
            if (bytes[start - i] != GUARD || bytes[start + size + i - 1] != GUARD) {
                return false;
            }
        }
        return true;
    }

    // Whether no byte at all, pixel area or guard, was written.
    bool Untouched() const
    {
        for (unsigned char byte : bytes) {
            if (byte != GUARD) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<unsigned char> bytes;
    int size;
    int start;
};

class RowConverterTest : public testing::TestWithParam<ConverterCase> {};

TEST_P(RowConverterTest, ConvertsSinglePixelsExactly)
{
    const ConverterCase& c = GetParam();
    const struct {
        std::uint32_t source;
        std::uint32_t expected;
    } pixels[] = {{0x00FF8040, c.reference}, {0xABFF8040, c.highByteSet}, {0xFFFFFFFF, c.white}};
    for (const auto& pixel : pixels) {
        GuardedRow row(1, c.pixelBytes);
        c.convert(&pixel.source, row.Data(), 1);
        EXPECT_EQ(row.PixelAt(0, c.pixelBytes), pixel.expected) << std::hex << pixel.source;
        EXPECT_TRUE(row.GuardsIntact()) << std::hex << pixel.source;
    }
}

// Pixel i of a row lands at destination pixel i, each as when converted
// alone, and exactly count x pixel size bytes are written. The odd offset
// places the destination off any word boundary; the rows run through every
// length of the vector loops with every remainder, on every pixel path.
TEST_P(RowConverterTest, ConvertsRowPixelByPixelWithinItsBytes)
{
    const ConverterCase& c = GetParam();
    std::vector<std::uint32_t> source = {0x00FF8040, 0x00000000, 0xABCDEF01, 0x00102030,
                                         0xFFFFFFFF, 0x00808080, 0x0001FE7F};
    std::mt19937 random(2024);
    while (source.size() < 80) {
        source.push_back(static_cast<std::uint32_t>(random()));
    }

    for (const pelk::detail::PixelPath path : pelk::detail::SupportedPixelPaths()) {
        const ForcedPixelPath forced(path);
        for (int count = 1; count <= static_cast<int>(source.size()); ++count) {
            GuardedRow row(count, c.pixelBytes, 1);
            c.convert(source.data(), row.Data(), count);
            for (int i = 0; i < count; ++i) {
                GuardedRow alone(1, c.pixelBytes);
                c.convert(&source[i], alone.Data(), 1);
                ASSERT_EQ(row.PixelAt(i, c.pixelBytes), alone.PixelAt(0, c.pixelBytes))
                    << pelk::detail::PixelPathName(path) << ", count " << count << ", pixel " << i;
            }
            ASSERT_TRUE(row.GuardsIntact()) << pelk::detail::PixelPathName(path) << ", count " << count;
        }
    }
}

TEST_P(RowConverterTest, EmptyOrNegativeCountWritesNothing)
{
    const ConverterCase& c = GetParam();
    const std::uint32_t source[] = {0x00FF8040};
    for (int count : {0, -1}) {
        GuardedRow row(1, c.pixelBytes);
        c.convert(source, row.Data(), count);
        EXPECT_TRUE(row.Untouched()) << "count " << count;
    }
}

// A format's masks are what its converter makes of pure red, green and blue;
// for them SelectRowConverter gives that converter, and the binding a device
// makes draws the same bytes on every pixel path.
TEST_P(RowConverterTest, IsSelectedForTheMasksItMakes)
{
    const ConverterCase& c = GetParam();
    const auto maskOf = [&c](std::uint32_t pure) {
        GuardedRow row(1, c.pixelBytes);
        c.convert(&pure, row.Data(), 1);
        return row.PixelAt(0, c.pixelBytes);
    };
    std::vector<std::uint32_t> source(40);
    std::mt19937 random(7);
    for (std::uint32_t& pixel : source) {
        pixel = static_cast<std::uint32_t>(random());
    }
    const int count = static_cast<int>(source.size());
    EXPECT_EQ(SelectRowConverter(8 * c.pixelBytes, maskOf(0xFF0000), maskOf(0x00FF00), maskOf(0x0000FF)), c.convert);
    for (const pelk::detail::PixelPath path : pelk::detail::SupportedPixelPaths()) {
        const ForcedPixelPath forced(path);
        const RowConverter selected =
            pelk::detail::BindRowConverter(8 * c.pixelBytes, maskOf(0xFF0000), maskOf(0x00FF00), maskOf(0x0000FF));
        ASSERT_NE(selected, nullptr) << pelk::detail::PixelPathName(path);
        GuardedRow expected(count, c.pixelBytes), drawn(count, c.pixelBytes);
        c.convert(source.data(), expected.Data(), count);
        selected(source.data(), drawn.Data(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(drawn.PixelAt(i, c.pixelBytes), expected.PixelAt(i, c.pixelBytes))
                << pelk::detail::PixelPathName(path) << ", pixel " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, RowConverterTest, testing::ValuesIn(CONVERTERS),
                         [](const testing::TestParamInfo<ConverterCase>& info) { return info.param.name; });

TEST(SelectRowConverterTest, ServesNoOtherFormat)
{
    const struct {
        int bitCount;
        std::uint32_t red, green, blue;
    } cases[] = {
        {16, 0x7C00, 0x07E0, 0x001F},       {8, 0, 0, 0},
        {32, 0xFF000000, 0xFF0000, 0xFF00}, {24, 0xF800, 0x07E0, 0x001F},
        {32, 0xF800, 0x07E0, 0x001F},       {16, 0xFF0000, 0x00FF00, 0x0000FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectRowConverter(c.bitCount, c.red, c.green, c.blue), nullptr)
            << c.bitCount << " bits, masks " << std::hex << c.red << " " << c.green << " " << c.blue;
    }
}

} // namespace
