#include "triangle_coverage.h"

#include <algorithm>
#include <cmath>

namespace pelk::detail {

namespace {

constexpr std::int64_t ONE = std::int64_t(1) << TriangleCoverage::SUBPIXEL_BITS;
constexpr std::int64_t HALF = ONE / 2;

bool Representable(float coordinate)
{
    return std::fabs(coordinate) <= TriangleCoverage::MAX_COORDINATE; // false for NaN
}

// Nearest grid point, halfway cases up; exact, since coordinate * 16 is.
std::int64_t Snap(float coordinate)
{
    return static_cast<std::int64_t>(std::floor(static_cast<double>(coordinate) * double(ONE) + 0.5));
}

// Floor and ceiling of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return -FloorDiv(-a, b);
}

} // namespace

TriangleCoverage::TriangleCoverage(const float (&x)[3], const float (&y)[3], int clipLeft, int clipY0, int clipRight,
                                   int clipY1)
    : fx{0, 0, 0}, fy{0, 0, 0}, area(0), edges{}, clipX0(clipLeft), clipX1(clipRight), firstRow(0), endRow(0)
{
    for (int i = 0; i < 3; ++i) {
        if (!Representable(x[i]) || !Representable(y[i])) {
            return;
        }
        fx[i] = Snap(x[i]);
        fy[i] = Snap(y[i]);
    }
    area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
    if (area == 0) {
        return;
    }
    // Edges run so that the inside is where every edge function is >= 0.
    const int order[3] = {0, area > 0 ? 1 : 2, area > 0 ? 2 : 1};
    for (int i = 0; i < 3; ++i) {
        const int a = order[i];
        const int b = order[(i + 1) % 3];
        Edge& edge = edges[i];
        edge.ax = fx[a];
        edge.ay = fy[a];
        edge.dx = fx[b] - fx[a];
        edge.dy = fy[b] - fy[a];
        const bool topOrLeft = edge.dy < 0 || (edge.dy == 0 && edge.dx > 0);
        edge.bias = topOrLeft ? 0 : -1;
    }
    // Rows whose centre lies within the triangle's vertical extent.
    const std::int64_t top = std::min({fy[0], fy[1], fy[2]});
    const std::int64_t bottom = std::max({fy[0], fy[1], fy[2]});
    const std::int64_t first = std::max<std::int64_t>(clipY0, CeilDiv(top - HALF, ONE));
    const std::int64_t end = std::min<std::int64_t>(clipY1, FloorDiv(bottom - HALF, ONE) + 1);
    if (first < end && clipLeft < clipRight) {
        firstRow = static_cast<int>(first);
        endRow = static_cast<int>(end);
    }
}

namespace {

// The edge's rest at a row: column px is covered by the edge when
//   dx * (cy - ay) - dy * (16 px + 8 - ax) + bias >= 0,  cy = 16 row + 8,
// that is rest - 16 dy px >= 0: a bound on px from every sloped edge.
template <class Edge>
std::int64_t Rest(const Edge& edge, int row)
{
    const std::int64_t cy = std::int64_t(row) * ONE + HALF;
    return edge.dx * (cy - edge.ay) - edge.dy * (HALF - edge.ax) + edge.bias;
}

} // namespace

TriangleCoverage::RowWalker::RowWalker(const TriangleCoverage& coverage)
    : bounds{}, levels{}, lowerCount(0), upperCount(0), levelCount(0), clipX0(coverage.clipX0), clipX1(coverage.clipX1)
{
    // Lower bounds first, then upper ones: the row loop then needs no test of
    // an edge's kind.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Edge& edge : coverage.edges) {
            const std::int64_t rest = Rest(edge, coverage.firstRow);
            const std::int64_t step = ONE * edge.dx;
            const int kind = edge.dy < 0 ? 0 : edge.dy > 0 ? 1 : 2;
            if (kind != pass) {
                continue;
            }
            if (kind == 2) {
                levels[levelCount++] = {rest, step};
                continue;
            }
            Bound& bound = bounds[lowerCount + upperCount];
            (kind == 0 ? lowerCount : upperCount) += 1;
            bound.divisor = ONE * (edge.dy < 0 ? -edge.dy : edge.dy);
            bound.quotient = FloorDiv(rest, bound.divisor);
            bound.remainder = rest - bound.quotient * bound.divisor;
            bound.stepQuotient = FloorDiv(step, bound.divisor);
            bound.stepRemainder = step - bound.stepQuotient * bound.divisor;
        }
    }
}

} // namespace pelk::detail
