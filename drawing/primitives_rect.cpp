// Axis-aligned rectangles of PELKBuffer: [x0, x1) x [y0, y1), filled or outlined.

#include "buffer.h"
#include "span_painter.h"

namespace {

using pelk::detail::ClipSpan;
using pelk::detail::SpanPainter;

void FillRectangle(PELKBuffer& buffer, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   const SpanPainter& painter)
{
    // Both axes must leave something after clipping to the buffer, or nothing is painted.
    int left = 0, right = 0, top = 0, bottom = 0;
    if (buffer.pixels == nullptr || !ClipSpan(x0, x1, buffer.width, left, right) ||
        !ClipSpan(y0, y1, buffer.height, top, bottom)) {
        return;
    }
    painter.Block(top, bottom, left, right);
}

// The rectangle's border, one pixel wide, each pixel painted once.
void OutlineRectangle(PELKBuffer& buffer, int x0, int y0, int x1, int y1, const SpanPainter& painter)
{
    // Without this exit, x0 == x1 would still paint a left column, because that column's width
    // comes from x0 alone.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const std::int64_t lastRow = std::int64_t(y1) - 1;
    const std::int64_t lastColumn = std::int64_t(x1) - 1;
    FillRectangle(buffer, x0, y0, x1, std::int64_t(y0) + 1, painter);
    // In a rectangle one row high the last row is the first, and painting it again would blend it
    // twice.
    if (lastRow > y0) {
        FillRectangle(buffer, x0, lastRow, x1, y1, painter);
    }
    // The sides leave out the corner rows, already painted. For (2, 3) to (6, 7), rows 3 and 6
    // take four pixels each and columns 2 and 5 take rows 4 and 5: twelve pixels. At height one
    // this row range is reversed, so ClipSpan has to reject it.
    FillRectangle(buffer, x0, std::int64_t(y0) + 1, std::int64_t(x0) + 1, lastRow, painter);
    if (lastColumn > x0) {
        FillRectangle(buffer, lastColumn, std::int64_t(y0) + 1, x1, lastRow, painter);
    }
}

} // namespace

void PELKBuffer::FillRect(int x0, int y0, int x1, int y1, std::uint32_t color)
{
    FillRectangle(*this, x0, y0, x1, y1, SpanPainter(*this, color, false));
}

void PELKBuffer::FillRectBlend(int x0, int y0, int x1, int y1, std::uint32_t color)
{
    FillRectangle(*this, x0, y0, x1, y1, SpanPainter(*this, color, true));
}

void PELKBuffer::DrawRect(int x0, int y0, int x1, int y1, std::uint32_t color)
{
    OutlineRectangle(*this, x0, y0, x1, y1, SpanPainter(*this, color, false));
}

void PELKBuffer::DrawRectBlend(int x0, int y0, int x1, int y1, std::uint32_t color)
{
    OutlineRectangle(*this, x0, y0, x1, y1, SpanPainter(*this, color, true));
}
