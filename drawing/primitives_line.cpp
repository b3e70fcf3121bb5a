// Lines of PELKBuffer, and the triangle outline made of three of them.

#include "buffer.h"
#include "line_pixels.h"
#include "span_painter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using pelk::detail::ForEachLinePixel;
using pelk::detail::SpanPainter;

void Line(PELKBuffer& buffer, int x0, int y0, int x1, int y1, const SpanPainter& painter)
{
    if (buffer.pixels == nullptr) {
        return;
    }
    ForEachLinePixel(x0, y0, x1, y1, buffer.width, buffer.height, [&painter](int x, int y) { painter.Pixel(x, y); });
}

// The three edges can share pixels (the corners, and more where two edges
// meet at a sharp angle): collecting them first paints each pixel once, which
// the Blend form needs.
void TriangleOutline(PELKBuffer& buffer, int x0, int y0, int x1, int y1, int x2, int y2, const SpanPainter& painter)
{
    if (buffer.pixels == nullptr) {
        return;
    }
    std::vector<std::uint64_t> covered;
    const auto collect = [&covered](int x, int y) {
        covered.push_back(std::uint64_t(std::uint32_t(y)) << 32 | std::uint32_t(x));
    };
    ForEachLinePixel(x0, y0, x1, y1, buffer.width, buffer.height, collect);
    ForEachLinePixel(x1, y1, x2, y2, buffer.width, buffer.height, collect);
    ForEachLinePixel(x2, y2, x0, y0, buffer.width, buffer.height, collect);
    std::sort(covered.begin(), covered.end());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    for (const std::uint64_t pixel : covered) {
        painter.Pixel(static_cast<int>(pixel & 0xFFFFFFFFu), static_cast<int>(pixel >> 32));
    }
}

} // namespace

void PELKBuffer::DrawLine(int x0, int y0, int x1, int y1, std::uint32_t color)
{
    Line(*this, x0, y0, x1, y1, SpanPainter(*this, color, false));
}

void PELKBuffer::DrawLineBlend(int x0, int y0, int x1, int y1, std::uint32_t color)
{
    Line(*this, x0, y0, x1, y1, SpanPainter(*this, color, true));
}

void PELKBuffer::DrawTriangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint32_t color)
{
    TriangleOutline(*this, x0, y0, x1, y1, x2, y2, SpanPainter(*this, color, false));
}

void PELKBuffer::DrawTriangleBlend(int x0, int y0, int x1, int y1, int x2, int y2, std::uint32_t color)
{
    TriangleOutline(*this, x0, y0, x1, y1, x2, y2, SpanPainter(*this, color, true));
}
