#pragma once

// The row converters of every path, one whole table per path: the RowTo
// functions convert through the active table, and a device binds the active
// path's converter for its format once, when it opens.

#include "../simd/pixel_path.h"
#include "row_converters.h"

namespace pelk::detail {

struct RowConverters {
    RowConverter rgb32;
    RowConverter bgr32;
    RowConverter rgb24;
    RowConverter bgr24;
    RowConverter rgb565;
    RowConverter bgr565;
    RowConverter rgb555;
    RowConverter bgr555;
};

extern const PathTables<RowConverters> ROW_CONVERTERS;

// SelectRowConverter's choice, bound to the active path's table: the same
// bytes as the RowTo function, without its look-up on every row.
RowConverter BindRowConverter(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);

} // namespace pelk::detail
