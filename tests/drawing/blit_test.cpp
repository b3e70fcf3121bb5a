/*
 * Checks how one PELKBuffer is drawn onto another buffer or a raw pixel array, by copying its
 * pixels or by using it as a mask for a fill colour. A table of operations is crossed with a table
 * of alpha and colour key settings, and each pair draws one three-pixel row that is compared with
 * a row written out by hand. The remaining tests look at geometry: negative positions, rectangles
 * reaching past the source, and null or empty buffers. They use a source whose pixels encode their
 * own coordinates, so a shifted copy shows up as a wrong value.
 */
#include "drawing/buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Row = std::array<std::uint32_t, 3>;

constexpr std::uint32_t MAGENTA = 0x00FF00FF;
constexpr std::uint32_t RED = 0x00FF0000;
constexpr std::uint32_t BLUE = 0x000000FF;
constexpr std::uint32_t GREEN = 0x0000FF00;
// Magenta with a high byte: differs from the key 0xFF00FF in all 32 bits.
constexpr std::uint32_t MAGENTA_HIGH = 0x01FF00FF;

// Every operation draws the 3 x 1 source [MAGENTA, RED, MAGENTA_HIGH] over a
// 3 x 1 destination of BLUE; the fills paint GREEN.
struct Operation {
    // Becomes part of the generated test name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    // Selects the expected row: true compares with `filled`, false with `blitted`.
    bool fill;
    void (*draw)(PELKBuffer& source, PELKBuffer& destination);
};

const Operation OPERATIONS[] = {
    {"Blit", false, [](PELKBuffer& s, PELKBuffer& d) { s.Blit(&d, 0, 0); }},
    {"BlitRect", false, [](PELKBuffer& s, PELKBuffer& d) { s.BlitRect(&d, 0, 0, 3, 1, 0, 0); }},
    {"BlitRectTo", false, [](PELKBuffer& s, PELKBuffer& d) { s.BlitRectTo(d.pixels, 3, 1, 0, 0, 3, 1, 0, 0); }},
    {"CopyToTarget", false,
     [](PELKBuffer& s, PELKBuffer& d) {
         // CopyToTarget takes no destination or size, so the target must be set first and have
         // room for the whole source, here 3 pixels.
         s.SetTarget(d.pixels);
         s.CopyToTarget();
     }},
    {"FillMasked", true, [](PELKBuffer& s, PELKBuffer& d) { s.FillMasked(&d, 0, 0, 3, 1, 0, 0, GREEN); }},
    {"FillMaskedTo", true,
     [](PELKBuffer& s, PELKBuffer& d) { s.FillMaskedTo(d.pixels, 3, 1, 0, 0, 3, 1, 0, 0, GREEN); }},
};

// Alpha is the weight of the old destination pixel, so 0 draws opaquely. A pixel equal to the
// colour key is skipped and stays BLUE, and the comparison includes the high byte, so MAGENTA_HIGH
// is still drawn with the key MAGENTA.
struct DrawCase {
    const char* name;
    float alpha;
    std::uint32_t colorKey;
    Row blitted;
    // A fill takes only the shape from the source, so the RED pixel also turns GREEN.
    Row filled;
};

const DrawCase CASES[] = {
    {"Opaque", 0.0f, NO_COLOR_KEY, {MAGENTA, RED, MAGENTA_HIGH}, {GREEN, GREEN, GREEN}},
    {"OpaqueKeyed", 0.0f, MAGENTA, {BLUE, RED, MAGENTA_HIGH}, {BLUE, GREEN, GREEN}},
    // 0.5 over BLUE: 127.5 truncates to 127 (0x7F); 255 stays 255.
    {"Translucent", 0.5f, NO_COLOR_KEY, {0x7F00FF, 0x7F007F, 0x7F00FF}, {0x007F7F, 0x007F7F, 0x007F7F}},
    {"TranslucentKeyed", 0.5f, MAGENTA, {BLUE, 0x7F007F, 0x7F00FF}, {BLUE, 0x007F7F, 0x007F7F}},
    // -0 equals 0, so it is opaque and copies the high byte.
    {"NegativeZeroAlpha", -0.0f, NO_COLOR_KEY, {MAGENTA, RED, MAGENTA_HIGH}, {GREEN, GREEN, GREEN}},
    // The smallest non-zero alpha mixes: the mix drops the high byte.
    {"SmallestAlpha",
     std::numeric_limits<float>::denorm_min(),
     NO_COLOR_KEY,
     {MAGENTA, RED, MAGENTA},
     {GREEN, GREEN, GREEN}},
};

class FourCasesTest : public testing::TestWithParam<std::tuple<Operation, DrawCase>> {};

