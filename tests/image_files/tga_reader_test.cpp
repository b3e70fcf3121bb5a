/*
 * Loads small, complete or deliberately odd TGA files and compares the pixels, size, attributes
 * and status with values worked out by hand. Most tests build the bytes, pass them to Load, which
 * goes through a real file, and compare PixelsOf with the expected image, listed from the top row
 * down. Parameterised suites cross the decoded encodings with the row and column orders, and list
 * the variants that are left undecoded. The last tests use LoadTGAWithStatus to tell the outcomes
 * apart.
 */
#include "drawing/buffer.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

// The twelve colour bytes all differ, so a swapped channel or pixel cannot go unseen. The top
// bytes are 0, as in the loaded pixels.
constexpr std::uint32_t P1 = 0x00112233;
constexpr std::uint32_t P2 = 0x00445566;
constexpr std::uint32_t P3 = 0x00778899;
constexpr std::uint32_t P4 = 0x00AABBCC;

// Each call within a test reuses the same file name, so the load is finished before another file
// can replace this one.
PELKBuffer* Load(PELKBuffer& buffer, const Bytes& bytes)
{
    buffer.LoadTGA(WriteTestFile(bytes).c_str());
    return &buffer;
}

// A 2 x 2 file holding P1, P2, P3, P4 in file order, for each order code the
// top-down image (row 0 first) they must form.
struct Orientation {
    // Goes into bits 4 and 5 of the descriptor by a shift of 4: code 2 becomes 0x20. Its low bit
    // means right to left, its high bit top row first.
    int orderCode;
    Pixels image;
};

const Orientation ORIENTATIONS[] = {
    {0, {P3, P4, P1, P2}}, // bottom row first, left to right: P1 at (0, 1)
    {1, {P4, P3, P2, P1}}, // bottom row first, right to left: P1 at (1, 1)
    {2, {P1, P2, P3, P4}}, // top row first, left to right: P1 at (0, 0)
    {3, {P2, P1, P4, P3}}, // top row first, right to left: P1 at (1, 0)
};

struct Encoding {
    int imageType;
    int depth;
};

const Encoding ENCODINGS[] = {{2, 24}, {2, 32}, {10, 24}, {10, 32}};

// Four encodings with four orientations make sixteen tests.
class TgaVariantTest : public testing::TestWithParam<std::tuple<Encoding, Orientation>> {};

TEST_P(TgaVariantTest, DecodesEveryOrderAndDepth)
{
    const Encoding& encoding = std::get<0>(GetParam());
    const Orientation& orientation = std::get<1>(GetParam());
    Bytes file = HeaderBytes({encoding.imageType, 2, 2, encoding.depth, orientation.orderCode << 4});
    const Pixels inFileOrder{P1, P2, P3, P4};
    if (encoding.imageType == 10) {
        // One raw packet holds all four pixels, so it also has to carry on from the first row of
        // two into the second.
        AppendRaw(file, inFileOrder, encoding.depth);
    } else {
        for (std::uint32_t pixel : inFileOrder) {
            AppendPixel(file, pixel, encoding.depth);
        }
    }

    PELKBuffer buffer;
    Load(buffer, file);

    ASSERT_EQ(buffer.width, 2);
    ASSERT_EQ(buffer.height, 2);
    EXPECT_EQ(PixelsOf(buffer), orientation.image);
}

INSTANTIATE_TEST_SUITE_P(AllDecoded, TgaVariantTest,
                         testing::Combine(testing::ValuesIn(ENCODINGS), testing::ValuesIn(ORIENTATIONS)),
                         [](const testing::TestParamInfo<TgaVariantTest::ParamType>& info) {
                             // Gives names such as Type10Depth32Order3; each combination needs its
                             // own, made of characters that googletest accepts.
                             const Encoding& e = std::get<0>(info.param);
                             return "Type" + std::to_string(e.imageType) + "Depth" + std::to_string(e.depth) + "Order" +
                                    std::to_string(std::get<1>(info.param).orderCode);
                         });

// A 3 x 2 run-length file: raw A, a run of three C starting two pixels before
// the end of the first row, raw D, E. The run goes on at the first column of
// the next row, upward or downward as the order code says.
struct RunAcrossRows {
    int orderCode;
    Pixels image;
};

