#pragma once

// The row converters of every path, one whole table per path:
// SelectRowConverter binds the active path's converter for the display's
// format, and the RowTo functions convert through the active table.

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

} // namespace pelk::detail
