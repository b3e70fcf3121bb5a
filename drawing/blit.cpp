// Rectangle drawing of PELKBuffer: blits and masked fills.
//   1. Policies: the value drawn, the colour-key mask, overwrite or mix.
//   2. The row loop, its SIMD functions and the choice among the four
//      colour-key/alpha cases.
//   3. The public operations, which clip and then run the row loop.
// Rows are visited top to bottom and left to right, reading each source pixel
// just before its destination pixel is written, as the per-pixel rule does;
// so even a buffer drawn onto itself gives the per-pixel result.

#include "alpha_blit.h"
#include "alpha_rule.h"
#include "blend.h"
#include "blit_region.h"
#include "buffer.h"
#include "pixel_kernels.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>

namespace {

struct SourcePixel {
    std::uint32_t operator()(std::uint32_t source) const { return source; }
};

struct FixedColor {
    std::uint32_t color;
    std::uint32_t operator()(std::uint32_t) const { return color; }
};

struct EveryPixel {
    bool operator()(std::uint32_t) const { return true; }
};

// All 32 bits are compared.
struct NotColorKey {
    std::uint32_t key;
    bool operator()(std::uint32_t source) const { return source != key; }
};

struct Overwrite {
    void operator()(std::uint32_t& destination, std::uint32_t value) const { destination = value; }
};

struct Mix {
    pelk::detail::BlendFactor factor;
    void operator()(std::uint32_t& destination, std::uint32_t value) const
    {
        destination = factor.Mix(destination, value);
    }
};

using pelk::detail::Rows;

// The column count is a value: read through a Rows reference, it could be
// aliased by the pixel stores, which would force a re-read after every store
// and keep the compiler from vectorising. For the same reason every visited
// pixel is stored, a masked-out one with the value it already holds: the
// pixels are the same, and the loop has no conditional store.
template <class Value, class Mask, class Write>
void DrawRow(const std::uint32_t* source, std::uint32_t* destination, int columns, Value value, Mask mask, Write write)
{
    for (int column = 0; column < columns; ++column) {
        const std::uint32_t pixel = source[column];
        std::uint32_t drawn = destination[column];
        if (mask(pixel)) {
            write(drawn, value(pixel));
        }
        destination[column] = drawn;
    }
}

// The active path's function for one case, if it has one. A rectangle whose
// source and destination overlap is drawn plainly: the per-pixel rule may
// re-read pixels it has just written, which a function reading whole vectors
// ahead would not.
struct FastDraw {
    pelk::detail::RowKernel kernel = nullptr;
    pelk::detail::RowArguments arguments{};

    bool Draw(const Rows& rows) const
    {
        if (kernel == nullptr || Overlap(rows)) {
            return false;
        }
        kernel(rows, arguments);
        return true;
    }

    static bool Overlap(const Rows& rows)
    {
        const std::less<const std::uint32_t*> before;
        const std::uint32_t* sourceEnd = rows.source + (rows.rows - 1) * rows.sourceStride + rows.columns;
        const std::uint32_t* destinationEnd =
            rows.destination + (rows.rows - 1) * rows.destinationStride + rows.columns;
        return before(rows.source, destinationEnd) && before(rows.destination, sourceEnd);
    }
};

template <class Value, class Mask, class Write>
void DrawRows(const Rows& rows, Value value, Mask mask, Write write, const FastDraw& fast)
{
    if (fast.Draw(rows)) {
        return;
    }
    for (int row = 0; row < rows.rows; ++row) {
        DrawRow(rows.source + row * rows.sourceStride, rows.destination + row * rows.destinationStride, rows.columns,
                value, mask, write);
    }
}

// Rows up to this many pixels are copied by the SIMD function, longer ones
// by memmove, which moves long rows faster.
constexpr int SHORT_ROW = 256;

// A plain copy moves whole rows, as fast as copying gets wherever the loop
// code happens to be placed. memmove gives the per-pixel result except when
// a row's destination starts inside its own source row, past its start: there
// the per-pixel rule re-reads pixels it has just written.
void DrawRows(const Rows& rows, SourcePixel value, EveryPixel mask, Overwrite write, const FastDraw& fast)
{
    if (rows.columns <= SHORT_ROW && fast.Draw(rows)) {
        return;
    }
    const std::less<const std::uint32_t*> before;
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        if (before(source, destination) && before(destination, source + rows.columns)) {
            DrawRow(source, destination, rows.columns, value, mask, write);
        } else {
            std::memmove(destination, source, std::size_t(rows.columns) * sizeof(std::uint32_t));
        }
    }
}

std::uint32_t ColorOf(SourcePixel)
{
    return 0;
}
std::uint32_t ColorOf(FixedColor value)
{
    return value.color;
}

// The SIMD functions of one value policy, unkeyed and keyed, with the
// arguments they share.
struct FastDraws {
    FastDraw unkeyed;
    FastDraw keyed;
};

template <class Value, class Write>
void DrawMasked(const PELKBuffer& source, const Rows& rows, Value value, Write write, const FastDraws& fast)
{
    if (source.colorKey == NO_COLOR_KEY) {
        DrawRows(rows, value, EveryPixel{}, write, fast.unkeyed);
    } else {
        DrawRows(rows, value, NotColorKey{source.colorKey}, write, fast.keyed);
    }
}

