#pragma once

// SIMD functions of the blits and fills, one table per instruction set. Each
// draws a whole rectangle of rows by exactly the plain rule, which stays the
// reference; the caller keeps rectangles whose source and destination
// overlap for the plain loop.

#include "../simd/pixel_path.h"
#include "integer_mix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelk::detail {

// Visited rows: the first visited pixel of source and destination, the
// distance from one row to the next in each, and the rectangle's size. The
// unkeyed colour functions (fillRow, mix[1][0]) read no source: it may be
// null there, with stride 0.
struct Rows {
    const std::uint32_t* source;
    std::ptrdiff_t sourceStride;
    std::uint32_t* destination;
    std::ptrdiff_t destinationStride;
    int columns;
    int rows;
};

// What the rows of one operation share: the colour key, the colour of a
// fill and the integer mix, where they apply.
struct RowArguments {
    std::uint32_t key;
    std::uint32_t color;
    IntegerMix mix;
};

using RowKernel = void (*)(const Rows& rows, const RowArguments& arguments);
// Fills of at least this many words (1 MiB) outgrow a core's caches; the
// paths from AVX2 up write them by the string store.
constexpr std::size_t STRING_FILL_WORDS = std::size_t(1) << 18;

using FillKernel = std::size_t (*)(std::uint32_t* destination, std::size_t count, std::uint32_t value);

struct PixelKernels {
    FillKernel fill;
    RowKernel copyRows;  // the source everywhere
    RowKernel fillRow;   // the colour everywhere
    RowKernel copyKeyed; // source pixels that are not the key
    RowKernel fillKeyed; // the colour where the source is not the key
    RowKernel mix[2][2]; // integer mix: [the colour instead of the source][keyed]
};

// The table of every path; nullptr for the portable path, which has none.
extern const PathTables<PixelKernels> PIXEL_KERNELS;

inline const PixelKernels* ActivePixelKernels()
{
    return PIXEL_KERNELS.Active();
}

// Fills arrays with one value, the loop chosen once for it on the active
// path: shapes fill a span per row, and choosing per span cost them a sixth
// of their time.
class WordFill {
public:
    explicit WordFill(std::uint32_t value);

    void operator()(std::uint32_t* words, std::size_t count) const
    {
        if (byteFill) {
            if (count != 0) { // an empty buffer has no array, and memset wants one
                std::memset(words, static_cast<int>(value & 0xFFu), count * sizeof *words);
            }
            return;
        }
        const std::size_t done = kernel != nullptr ? kernel(words, count, value) : 0;
        std::fill_n(words + done, count - done, value);
    }

private:
    std::uint32_t value;
    bool byteFill; // four equal bytes, which the C library fills best
    FillKernel kernel;
};

// Every word of the array = value, on the active path.
inline void FillPixels(std::uint32_t* pixels, std::size_t count, std::uint32_t value)
{
    const WordFill fill(value);
    fill(pixels, count);
}

} // namespace pelk::detail
