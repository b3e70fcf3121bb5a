// Circles of PELKBuffer, centre and radius in whole pixels.
//
// The disc of radius r holds the pixels (cx + dx, cy + dy) with
// dx^2 + dy^2 <= r^2 + r, that is those whose offset is less than r + 1/2
// from the centre; row dy of it spans |dx| <= HalfWidth(dy). The outline is
// the disc's border: its pixels that have a horizontal or vertical neighbour
// outside the disc. So the outline lies inside the filled circle, is closed,
// and each of its pixels is painted once. Radius 0 is the centre pixel; a
// negative radius draws nothing. Only the rows inside the buffer are visited.

#include "buffer.h"
#include "span_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using pelk::detail::ClipSpan;
using pelk::detail::SpanPainter;

// floor(sqrt(value)) for 0 <= value < 2^63, exact.
std::int64_t IntegerSquareRoot(std::int64_t value)
{
    std::int64_t root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
    while (root > 0 && root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

// Largest |dx| of row dy of the disc; -1 for rows outside it.
std::int64_t HalfWidth(std::int64_t radius, std::int64_t dy)
{
    if (dy < -radius || dy > radius) {
        return -1;
    }
    return IntegerSquareRoot(radius * radius + radius - dy * dy);
}

template <class RowSpans>
void ForEachVisibleRow(const PELKBuffer& buffer, int cy, int radius, RowSpans spans)
{
    if (buffer.pixels == nullptr || radius < 0) {
        return;
    }
    int top = 0, bottom = 0;
    if (!ClipSpan(std::int64_t(cy) - radius, std::int64_t(cy) + radius + 1, buffer.height, top, bottom)) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        spans(y, std::int64_t(y) - cy);
    }
}

void PaintSpan(const PELKBuffer& buffer, const SpanPainter& painter, int y, std::int64_t x0, std::int64_t x1)
{
    int begin = 0, end = 0;
    if (ClipSpan(x0, x1, buffer.width, begin, end)) {
        painter.Span(y, begin, end);
    }
}

void Disc(const PELKBuffer& buffer, int cx, int cy, int radius, const SpanPainter& painter)
{
    ForEachVisibleRow(buffer, cy, radius, [&](int y, std::int64_t dy) {
        const std::int64_t half = HalfWidth(radius, dy);
        PaintSpan(buffer, painter, y, std::int64_t(cx) - half, std::int64_t(cx) + half + 1);
    });
}

void Circle(const PELKBuffer& buffer, int cx, int cy, int radius, const SpanPainter& painter)
{
    ForEachVisibleRow(buffer, cy, radius, [&](int y, std::int64_t dy) {
        const std::int64_t half = HalfWidth(radius, dy);
        // Pixels with |dx| <= inner have both vertical neighbours in the disc,
        // and their horizontal ones too unless |dx| = half.
        const std::int64_t inner = std::min(HalfWidth(radius, dy - 1), HalfWidth(radius, dy + 1));
        const std::int64_t gap = std::min(inner + 1, half); // first |dx| of the border part of the row
        if (gap <= 0) {
            PaintSpan(buffer, painter, y, std::int64_t(cx) - half, std::int64_t(cx) + half + 1);
            return;
        }
        PaintSpan(buffer, painter, y, std::int64_t(cx) - half, std::int64_t(cx) - gap + 1);
        PaintSpan(buffer, painter, y, std::int64_t(cx) + gap, std::int64_t(cx) + half + 1);
    });
}

} // namespace

void PELKBuffer::DrawCircle(int cx, int cy, int radius, std::uint32_t color)
{
    Circle(*this, cx, cy, radius, SpanPainter(*this, color, false));
}

void PELKBuffer::DrawCircleBlend(int cx, int cy, int radius, std::uint32_t color)
{
    Circle(*this, cx, cy, radius, SpanPainter(*this, color, true));
}

void PELKBuffer::FillCircle(int cx, int cy, int radius, std::uint32_t color)
{
    Disc(*this, cx, cy, radius, SpanPainter(*this, color, false));
}

void PELKBuffer::FillCircleBlend(int cx, int cy, int radius, std::uint32_t color)
{
    Disc(*this, cx, cy, radius, SpanPainter(*this, color, true));
}
