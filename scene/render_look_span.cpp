// The pixel loop of spans with a look (render_look.h): the portable one,
// or the active path's vector loop where it has one.

#include "render_look.h"

#include "../drawing/alpha_rule.h"
#include "render_lit_texel.h"
#include "render_look_kernels.h"
#include "render_sampling.h"

namespace pelk::detail {

extern const LookKernels AVX2_LOOK_KERNELS;

const PathTables<LookKernels> LOOK_KERNELS{nullptr, nullptr, nullptr, PELK_X86_TABLE(AVX2_LOOK_KERNELS)};

namespace {

// The level of detail where the coordinates are (u, v) and 1 / q is w.
int DetailAt(const ShadedSpan& span, const MipLevel& base, float u, float v, float w)
{
    const float width = static_cast<float>(base.width), height = static_cast<float>(base.height);
    // Quotient rule for u = uq / q, scaled to texels per pixel: with step.uq 0.02, u 0.5, step.q
    // 0.01, w 2 and width 256, ux is (0.02 - 0.005) * 2 * 256 = 7.68. The AVX2 loop multiplies in
    // the same order; regrouping here would round differently and could pick another level there.
    const float ux = (span.step.uq - u * span.step.q) * w * width;
    const float vx = (span.step.vq - v * span.step.q) * w * height;
    const float uy = (span.stepY.uq - u * span.stepY.q) * w * width;
    const float vy = (span.stepY.vq - v * span.stepY.q) * w * height;
    const float across = ux * ux + vx * vx, down = uy * uy + vy * vy;
    // The larger footprint decides, passed on as a squared length, which spares a square root.
    return LevelOfDetail(across > down ? across : down);
}

// What a span's pixels read: no texture (white) or the look's sampling.
constexpr int SAMPLE_WHITE = -1;

template <int SAMPLING>
std::uint32_t TexelAt(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, float u, float v,
                      float w)
{
    const MipLevel base{texture.pixels, texture.width, texture.height};
    // Only the trilinear instance dereferences look.levels, which may be null for the others.
    if constexpr (SAMPLING == SAMPLE_TRILINEAR) {
        return SampleTrilinear(*look.levels, look.wrap, u, v, DetailAt(span, base, u, v, w));
    } else if constexpr (SAMPLING == SAMPLE_BILINEAR) {
        return SampleBilinear(base, look.wrap, u, v);
    } else if constexpr (SAMPLING == SAMPLE_NEAREST) {
        return SampleNearest(base, look.wrap, u, v);
    } else {
        return 0xFFFFFFFFu;
    }
}

// Pixels [from, to) of the span, each choice made once for the span, not per pixel.
template <int SAMPLING, bool FOGGED, bool TRANSLUCENT>
void ShadeLookPixels(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, int from, int to)
{
    for (int x = from; x < to; ++x) {
        // Counted from span.begin, not from, so a group handed over by a vector loop gets the
        // values it would have in a whole-span run.
        const float k = static_cast<float>(x - span.begin);
        const float q = span.start.q + span.step.q * k;
        // Equal depth keeps the pixel already there, and the negated form also skips a q that is
        // NaN.
        if (!(q > span.depth[x])) {
            continue;
        }
        if (!TRANSLUCENT) {
            span.depth[x] = q;
        }
        const float w = 1.0f / q;
        const float u = (span.start.uq + span.step.uq * k) * w;
        const float v = (span.start.vq + span.step.vq * k) * w;
        const std::uint32_t texel = TexelAt<SAMPLING>(span, texture, look, u, v, w);
        std::uint32_t color = LitTexel(span, k, w, texel);
        if (FOGGED) {
            color = look.fog.Apply(color, w);
        }
        if (TRANSLUCENT) {
            // The alpha is passed in the top byte, as in a texel, so 0xFF000000 stands for 255.
            const std::uint32_t alpha = look.texelAlpha ? texel : 0xFF000000u;
            color = MixByShare(span.pixels[x], color, DrawnShare(alpha, look.opacity));
        }
        span.pixels[x] = color;
    }
}

// Indexed [fogged][translucent], the order of the template's two flags; swapping either side alone
// would mix up fog and translucency.
template <int SAMPLING>
constexpr LookPixelRange LOOK_PIXELS[2][2] = {
    {ShadeLookPixels<SAMPLING, false, false>, ShadeLookPixels<SAMPLING, false, true>},
    {ShadeLookPixels<SAMPLING, true, false>, ShadeLookPixels<SAMPLING, true, true>}};

} // namespace

// Picks the portable loop first even when a vector loop will run, because that loop hands back the
// groups it cannot take, such as trilinear pixels on different pairs of levels.
void ShadeLookSpan(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look)
{
    const bool fogged = look.fog.mode != FOG_OFF;
    const bool translucent = look.translucent;
    LookPixelRange portable = nullptr;
    if (texture.pixels == nullptr) {
        portable = LOOK_PIXELS<SAMPLE_WHITE>[fogged][translucent];
    } else if (look.sampling == SAMPLE_TRILINEAR && look.levels != nullptr) {
        portable = LOOK_PIXELS<SAMPLE_TRILINEAR>[fogged][translucent];
    } else if (look.sampling == SAMPLE_BILINEAR || look.sampling == SAMPLE_TRILINEAR) {
        // Trilinear without levels falls back to filtering the image itself. TakesGroups refuses
        // that case, so the vector trilinear loop does not meet null levels.
        portable = LOOK_PIXELS<SAMPLE_BILINEAR>[fogged][translucent];
    } else {
        portable = LOOK_PIXELS<SAMPLE_NEAREST>[fogged][translucent];
    }
    const LookKernels* kernels = LOOK_KERNELS.Active();
    if (kernels != nullptr && TakesGroups(texture, look)) {
        // TakesGroups has checked that sampling is 0 to 2, so it can index the table directly;
        // other values end in the portable nearest loop.
        kernels->groups[look.sampling](span, texture, look, portable);
        return;
    }
    portable(span, texture, look, span.begin, span.end);
}

} // namespace pelk::detail
