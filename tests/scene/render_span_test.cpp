// The renderer's span loop on every pixel path: the portable loop's pixels
// and depth values for every span of a row, textured or not, and nothing
// outside the span touched.
#include "scene/render_span.h"
#include "span_rows.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pelk::detail::ShadedSpan;
using pelk::detail::SpanTexture;

using span_rows::Row;
using span_rows::WIDTH;

Row Shade(int begin, int end, const SpanTexture& texture)
{
    Row row;
    // Every second value is nearer than any q of the span, so both sides of
    // the depth test occur in every group.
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
        span_rows::ExpectEverySpanAsPortable([&](int begin, int end) { return Shade(begin, end, texture); },
                                             texture.pixels != nullptr ? "textured" : "white");
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(RenderSpanTest);

} // namespace
