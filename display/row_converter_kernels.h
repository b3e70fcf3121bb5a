#pragma once

// SIMD row converters, one table per instruction set. Each converts a prefix
// of its row, a whole number of vectors, and returns how many pixels it
// converted; the plain converter does the rest. An entry is nullptr where a
// path has no converter of its own for that format.

#include "../imaging/pixel_path.h"

#include <cstdint>

namespace pelk::detail {

using ConverterKernel = int (*)(const std::uint32_t* source, void* destination, int count);

struct RowConverterKernels {
    ConverterKernel bgr32;
    ConverterKernel rgb24;
    ConverterKernel bgr24;
    ConverterKernel rgb565;
    ConverterKernel bgr565;
    ConverterKernel rgb555;
    ConverterKernel bgr555;
};

// The converter for one format (a member of the table) on a path: the
// path's own, else that of the nearest path below it that has one; nullptr
// when none has, as on the portable path.
ConverterKernel ConverterKernelFor(PixelPath path, ConverterKernel RowConverterKernels::*format);

} // namespace pelk::detail
