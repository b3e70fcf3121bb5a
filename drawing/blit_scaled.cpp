// BlitScaled and BlitTransformed: each destination row is cut to the span
// whose samples reach the source (sample_map.h), then drawn by its filter.
// Nearest spans gather their texels and draw them as a blit of this buffer
// would; bilinear spans go through the bilinear rule or its SIMD functions,
// the separable ones for BlitScaled, whose rows share their source rows.

#include "alpha_blit.h"
#include "bilinear_rule.h"
#include "buffer.h"
#include "sample_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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

// Nearest: texelAt(i) is the source pixel of the span's i-th pixel. The
// texels are gathered on the stack and drawn as a blit row, so that the
// attributes apply exactly as Blit applies them.
template <class TexelAt>
void DrawNearestSpan(const PELKBuffer& source, std::uint32_t* destination, int count, TexelAt texelAt)
{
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
    const SpriteKernels* kernels = fits ? ActiveSpriteKernels() : nullptr;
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

// Bilinear sampling of BlitScaled through the separable SIMD functions:
// every destination row mixes two source rows filtered at the same columns,
// and consecutive rows mostly share them, so each is filtered once.
class SeparableBilinear {
public:
    // `shrinking`: the rows are at most as many as the source's, so hardly
    // any is shared; then the source rows are mixed first, over the span of
    // columns sampled, unless that span is much wider than the row.
    SeparableBilinear(const SampledImage& sampled, const SpriteKernels& spriteKernels,
                      const std::vector<std::int64_t>& points, bool shrinking)
        : image(sampled), kernels(spriteKernels), count(static_cast<int>(points.size()))
    {
        for (const std::int64_t point : points) {
            const auto x0 = static_cast<std::int32_t>(point >> 16);
            left.push_back(x0);
            right.push_back(std::min(x0 + 1, sampled.width - 1));
            const auto wx = static_cast<std::uint32_t>(point >> 9 & 127);
            weight.push_back(((127 - wx) | wx << 8) * 0x10001u);
            mixWeight.push_back((128 - wx) | wx << 16);
        }
        first = left.front();
        span = right.back() - first + 1;
        mixFirst = shrinking && span <= 4 * count;
        if (mixFirst) {
            for (const std::int32_t x0 : left) {
                offsets.push_back(x0 - first);
            }
            mixed.resize(4 * (std::size_t(span) + 1)); // one column past the span: weight 0
            return;
        }
        for (std::vector<std::uint16_t>& row : filtered) {
            row.resize(4 * points.size());
        }
    }

    // The destination row whose (held) vertical sample point is sy.
    void Draw(std::int64_t sy, std::uint32_t* destination)
    {
        const std::int64_t y0 = sy >> 16;
        const std::int64_t y1 = std::min<std::int64_t>(y0 + 1, image.height - 1);
        if (mixFirst) {
            kernels.mixSourceRows(image, image.pixels + y0 * image.width + first,
                                  image.pixels + y1 * image.width + first, static_cast<std::uint32_t>(sy >> 9 & 127),
                                  mixed.data(), span);
            kernels.filterMixed(mixed.data(), offsets.data(), mixWeight.data(), image.opacity, destination, count);
            return;
        }
        const std::uint16_t* top = Filtered(y0);
        const std::uint16_t* bottom = Filtered(y1);
        kernels.blendRows(top, bottom, static_cast<std::uint32_t>(sy >> 9 & 127), image.opacity, destination, count);
    }

private:
    // Source row y filtered, from the two rows kept.
    const std::uint16_t* Filtered(std::int64_t y)
    {
        for (int slot = 0; slot < 2; ++slot) {
            if (rows[slot] == y) {
                return filtered[slot].data();
            }
        }
        // The slot that is not the other row of this destination row.
        const int slot = rows[0] < rows[1] ? 0 : 1;
        rows[slot] = y;
        const ColumnSamples columns{left.data(), right.data(), weight.data()};
        kernels.filterRow(image, image.pixels + y * image.width, columns, filtered[slot].data(), count);
        return filtered[slot].data();
    }

    const SampledImage& image;
    const SpriteKernels& kernels;
    int count;
    std::vector<std::int32_t> left;
    std::vector<std::int32_t> right;
    std::vector<std::uint32_t> weight;
    std::vector<std::uint16_t> filtered[2];
    // Mixing first: the span's first column and width, each column's offset
    // in it and weights, and the mixed row.
    std::int32_t first = 0;
    std::int32_t span = 0;
    bool mixFirst = false;
    std::vector<std::int32_t> offsets;
    std::vector<std::uint32_t> mixWeight;
    std::vector<std::uint16_t> mixed;
    std::int64_t rows[2] = {-1, -1};
};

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

// The destination rows [top, bottom) of BlitScaled, columns [left, left +
// count), with x and y the rectangle's corner.
struct ScaledRows {
    std::int64_t left;
    std::int64_t top;
    std::int64_t bottom;
    int count;
    int x;
    int y;
    int width;
    int height;
};

void DrawScaledBilinear(const PELKBuffer& source, const std::uint32_t* pixels, PELKBuffer& destination,
                        const ScaledRows& rows)
{
    // Sample points held inside the source, so that edge texels repeat.
    const std::int64_t lastX = std::int64_t(source.width - 1) << 16;
    const std::int64_t lastY = std::int64_t(source.height - 1) << 16;
    std::vector<std::int64_t> across(static_cast<std::size_t>(rows.count));
    ScaledPoints columns(rows.left - rows.x, source.width, rows.width);
    for (std::int64_t& u : across) {
        u = std::clamp(columns.Next() - HALF, std::int64_t(0), lastX);
    }
    const SampledImage image = ImageOf(source, pixels);
    std::optional<SeparableBilinear> separable;
    if (const SpriteKernels* kernels = ActiveSpriteKernels()) {
        separable.emplace(image, *kernels, across, source.height >= rows.height);
    }
    ScaledPoints points(rows.top - rows.y, source.height, rows.height);
    for (std::int64_t row = rows.top; row < rows.bottom; ++row) {
        const std::int64_t sy = std::clamp(points.Next() - HALF, std::int64_t(0), lastY);
        std::uint32_t* drawn = destination.pixels + row * destination.width + rows.left;
        if (separable) {
            separable->Draw(sy, drawn);
        } else {
            DrawBilinearSpan(image, drawn, rows.count, [&](int i) { return Point{across[std::size_t(i)], sy}; });
        }
    }
}

// The texels of a source row are gathered once for all the destination rows
// that show it; drawn opaque, straight into the first of them, which the
// others then copy.
void DrawScaledNearest(const PELKBuffer& source, const std::uint32_t* pixels, PELKBuffer& destination,
                       const ScaledRows& rows)
{
    std::vector<std::int32_t> across(static_cast<std::size_t>(rows.count));
    ScaledPoints columns(rows.left - rows.x, source.width, rows.width);
    for (std::int32_t& u : across) {
        u = static_cast<std::int32_t>(columns.Next() >> 16);
    }
    const SpriteKernels* kernels = ActiveSpriteKernels();
    const PickTexelsKernel pick = kernels != nullptr ? kernels->pickTexels : nullptr;
    ScaledPoints points(rows.top - rows.y, source.height, rows.height);
    const bool opaque = source.alpha == 0.0f && source.colorKey == NO_COLOR_KEY && source.pixelAlpha == 0;
    std::vector<std::uint32_t> texels(opaque ? 0 : std::size_t(rows.count));
    const std::uint32_t* gathered = nullptr;
    std::uint32_t* gatheredInto = nullptr;
    for (std::int64_t row = rows.top; row < rows.bottom; ++row) {
        std::uint32_t* drawn = destination.pixels + row * destination.width + rows.left;
        const std::uint32_t* texelRow = pixels + (points.Next() >> 16) * source.width;
        if (texelRow != gathered) {
            gathered = texelRow;
            gatheredInto = opaque ? drawn : texels.data();
            int column = pick != nullptr ? pick(texelRow, source.width, across.data(), gatheredInto, rows.count) : 0;
            for (; column < rows.count; ++column) {
                gatheredInto[column] = texelRow[across[std::size_t(column)]];
            }
        } else if (opaque) {
            std::memcpy(drawn, gatheredInto, std::size_t(rows.count) * sizeof *drawn);
        }
        if (!opaque) {
            DrawSourceRows(source, Rows{texels.data(), 0, drawn, 0, rows.count, 1});
        }
    }
}

} // namespace

void PELKBuffer::BlitScaled(PELKBuffer* destination, int x, int y, int scaledWidth, int scaledHeight, int filter) const
{
    if (!Drawable(*this, destination, filter) || scaledWidth <= 0 || scaledHeight <= 0) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + scaledWidth, destination->width);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + scaledHeight, destination->height);
    if (left >= right || top >= bottom) {
        return;
    }
    const SampledPixels sampled(*this, *destination);
    const ScaledRows rows{left, top, bottom, static_cast<int>(right - left), x, y, scaledWidth, scaledHeight};
    if (filter == FILTER_BILINEAR) {
        DrawScaledBilinear(*this, sampled.pixels, *destination, rows);
    } else {
        DrawScaledNearest(*this, sampled.pixels, *destination, rows);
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