// A is only blue, C only green and D only red, so a mix-up of channels shows as well as one of
// places.
constexpr std::uint32_t A = 0x000000AA;
constexpr std::uint32_t C = 0x0000CC00;
constexpr std::uint32_t D = 0x00DD0000;
constexpr std::uint32_t E = 0x00EEEEEE;

// The file order is A, C, C, then C, D, E. With code 0 the first three form the bottom row, so the
// image reads C, D, E, A, C, C; with code 3 each row is mirrored instead, giving C, C, A, E, D, C.
const RunAcrossRows RUNS_ACROSS_ROWS[] = {
    {0, {C, D, E, A, C, C}},
    {1, {E, D, C, C, C, A}},
    {2, {A, C, C, C, D, E}},
    {3, {C, C, A, E, D, C}},
};

class TgaRunTest : public testing::TestWithParam<std::tuple<int, RunAcrossRows>> {};

// The run of three has two pixels in one row and one in the next, and the raw packet after it must
// start in the right column.
TEST_P(TgaRunTest, RunsContinueOnTheNextRow)
{
    const int depth = std::get<0>(GetParam());
    const RunAcrossRows& c = std::get<1>(GetParam());
    Bytes file = HeaderBytes({10, 3, 2, depth, c.orderCode << 4});
    AppendRaw(file, {A}, depth);
    AppendRun(file, 3, C, depth);
    AppendRaw(file, {D, E}, depth);

    PELKBuffer buffer;
    Load(buffer, file);

    EXPECT_EQ(PixelsOf(buffer), c.image);
}

INSTANTIATE_TEST_SUITE_P(AllOrders, TgaRunTest,
                         testing::Combine(testing::Values(24, 32), testing::ValuesIn(RUNS_ACROSS_ROWS)),
                         [](const testing::TestParamInfo<TgaRunTest::ParamType>& info) {
                             return "Depth" + std::to_string(std::get<0>(info.param)) + "Order" +
                                    std::to_string(std::get<1>(info.param).orderCode);
                         });

TEST(TgaReaderTest, ThirtyTwoBitPixelDropsItsAlphaByte)
{
    Bytes file = HeaderBytes({2, 1, 1, 32, 0});
    // The bytes are blue, green, red and alpha, so the pixel is 0x302010 and the 0x40 is lost.
    file.insert(file.end(), {0x10, 0x20, 0x30, 0x40});
    PELKBuffer buffer;
    Load(buffer, file);
    EXPECT_EQ(PixelsOf(buffer), Pixels{0x00302010});
}

