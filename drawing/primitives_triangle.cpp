// Filled triangles of PELKBuffer; coverage as triangle_coverage.h states it.

#include "buffer.h"
#include "span_painter.h"
#include "triangle_coverage.h"

namespace {

using pelk::detail::SpanPainter;
using pelk::detail::TriangleCoverage;

// Both public fills end here and differ only in the painter they pass, which alone decides between
// writing and mixing.
void Triangle(PELKBuffer& buffer, float x0, float y0, float x1, float y1, float x2, float y2,
              const SpanPainter& painter)
{
    if (buffer.pixels == nullptr) {
        return;
    }
    // The painter checks no bounds, so the buffer's size given here must keep every row and column
    // inside the pixels.
    const TriangleCoverage coverage({x0, x1, x2}, {y0, y1, y2}, 0, 0, buffer.width, buffer.height);
    TriangleCoverage::RowWalker rows(coverage);
    rows.Walk(coverage.FirstRow(), coverage.EndRow(), [&painter](int y, int begin, int end) {
        // A row may cover no pixels; Span turns end - begin into an unsigned length, so a reversed
        // pair would become a huge fill.
        if (begin < end) {
            painter.Span(y, begin, end);
        }
    });
}

} // namespace

void PELKBuffer::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, std::uint32_t color)
{
    Triangle(*this, x0, y0, x1, y1, x2, y2, SpanPainter(*this, color, false));
}

void PELKBuffer::FillTriangleBlend(float x0, float y0, float x1, float y1, float x2, float y2, std::uint32_t color)
{
    Triangle(*this, x0, y0, x1, y1, x2, y2, SpanPainter(*this, color, true));
}
