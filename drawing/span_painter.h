#pragma once

#include "blend.h"
#include "buffer.h"
#include "pixel_kernels.h"

#include <algorithm>
#include <cstdint>

namespace pelk::detail {

// Paints one colour into a buffer's pixels, one row span or one pixel at a
// time, either writing it or, for the Blend forms of the primitives, mixing it
// in with the buffer's own alpha as the factor (the rule of translucent blits:
// alpha counts as 0, and the colour is written, only when it is exactly 0).
// Callers pass coordinates already clipped to the buffer. Spans are filled
// and mixed by the active path's functions, the ones of the blits, whenever
// an integer form of the mix is proven equal to the rule for the factor.
class SpanPainter {
public:
    SpanPainter(PELKBuffer& buffer, std::uint32_t paint, bool blend)
        : pixels(buffer.pixels),
          width(buffer.width),
          color(paint),
          fill(paint),
          mix(buffer.alpha),
          blending(blend && buffer.alpha != 0.0f),
          mixRows(nullptr),
          arguments{0, paint, {}}
    {
        const PixelKernels* kernels = ActivePixelKernels();
        if (blending && kernels != nullptr) {
            if (const IntegerMix* integer = CachedIntegerMix(mix.Used())) {
                mixRows = kernels->mix[true][false];
                arguments.mix = *integer;
            }
        }
    }

    // Columns [x0, x1) of row y.
    void Span(int y, int x0, int x1) const
    {
        std::uint32_t* row = pixels + std::ptrdiff_t(y) * width;
        if (!blending) {
            fill(row + x0, std::size_t(x1 - x0));
        } else if (mixRows != nullptr) {
            mixRows(Rows{nullptr, 0, row + x0, 0, x1 - x0, 1}, arguments);
        } else {
            MixSpan(row, x0, x1);
        }
    }

    // Columns [x0, x1) of rows [top, bottom). Whole rows lie end to end and
    // are filled as one array: the string store reaches memory speed only on
    // long fills, and a large rectangle filled row by row took a quarter
    // longer than Clear.
    void Block(int top, int bottom, int x0, int x1) const
    {
        std::uint32_t* first = pixels + std::ptrdiff_t(top) * width + x0;
        if (!blending && x0 == 0 && x1 == width) {
            fill(first, std::size_t(bottom - top) * std::size_t(width));
        } else if (blending && mixRows != nullptr) {
            mixRows(Rows{nullptr, 0, first, width, x1 - x0, bottom - top}, arguments);
        } else {
            for (int y = top; y < bottom; ++y) {
                Span(y, x0, x1);
            }
        }
    }

    // One pixel (lines paint pixel by pixel): written in place when not mixed.
    void Pixel(int x, int y) const
    {
        if (!blending) {
            pixels[std::ptrdiff_t(y) * width + x] = color;
        } else {
            Span(y, x, x + 1);
        }
    }

private:
    void MixSpan(std::uint32_t* row, int x0, int x1) const
    {
        for (int x = x0; x < x1; ++x) {
            row[x] = mix.Mix(row[x], color);
        }
    }

    std::uint32_t* pixels;
    int width;
    std::uint32_t color;
    WordFill fill;
    BlendFactor mix;
    bool blending;
    RowKernel mixRows; // the integer mix of the colour, where there is one
    RowArguments arguments;
};

// The part [begin, end) of [x0, x1) that lies inside [0, extent), in 64 bits
// so that no sum of int arguments overflows; false when it is empty.
inline bool ClipSpan(std::int64_t x0, std::int64_t x1, int extent, int& begin, int& end)
{
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, extent);
    if (x0 >= x1) {
        return false;
    }
    begin = static_cast<int>(x0);
    end = static_cast<int>(x1);
    return true;
}

} // namespace pelk::detail
