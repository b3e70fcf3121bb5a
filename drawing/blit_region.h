#pragma once

namespace pelk::detail {

// The part of a source rectangle that a rectangle operation visits: columns
// [sx0, sx0 + columns) of rows [sy0, sy0 + rows) of the source, landing at
// (dx, dy) of the destination. Empty when columns or rows is not positive.
struct BlitRegion {
    int sx0;
    int sy0;
    int dx;
    int dy;
    int columns;
    int rows;

    bool Empty() const { return columns <= 0 || rows <= 0; }
};

// Clips the source rectangle [sx0, sx1) x [sy0, sy1), placed at (dx, dy), to a
// W x H destination, and then to the sourceWidth x sourceHeight source so that
// no pixel outside the source is ever read.
BlitRegion ClipBlitRegion(int W, int H, int sourceWidth, int sourceHeight, int sx0, int sy0, int sx1, int sy1, int dx,
                          int dy);

} // namespace pelk::detail
