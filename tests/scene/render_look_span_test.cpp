// The look's span loop on every pixel path: the portable loop's pixels and
// depth values for every span of a row, nearest, bilinear and trilinear with
// each wrap, fog and translucency (the vector loop's groups, its masked last
// group and the groups it hands back whole), and nothing outside the span
// touched.
#include "scene/render_look.h"
#include "span_rows.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelk::detail;

using span_rows::Row;
using span_rows::WIDTH;

// Receding along the row: the level of detail climbs through several
// levels, the coordinates run past [0, 1] and the light past [0, 1]; near,
// the texture is magnified or read from its first levels.
struct SpanShape {
    const char* name;
    SpanAttributes start;
    SpanAttributes step;
    SpanAttributes stepY;
};

const SpanShape SHAPES[] = {
    {"receding",
     {0.5f, -0.3f, 0.2f, -0.3f, 0.2f, 1.4f},
     {-0.012f, 0.05f, -0.031f, 0.03f, 0.021f, -0.04f},
     {0.001f, 0.02f, 0.03f, 0.0f, 0.0f, 0.0f}},
    {"near",
     {0.5f, 0.2f, 0.1f, 0.6f, 0.5f, 0.4f},
     {-0.002f, 0.006f, 0.002f, 0.01f, 0.0f, -0.01f},
     {0.0005f, 0.001f, 0.004f, 0.0f, 0.0f, 0.0f}},
    // u exactly 1 and v a hair below 0 at every pixel: wrapped coordinates of 1, the last texel.
    {"edges", {0.5f, 0.5f, -5e-11f, 0.7f, 0.7f, 0.7f}, {}, {}},
};

Row Shade(int begin, int end, const SpanTexture& texture, const SpanLook& look, const SpanShape& shape)
{
    Row row;
    for (int x = begin; x < end; ++x) {
        row.depth[std::size_t(x)] = x % 3 == 0 ? 100.0f : 0.0f;
        row.pixels[std::size_t(x)] = 0x11223344u * std::uint32_t(x + 1);
    }
    ShadedSpan span{};
    span.pixels = row.pixels.data();
    span.depth = row.depth.data();
    span.begin = begin;
    span.end = end;
    span.rowWidth = WIDTH;
    span.start = shape.start;
    span.step = shape.step;
    span.stepY = shape.stepY;
    ShadeLookSpan(span, texture, look);
    return row;
}

class RenderLookSpanTest : public PixelPathTest {};

TEST_P(RenderLookSpanTest, EverySpanGivesThePortablePixelsAndTouchesNothingElse)
{
    std::mt19937 random(11);
    std::vector<std::uint32_t> texels(64 * 32);
    for (std::uint32_t& texel : texels) {
        texel = random();
    }
    MipLevels levels;
    levels.Build(texels.data(), 64, 32);
    const SpanTexture texture{texels.data(), 64, 32};
    FogRule linear;
    linear.mode = FOG_LINEAR_RULE;
    linear.color = 0x00405060u;
    linear.start = 2.0f;
    linear.end = 9.0f;
    FogRule step = linear;
    step.start = 5.0f;
    step.end = 5.0f;
    for (int sampling : {SAMPLE_NEAREST, SAMPLE_BILINEAR, SAMPLE_TRILINEAR}) {
        for (int wrap : {WRAP_CLAMP_RULE, WRAP_REPEAT_RULE, WRAP_MIRROR_RULE}) {
            for (const FogRule& fog : {FogRule{}, linear, step}) {
                for (int translucency = 0; translucency < 3; ++translucency) {
                    SpanLook look;
                    look.levels = &levels;
                    look.sampling = sampling;
                    look.wrap = wrap;
                    look.fog = fog;
                    look.translucent = translucency > 0;
                    look.texelAlpha = translucency > 1;
                    look.opacity = translucency > 0 ? 170 : 255;
                    for (const SpanShape& shape : SHAPES) {
                        span_rows::ExpectEverySpanAsPortable(
                            [&](int begin, int end) { return Shade(begin, end, texture, look, shape); },
                            std::string(shape.name) + ", sampling " + std::to_string(sampling) + ", wrap " +
                                std::to_string(wrap) + ", fog " + std::to_string(fog.mode) + ", translucency " +
                                std::to_string(translucency));
                    }
                }
            }
        }
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(RenderLookSpanTest);

} // namespace