// The four cases (a fifth with the pixel-alpha flag) depend on the source
// buffer only; alpha counts as 0 only when it is exactly 0. Any other factor
// mixes by the rule after clamping, through the integer SIMD functions when
// an integer form was proven equal for the clamped factor.
template <class Value>
void DrawFourCases(const PELKBuffer& source, const Rows& rows, Value value)
{
    constexpr bool FIXED_COLOR = std::is_same_v<Value, FixedColor>;
    if (source.pixelAlpha != 0) {
        const pelk::detail::AlphaRowArguments arguments{source.colorKey, ColorOf(value),
                                                        pelk::detail::OpacityOf(source.alpha)};
        pelk::detail::DrawByPixelAlpha(rows, arguments, source.colorKey != NO_COLOR_KEY, FIXED_COLOR,
                                       !FastDraw::Overlap(rows));
        return;
    }
    const pelk::detail::PixelKernels* kernels = pelk::detail::ActivePixelKernels();
    const pelk::detail::RowArguments arguments{source.colorKey, ColorOf(value), {}};
    if (source.alpha == 0.0f) {
        FastDraws fast;
        if (kernels != nullptr) {
            fast.unkeyed = FastDraw{FIXED_COLOR ? kernels->fillRow : kernels->copyRows, arguments};
            fast.keyed = FastDraw{FIXED_COLOR ? kernels->fillKeyed : kernels->copyKeyed, arguments};
        }
        DrawMasked(source, rows, value, Overwrite{}, fast);
        return;
    }
    const pelk::detail::BlendFactor factor(source.alpha);
    FastDraws fast;
    const pelk::detail::IntegerMix* mix = kernels ? pelk::detail::CachedIntegerMix(factor.Used()) : nullptr;
    if (mix != nullptr) {
        pelk::detail::RowArguments mixing = arguments;
        mixing.mix = *mix;
        fast.unkeyed = FastDraw{kernels->mix[FIXED_COLOR][false], mixing};
        fast.keyed = FastDraw{kernels->mix[FIXED_COLOR][true], mixing};
    }
    DrawMasked(source, rows, value, Mix{factor}, fast);
}

template <class Value>
void DrawRectangle(const PELKBuffer& source, std::uint32_t* destination, int W, int H, int sx0, int sy0, int sx1,
                   int sy1, int dx, int dy, Value value)
{
    if (destination == nullptr) {
        return;
    }
    const pelk::detail::BlitRegion region =
        pelk::detail::ClipBlitRegion(W, H, source.width, source.height, sx0, sy0, sx1, sy1, dx, dy);
    if (region.Empty()) {
        return;
    }
    const Rows rows{source.pixels + std::ptrdiff_t(region.sy0) * source.width + region.sx0,
                    source.width,
                    destination + std::ptrdiff_t(region.dy) * W + region.dx,
                    W,
                    region.columns,
                    region.rows};
    DrawFourCases(source, rows, value);
}

} // namespace

void pelk::detail::DrawSourceRows(const PELKBuffer& source, const Rows& rows)
{
    DrawFourCases(source, rows, SourcePixel{});
}

void PELKBuffer::Blit(PELKBuffer* destination, int dx, int dy) const
{
    BlitRect(destination, 0, 0, width, height, dx, dy);
}

void PELKBuffer::BlitRect(PELKBuffer* destination, int sx0, int sy0, int sx1, int sy1, int dx, int dy) const
{
    if (destination == nullptr) {
        return;
    }
    DrawRectangle(*this, destination->pixels, destination->width, destination->height, sx0, sy0, sx1, sy1, dx, dy,
                  SourcePixel{});
}

void PELKBuffer::BlitRectTo(std::uint32_t* destination, int W, int H, int sx0, int sy0, int sx1, int sy1, int dx,
                            int dy) const
{
    DrawRectangle(*this, destination, W, H, sx0, sy0, sx1, sy1, dx, dy, SourcePixel{});
}

void PELKBuffer::FillMasked(PELKBuffer* destination, int sx0, int sy0, int sx1, int sy1, int dx, int dy,
                            std::uint32_t color) const
{
    if (destination == nullptr) {
        return;
    }
    DrawRectangle(*this, destination->pixels, destination->width, destination->height, sx0, sy0, sx1, sy1, dx, dy,
                  FixedColor{color});
}

void PELKBuffer::FillMaskedTo(std::uint32_t* destination, int W, int H, int sx0, int sy0, int sx1, int sy1, int dx,
                              int dy, std::uint32_t color) const
{
    DrawRectangle(*this, destination, W, H, sx0, sy0, sx1, sy1, dx, dy, FixedColor{color});
}

void PELKBuffer::CopyToTarget() const
{
    if (target == nullptr || pixels == nullptr) {
        return;
    }
    if (alpha == 0.0f && colorKey == NO_COLOR_KEY && pixelAlpha == 0) {
        std::memmove(target, pixels, std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t));
        return;
    }
    DrawFourCases(*this, Rows{pixels, width, target, width, width, height}, SourcePixel{});
}
