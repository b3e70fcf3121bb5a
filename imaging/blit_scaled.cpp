// BlitScaled and BlitTransformed: each destination row is cut to the span
// whose samples reach the source (sample_map.h), then drawn by its filter.
// Nearest spans gather their texels and draw them as a blit of this buffer
// would; bilinear spans go through the bilinear rule or its SIMD function.

#include "alpha_blit.h"
#include "bilinear_rule.h"
#include "buffer.h"
#include "sample_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace pelk::detail;

// Spans are drawn in pieces of this many pixels through buffers on the stack.
constexpr int PIECE = 256;

constexpr std::int64_t HALF = 32768; // half a pixel in 16.16

struct Point {
    std::int64_t x;
    std::int64_t y;
};

// The pixels sampled: the source's own, or a copy when it is drawn onto
// itself, so that no sample reads a pixel this drawing has written.
class SampledPixels {
public:
    SampledPixels(const PELKBuffer& source, const PELKBuffer& destination)
    {
        if (&source == &destination) {
            copy.assign(source.pixels, source.pixels + std::size_t(source.width) * std::size_t(source.height));
            pixels = copy.data();
        } else {
            pixels = source.pixels;
        }
    }

    const std::uint32_t* pixels;

private:
    std::vector<std::uint32_t> copy;
};

bool DrawsOpaque(const PELKBuffer& source)
{
    return source.alpha == 0.0f && source.colorKey == NO_COLOR_KEY && source.pixelAlpha == 0;
}

// Nearest: texelAt(i) is the source pixel of the span's i-th pixel.
template <class TexelAt>
void DrawNearestSpan(const PELKBuffer& source, std::uint32_t* destination, int count, TexelAt texelAt)
{
    if (DrawsOpaque(source)) {
        for (int i = 0; i < count; ++i) {
            destination[i] = texelAt(i);
        }
        return;
    }
    std::uint32_t texels[PIECE];
    for (int start = 0; start < count; start += PIECE) {
        const int length = std::min(PIECE, count - start);
        for (int i = 0; i < length; ++i) {
            texels[i] = texelAt(start + i);
        }
        DrawSourceRows(source, Rows{texels, 0, destination + start, 0, length, 1});
    }
}

// Bilinear: pointAt(i) is the sample point of the span's i-th pixel, within
// a pixel of the source.
template <class PointAt>
void DrawBilinearSpan(const SampledImage& image, std::uint32_t* destination, int count, PointAt pointAt)
{
    const bool fits = image.width <= MAX_SAMPLED_SIDE && image.height <= MAX_SAMPLED_SIDE;
    const AlphaKernels* kernels = fits ? ActiveAlphaKernels() : nullptr;
    std::int32_t xs[PIECE];
    std::int32_t ys[PIECE];
    for (int start = 0; start < count; start += PIECE) {
        const int length = std::min(PIECE, count - start);
        int done = 0;
        if (kernels != nullptr) {
            for (int i = 0; i < length; ++i) {
                const Point point = pointAt(start + i);
                xs[i] = static_cast<std::int32_t>(point.x);
                ys[i] = static_cast<std::int32_t>(point.y);
            }
            done = kernels->bilinear(image, xs, ys, destination + start, length);
        }
        for (int i = done; i < length; ++i) {
            const Point point = pointAt(start + i);
            std::uint32_t& pixel = destination[start + i];
            pixel = CompositeOver(pixel, BilinearSample(image, point.x, point.y), image.opacity);
        }
    }
}

SampledImage ImageOf(const PELKBuffer& source, const std::uint32_t* pixels)
{
    return SampledImage{pixels,
                        source.width,
                        source.height,
                        source.colorKey,
                        source.colorKey != NO_COLOR_KEY,
                        source.pixelAlpha != 0,
                        OpacityOf(source.alpha)};
}

bool Drawable(const PELKBuffer& source, const PELKBuffer* destination, int filter)
{
    return destination != nullptr && destination->pixels != nullptr && source.pixels != nullptr &&
           (filter == FILTER_NEAREST || filter == FILTER_BILINEAR);
}

} // namespace