TEST_P(FourCasesTest, DrawsTheExpectedRow)
{
    const Operation& operation = std::get<0>(GetParam());
    const DrawCase& c = std::get<1>(GetParam());
    PELKBuffer source(3, 1);
    source.PutPixel(0, 0, MAGENTA);
    source.PutPixel(1, 0, RED);
    source.PutPixel(2, 0, MAGENTA_HIGH);
    source.SetAlpha(c.alpha);
    source.SetColorKey(c.colorKey);
    PELKBuffer destination(3, 1);
    // BLUE rather than zero, so that a skipped pixel can be told from one overwritten with 0.
    destination.Clear(BLUE);

    operation.draw(source, destination);

    const Row drawn{destination.GetPixel(0, 0), destination.GetPixel(1, 0), destination.GetPixel(2, 0)};
    EXPECT_EQ(drawn, operation.fill ? c.filled : c.blitted);
}

INSTANTIATE_TEST_SUITE_P(AllOperations, FourCasesTest,
                         testing::Combine(testing::ValuesIn(OPERATIONS), testing::ValuesIn(CASES)),
                         [](const testing::TestParamInfo<FourCasesTest::ParamType>& info) {
                             // Joins both names, as in Blit_OpaqueKeyed, which must stay unique
                             // across the suite.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A source whose pixel (x, y) tells its own position.
void NumberedSource(PELKBuffer& buffer)
{
    for (int y = 0; y < buffer.height; ++y) {
        for (int x = 0; x < buffer.width; ++x) {
            // Pixel (3, 2) becomes 0x010203. The bit at 0x010000 keeps pixel (0, 0) apart from a
            // zeroed destination, and each coordinate has one byte, so sides must not exceed 256.
            buffer.PutPixel(x, y, 0x010000u | std::uint32_t(y) << 8 | std::uint32_t(x));
        }
    }
}

TEST(BlitTest, NegativeOffsetsDrawTheLowerRightPartAtTheCorner)
{
    PELKBuffer source(20, 10);
    NumberedSource(source);
    PELKBuffer destination(100, 100);

    source.Blit(&destination, -10, -5);

    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Ten columns and five rows fall off the destination, which leaves a 10 x 5 part; its
            // corner shows source pixel (10, 5), 0x01050A.
            const std::uint32_t expected = x < 10 && y < 5 ? source.GetPixel(x + 10, y + 5) : 0u;
            ASSERT_EQ(destination.GetPixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST(BlitTest, BlitRectCutAtTheLeftEdgeStartsLaterInTheRectangle)
{
    PELKBuffer source(80, 16);
    NumberedSource(source);
    PELKBuffer destination(100, 100);

    // The right and bottom bounds are exclusive, so the rectangle holds columns 64 to 71. Placed
    // at x = -3 it loses its first three, and columns 67 to 71 land on x = 0 to 4.
    source.BlitRect(&destination, 64, 0, 72, 16, -3, 0);

    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t expected = x < 5 && y < 16 ? source.GetPixel(x + 67, y) : 0u;
            ASSERT_EQ(destination.GetPixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST(BlitTest, MissingOrEmptyDestinationsAndSourcesDrawNothing)
{
    PELKBuffer source(4, 4);
    source.Clear(RED);
    PELKBuffer empty;
    std::vector<std::uint32_t> raw(16, BLUE);

    source.Blit(nullptr, 0, 0);
    source.BlitRect(nullptr, 0, 0, 4, 4, 0, 0);
    source.FillMasked(nullptr, 0, 0, 4, 4, 0, 0, GREEN);
    source.BlitRectTo(nullptr, 4, 4, 0, 0, 4, 4, 0, 0);
    source.FillMaskedTo(nullptr, 4, 4, 0, 0, 4, 4, 0, 0, GREEN);
    // No target was set on this source, so its target is still null.
    source.CopyToTarget();
    source.Blit(&empty, 0, 0);
    source.FillMasked(&empty, 0, 0, 4, 4, 0, 0, GREEN);
    source.BlitRectTo(raw.data(), 0, 0, 0, 0, 4, 4, 0, 0);
    EXPECT_EQ(empty.GetPixels(), nullptr);

    // From here the roles are swapped: the destination is valid and the source has no pixels, so
    // `raw` must keep its BLUE.
    empty.SetTarget(raw.data());
    empty.CopyToTarget();
    empty.BlitRectTo(raw.data(), 4, 4, 0, 0, 4, 4, 0, 0);
    empty.FillMaskedTo(raw.data(), 4, 4, 0, 0, 4, 4, 0, 0, GREEN);
    EXPECT_EQ(raw, std::vector<std::uint32_t>(16, BLUE));
}

TEST(BlitTest, SourceRectangleReachingOutsideTheSourceIsCutToIt)
{
    PELKBuffer source(4, 4);
    NumberedSource(source);
    PELKBuffer destination(10, 10);

    source.BlitRect(&destination, -2, -1, 9, 9, 0, 0);

    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Cutting the source rectangle also moves the drawing: column -2 belongs to x = 0, so
            // column 0 lands on x = 2 and the four real columns cover 2 to 5. Rows likewise start
            // at y = 1.
            const bool drawn = x >= 2 && x < 6 && y >= 1 && y < 5;
            ASSERT_EQ(destination.GetPixel(x, y), drawn ? source.GetPixel(x - 2, y - 1) : 0u)
                << "at " << x << ", " << y;
        }
    }
}

} // namespace
