// The renderer's span loop on every pixel path: the portable loop's pixels
// and depth values for every span of a row, textured or not, and nothing
// outside the span touched (spans of other tiles may be drawn at the same
// time by other threads).
#include "scene/render_span.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pelk::detail::ShadedSpan;
using pelk::detail::SpanTexture;

constexpr int WIDTH = 37;
constexpr std::uint32_t GUARD_PIXEL = 0xABCDEF12u;
constexpr float GUARD_DEPTH = -7.0f;

struct Row {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(WIDTH, GUARD_PIXEL);
    // Every second value is nearer than any q of the span, so both sides of
    // the depth test occur in every group.
    std::vector<float> depth = std::vector<float>(WIDTH, GUARD_DEPTH);
};

Row Shade(int begin, int end, const SpanTexture& texture)
{
    Row row;
    for (int x = begin; x < end; ++x) {
        row.depth[std::size_t(x)] = x % 2 == 0 ? 0.0f : 100.0f;
    }
    ShadedSpan span{};
    span.pixels = row.pixels.data();
    span.depth = row.depth.data();
    span.begin = begin;
    span.end = end;
    span.rowWidth = WIDTH;
    // Lights below 0 and above 1 at the ends, texture coordinates beyond [0, 1].
    span.start = {0.5f, -0.2f, 0.1f, -0.3f, 0.2f, 1.4f};
    span.step = {0.01f, 0.013f, 0.017f, 0.03f, 0.021f, -0.04f};
    pelk::detail::ShadeSpan(span, texture, pelk::detail::ChooseSpanGroups(texture));
    return row;
}

class RenderSpanTest : public PixelPathTest {};

TEST_P(RenderSpanTest, EverySpanGivesThePortablePixelsAndTouchesNothingElse)
{
    std::vector<std::uint32_t> texels(5 * 3);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = 0x00FF8040u + std::uint32_t(i) * 0x00030507u;
    }
    for (const SpanTexture& texture : {SpanTexture{nullptr, 0, 0}, SpanTexture{texels.data(), 5, 3}}) {
        for (int begin = 0; begin <= WIDTH; ++begin) {
            for (int end = begin; end <= WIDTH; ++end) {
                Row expected;
                {
                    const ForcedPixelPath portable(pelk::detail::PixelPath::Portable);
                    expected = Shade(begin, end, texture);
                }
                const Row drawn = Shade(begin, end, texture);
                ASSERT_EQ(drawn.pixels, expected.pixels) << "span " << begin << "-" << end;
                ASSERT_EQ(drawn.depth, expected.depth) << "span " << begin << "-" << end;
                for (int x = 0; x < WIDTH; ++x) {
                    if (x < begin || x >= end) {
                        ASSERT_EQ(drawn.pixels[std::size_t(x)], GUARD_PIXEL) << "pixel " << x;
                        ASSERT_EQ(drawn.depth[std::size_t(x)], GUARD_DEPTH) << "pixel " << x;
                    }
                }
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(RenderSpanTest);

} // namespace