TEST(TgaReaderTest, RunAndRawPacketHeaders)
{
    Bytes file = HeaderBytes({10, 5, 1, 24, 0x20});
    // 0x82 has the top bit set and 2 in the rest, a run of 2 + 1 = 3 pixels; the bytes 00 00 FF
    // are pure red.
    file.insert(file.end(), {0x82, 0x00, 0x00, 0xFF});
    // 0x01 starts a raw packet of two pixels. Blue comes first, so 01 02 03 reads as 0x030201.
    file.insert(file.end(), {0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    PELKBuffer buffer;
    Load(buffer, file);
    EXPECT_EQ(PixelsOf(buffer), (Pixels{0xFF0000, 0xFF0000, 0xFF0000, 0x030201, 0x060504}));
}

TEST(TgaReaderTest, SkipsTheIdField)
{
    TgaHeader header{2, 2, 1, 24, 0x20};
    header.idLength = 5;
    Bytes file = HeaderBytes(header);
    // If the field were not skipped, the first pixel would read as 0xEEEEEE.
    file.insert(file.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    AppendPixel(file, P1, 24);
    AppendPixel(file, P2, 24);
    PELKBuffer buffer;
    Load(buffer, file);
    EXPECT_EQ(PixelsOf(buffer), (Pixels{P1, P2}));
}

TEST(TgaReaderTest, MissingBytesReadAsFF)
{
    // The second pixel stops after its blue byte.
    Bytes file = HeaderBytes({2, 2, 2, 24, 0x20});
    AppendPixel(file, P1, 24);
    // Only blue is there; green and red are filled with FF, which gives 0xFFFF01. The two pixels
    // of the second row are missing altogether and come out white.
    file.push_back(0x01);
    PELKBuffer buffer;
    Load(buffer, file);
    EXPECT_EQ(PixelsOf(buffer), (Pixels{P1, 0xFFFF01, 0xFFFFFF, 0xFFFFFF}));
}

TEST(TgaReaderTest, MissingPacketHeadersReadAsWhiteRuns)
{
    Bytes file = HeaderBytes({10, 3, 3, 32, 0x20});
    // After this packet the next header is missing and reads as 0xFF, a run of 128 whose colour is
    // also FF bytes. It covers the remaining eight pixels.
    AppendRaw(file, {P1}, 32);
    PELKBuffer buffer;
    Load(buffer, file);
    Pixels expected(9, 0xFFFFFF);
    expected[0] = P1;
    EXPECT_EQ(PixelsOf(buffer), expected);
}

TEST(TgaReaderTest, PacketsPastTheLastPixelAreDropped)
{
    // A 2 x 2 image, then a run of 128 and a raw packet of 128 pixels.
    Bytes run = HeaderBytes({10, 2, 2, 24, 0x20});
    AppendRaw(run, {P1, P2, P3}, 24);
    // Only one pixel is still free, so 127 of the 128 must be dropped without touching memory past
    // the image.
    AppendRun(run, 128, P4, 24);
    Bytes raw = HeaderBytes({10, 2, 2, 24, 0x20});
    // Here the very first packet is too long: four pixels are used and 124 left over.
    AppendRaw(raw, Pixels(128, P4), 24);

    PELKBuffer buffer;
    Load(buffer, run);
    EXPECT_EQ(PixelsOf(buffer), (Pixels{P1, P2, P3, P4}));
    // Loads into the buffer that already holds the first image, so the new pixels must replace the
    // old ones.
    Load(buffer, raw);
    EXPECT_EQ(PixelsOf(buffer), Pixels(4, P4));
}

struct Undecoded {
    const char* name;
    int imageType;
    int depth;
    int descriptor;
};

// Googletest uses this to print the parameter; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const Undecoded& c)
{
    return out << c.name;
}

class TgaUndecodedTest : public testing::TestWithParam<Undecoded> {};

TEST_P(TgaUndecodedTest, GivesABlackImageOfTheHeaderSize)
{
    const Undecoded& c = GetParam();
    Bytes file = HeaderBytes({c.imageType, 3, 2, c.depth, c.descriptor});
    // 64 bytes are more than six pixels need even at 32 bits, and none is zero. Black can
    // therefore come neither from decoding them nor from a file cut short, which would give white.
    file.insert(file.end(), 64, 0x7F);
    PELKBuffer buffer;
    Load(buffer, file);
    ASSERT_EQ(buffer.width, 3);
    ASSERT_EQ(buffer.height, 2);
    EXPECT_EQ(PixelsOf(buffer), Pixels(6, 0));
}

// The order codes from 4 up set bits 6 or 7 of the descriptor, as 4 << 4 = 0x40 does, and turn an
// otherwise readable type and depth into an undecoded one.
INSTANTIATE_TEST_SUITE_P(Cases, TgaUndecodedTest,
                         testing::Values(Undecoded{"greyscale", 3, 8, 0}, Undecoded{"greyscale run-length", 11, 8, 0},
                                         Undecoded{"colour-mapped type without a map", 1, 8, 0},
                                         Undecoded{"no image data", 0, 24, 0}, Undecoded{"16-bit", 2, 16, 0},
                                         Undecoded{"16-bit run-length", 10, 16, 0}, Undecoded{"15-bit", 2, 15, 0},
                                         Undecoded{"8-bit true-colour", 2, 8, 0},
                                         Undecoded{"order code 4", 2, 24, 0x40},
                                         Undecoded{"order code 8 run-length", 10, 32, 0x80},
                                         Undecoded{"order code 15", 2, 32, 0xF0}),
                         [](const testing::TestParamInfo<Undecoded>& info) {
                             // Googletest allows only letters, digits and underscores, so "16-bit
                             // run-length" becomes 16_bit_run_length. Names in the list must still
                             // differ after this.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char may hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(TgaReaderTest, DescriptorLowBitsAreIgnored)
{
    // 0x28 is the top-row-first bit 0x20 plus 8 in the low four bits, where TGA keeps the number
    // of alpha bits.
    Bytes file = HeaderBytes({2, 2, 1, 32, 0x28});
    AppendPixel(file, P1, 32);
    AppendPixel(file, P2, 32);
    PELKBuffer buffer;
    Load(buffer, file);
    EXPECT_EQ(PixelsOf(buffer), (Pixels{P1, P2}));
}

TEST(TgaReaderTest, LoadingResetsTheDrawingAttributes)
{
    // Stands in for a drawing target outside the buffer; loading must let go of it.
    std::uint32_t outside[4] = {};
    Bytes file = HeaderBytes({2, 1, 1, 24, 0});
    AppendPixel(file, P1, 24);
    PELKBuffer buffer;
    buffer.SetColorKey(0xFF00FF);
    buffer.SetAlpha(0.5f);
    buffer.SetTarget(outside);

    Load(buffer, file);
    EXPECT_EQ(buffer.colorKey, NO_COLOR_KEY);
    EXPECT_EQ(buffer.alpha, 0.0f);
    EXPECT_EQ(buffer.target, nullptr);

    // The reset is not a lock: a key set after loading takes effect as usual.
    buffer.SetColorKey(0xFF00FF);
    EXPECT_EQ(buffer.colorKey, 0xFF00FFu);
}

// A colour-mapped file is not decoded; the process goes on and the caller can
// tell it from the other outcomes.
TEST(TgaReaderTest, ColorMappedFilesGiveZeroPixelsOfTheHeaderSize)
{
    // Types 1 and 9 are the plain and run-length forms of colour-mapped images.
    for (int imageType : {1, 9}) {
        TgaHeader header{imageType, 3, 2, 8, 0};
        header.colorMapType = 1;
        Bytes file = HeaderBytes(header);
        // The filler is not zero, so the zero pixels below cannot have been read from the file.
        file.resize(file.size() + 64, 0x55);
        const std::string path = WriteTestFile(file);
        PELKBuffer buffer;
        EXPECT_EQ(buffer.LoadTGAWithStatus(path.c_str()), TGAStatus::ColorMapped);
        EXPECT_EQ(PixelsOf(buffer), std::vector<std::uint32_t>(6, 0u));
        PELKBuffer plain;
        plain.LoadTGA(path.c_str());
        // The call without a status must leave the same pixels as the one with it.
        EXPECT_EQ(PixelsOf(plain), PixelsOf(buffer));
    }
}

TEST(TgaReaderTest, TheStatusTellsEveryOutcome)
{
    Bytes complete = HeaderBytes({2, 2, 1, 24, 0});
    AppendPixel(complete, 0x010203, 24);
    AppendPixel(complete, 0x040506, 24);
    // One byte short, so only the red of the last pixel is missing; that is already enough for
    // CutShort.
    const Bytes cut(complete.begin(), complete.end() - 1);
    // A colour map is told before a size the file cannot back.
    const Bytes hugeColorMapped = HeaderBytes({1, 4000, 4000, 8, 0, 0, 1});
    // The grey file has no pixel bytes at all and still counts as NotDecoded, not CutShort. Ten
    // bytes are less than the 18 of a header. 4000 x 4000 pixels would need 250000 bytes after the
    // header, at one per 64 pixels, and there are none.
    const struct {
        const char* name;
        Bytes file;
        TGAStatus status;
    } cases[] = {
        {"complete", complete, TGAStatus::Decoded},
        {"cut", cut, TGAStatus::CutShort},
        {"grey", HeaderBytes({3, 2, 2, 8, 0}), TGAStatus::NotDecoded},
        {"short header", Bytes(10, 0), TGAStatus::Unreadable},
        {"too large", HeaderBytes({2, 4000, 4000, 24, 0}), TGAStatus::TooLarge},
        {"colour-mapped, too large", hugeColorMapped, TGAStatus::ColorMapped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PELKBuffer buffer;
        // All cases share one file name, which works because each file is loaded before the next
        // is written.
        EXPECT_EQ(buffer.LoadTGAWithStatus(WriteTestFile(c.file).c_str()), c.status);
    }
    // The status names the colour map, yet the size limit still holds: the buffer stays empty
    // instead of getting 16 million zero pixels, unlike the 3 x 2 files in the test above.
    PELKBuffer unbacked;
    unbacked.LoadTGAWithStatus(WriteTestFile(hugeColorMapped).c_str());
    EXPECT_EQ(unbacked.width, 0);
    EXPECT_EQ(unbacked.GetPixels(), nullptr);
    PELKBuffer missing;
    // A file that cannot be opened gives the same status as one with too short a header.
    EXPECT_EQ(missing.LoadTGAWithStatus("no such file.tga"), TGAStatus::Unreadable);
}

} // namespace
