#pragma once

// SIMD row functions of the blits and fills, one table per instruction set.
// Each draws a prefix of its row, a whole number of vectors, by exactly the
// plain rule, and returns how many pixels it drew; the caller draws the rest
// with the plain loop, which stays the reference.

#include "integer_mix.h"
#include "pixel_path.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// What the rows of one operation share: the colour key, the colour of a
// fill and the integer mix, where they apply.
struct RowArguments {
    std::uint32_t key;
    std::uint32_t colour;
    IntegerMix mix;
};

// Draws count pixels of source over destination.
using RowKernel = int (*)(const std::uint32_t* source, std::uint32_t* destination, int count,
                          const RowArguments& arguments);
using FillKernel = std::size_t (*)(std::uint32_t* destination, std::size_t count, std::uint32_t value);

struct PixelKernels {
    FillKernel fill;
    RowKernel fillRow;   // the colour everywhere
    RowKernel copyKeyed; // source pixels that are not the key
    RowKernel fillKeyed; // the colour where the source is not the key
    RowKernel mix[2][2]; // integer mix: [the colour instead of the source][keyed]
};

// The table of a path; nullptr for the portable path, which has none.
const PixelKernels* PixelKernelsFor(PixelPath path);

inline const PixelKernels* ActivePixelKernels() { return PixelKernelsFor(ActivePixelPath()); }

// Every word of the array = value, on the active path.
void FillPixels(std::uint32_t* pixels, std::size_t count, std::uint32_t value);

} // namespace pelk::detail
