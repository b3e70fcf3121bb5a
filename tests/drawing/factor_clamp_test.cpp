// Factors outside [0, 1] mix as the nearer end (NaN as 1, drawing nothing)
// in every translucent drawing operation, on every pixel path.

#include "drawing/buffer.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

// The channels of OLD are all 128 and those of INK are 80, 40 and 10, so a result shows which of
// the two colours won, and swapped channels show too.
constexpr std::uint32_t OLD = 0x00808080;
constexpr std::uint32_t INK = 0x0050280A;
constexpr int SIDE = 24; // long enough for every vector width

struct Operation {
    std::string name;
    // Draws INK translucently by `factor` over every pixel of `destination`.
    std::function<void(PELKBuffer& destination, float factor)> draw;
};

enum class Drawing { Blit, FillMasked, BlitScaled };

// Draws through a separate source buffer whose alpha carries the factor. The source has no colour
// key, so each of its pixels takes part.
void DrawInk(PELKBuffer& destination, float factor, Drawing drawing)
{
    PELKBuffer source(SIDE, SIDE);
    // For the fill the source is a white mask, so INK can only come from the colour argument.
    source.Clear(drawing == Drawing::FillMasked ? 0x00FFFFFF : INK);
    source.SetAlpha(factor);
    if (drawing == Drawing::FillMasked) {
        source.FillMasked(&destination, 0, 0, SIDE, SIDE, 0, 0, INK);
    } else if (drawing == Drawing::Blit) {
        source.Blit(&destination, 0, 0);
    } else {
        // Source and destination rectangle have the same size, so scaling maps pixels one to one.
        source.BlitScaled(&destination, 0, 0, SIDE, SIDE, FILTER_NEAREST);
    }
}

const Operation OPERATIONS[] = {
    {"BlendPixel",
     [](PELKBuffer& d, float factor) {
         for (int y = 0; y < SIDE; ++y) {
             for (int x = 0; x < SIDE; ++x) {
                 d.BlendPixel(x, y, factor, INK);
             }
         }
     }},
    {"FillRectBlend",
     [](PELKBuffer& d, float factor) {
         // Here the alpha of the destination itself is the factor, unlike the operations that read
         // it from a source.
         d.SetAlpha(factor);
         d.FillRectBlend(0, 0, SIDE, SIDE, INK);
     }},
    {"DrawLineBlend",
     [](PELKBuffer& d, float factor) {
         d.SetAlpha(factor);
         for (int y = 0; y < SIDE; ++y) {
             // The end point is inclusive, so SIDE - 1 completes the row.
             d.DrawLineBlend(0, y, SIDE - 1, y, INK);
         }
     }},
    {"Blit", [](PELKBuffer& d, float factor) { DrawInk(d, factor, Drawing::Blit); }},
    {"FillMasked", [](PELKBuffer& d, float factor) { DrawInk(d, factor, Drawing::FillMasked); }},
    {"BlitScaled", [](PELKBuffer& d, float factor) { DrawInk(d, factor, Drawing::BlitScaled); }},
};

class FactorClampTest : public PixelPathTest {};

TEST_P(FactorClampTest, FactorsOutsideTheUnitRangeMixAsItsNearerEnd)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // clang-format off
    const struct {
        // Weight of the old pixel. Unclamped, -1 would give red 2 * 80 - 128 = 32 instead of 80,
        // and 2 would give 2 * 128 - 80 = 176 instead of 128. The values -1e-45f and 1.0000001f
        // round to the floats right next to 0 and 1.
        float factor;
        std::uint32_t expected;
    } cases[] = {
        {-1.0f, INK}, {-1e-45f, INK}, {-infinity, INK},
        {1.5f, OLD},  {2.0f, OLD},    {1.0000001f, OLD}, {infinity, OLD},
        {std::numeric_limits<float>::quiet_NaN(), OLD},
        {0.5f, 0x00685445}, // inside: the rule itself, (128 + 80) / 2 and so on, truncated
    };
    // clang-format on
    for (const Operation& operation : OPERATIONS) {
        for (const auto& c : cases) {
            // A fresh destination for each case, because drawing changes its pixels and some
            // operations also change its alpha.
            PELKBuffer destination(SIDE, SIDE);
            destination.Clear(OLD);
            operation.draw(destination, c.factor);
            for (int i = 0; i < SIDE * SIDE; ++i) {
                ASSERT_EQ(destination.pixels[i], c.expected) << operation.name << " at " << c.factor << ", pixel " << i
                                                             << std::hex << ": 0x" << destination.pixels[i];
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(FactorClampTest);

} // namespace