void PELKBuffer::BlitScaled(PELKBuffer* destination, int x, int y, int width, int height, int filter) const
{
    if (!Drawable(*this, destination, filter) || width <= 0 || height <= 0) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + width, destination->width);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + height, destination->height);
    if (left >= right || top >= bottom) {
        return;
    }
    const SampledPixels sampled(*this, *destination);
    const bool bilinear = filter == FILTER_BILINEAR;
    // Per column: the texel for nearest, the held sample point for bilinear.
    const int columns = static_cast<int>(right - left);
    const std::int64_t lastX = std::int64_t(this->width - 1) << 16;
    const std::int64_t lastY = std::int64_t(this->height - 1) << 16;
    std::vector<std::int64_t> across(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        const std::int64_t u = ScaledPoint(left + column - x, this->width, width);
        across[std::size_t(column)] = bilinear ? std::clamp(u - HALF, std::int64_t(0), lastX) : u >> 16;
    }
    const SampledImage image = ImageOf(*this, sampled.pixels);
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::int64_t v = ScaledPoint(row - y, this->height, height);
        std::uint32_t* drawn = destination->pixels + row * destination->width + left;
        if (bilinear) {
            const std::int64_t sy = std::clamp(v - HALF, std::int64_t(0), lastY);
            DrawBilinearSpan(image, drawn, columns, [&](int i) { return Point{across[std::size_t(i)], sy}; });
        } else {
            const std::uint32_t* texels = sampled.pixels + (v >> 16) * this->width;
            DrawNearestSpan(*this, drawn, columns, [&](int i) { return texels[across[std::size_t(i)]]; });
        }
    }
}

void PELKBuffer::BlitTransformed(PELKBuffer* destination, float centreX, float centreY, float angle, float scaleX,
                                 float scaleY, int filter) const
{
    if (!Drawable(*this, destination, filter)) {
        return;
    }
    const std::optional<AffineMap> map = TransformedMap(width, height, centreX, centreY, angle, scaleX, scaleY);
    if (!map) {
        return;
    }
    const SampledPixels sampled(*this, *destination);
    const SampledImage image = ImageOf(*this, sampled.pixels);
    const bool bilinear = filter == FILTER_BILINEAR;
    // Nearest draws where the point lies in the source, bilinear where any of
    // its four texels does: everywhere else the rule leaves the pixel alone.
    const std::int64_t margin = bilinear ? HALF : 0;
    const std::int64_t uEnd = (std::int64_t(width) << 16) + margin;
    const std::int64_t vEnd = (std::int64_t(height) << 16) + margin;
    for (std::int64_t row = 0; row < destination->height; ++row) {
        const std::int64_t u = map->u0 + row * map->uPerY;
        const std::int64_t v = map->v0 + row * map->vPerY;
        std::int64_t first = 0;
        std::int64_t last = destination->width;
        KeepWhereInside(u, map->uPerX, -margin, uEnd, first, last);
        KeepWhereInside(v, map->vPerX, -margin, vEnd, first, last);
        if (first >= last) {
            continue;
        }
        const std::int64_t u1 = u + first * map->uPerX;
        const std::int64_t v1 = v + first * map->vPerX;
        std::uint32_t* drawn = destination->pixels + row * destination->width + first;
        const int count = static_cast<int>(last - first);
        if (bilinear) {
            DrawBilinearSpan(image, drawn, count, [&](int i) {
                return Point{u1 + i * map->uPerX - HALF, v1 + i * map->vPerX - HALF};
            });
        } else {
            DrawNearestSpan(*this, drawn, count, [&](int i) {
                const std::int64_t texelU = (u1 + i * map->uPerX) >> 16;
                const std::int64_t texelV = (v1 + i * map->vPerX) >> 16;
                return sampled.pixels[texelV * width + texelU];
            });
        }
    }
}
