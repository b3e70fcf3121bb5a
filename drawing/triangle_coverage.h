#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pelk::detail {

// Pixel coverage of one triangle, shared by FillTriangle and the 3D renderer.
//
// Vertices are snapped to a grid of 1/16 pixel (4 sub-pixel bits): each
// coordinate becomes the nearest multiple of 1/16, a coordinate exactly halfway
// between two going to the larger one. Pixel (x, y) is covered when its centre
// (x + 0.5, y + 0.5) lies inside the snapped triangle; a centre on an edge is
// covered only for a top edge (horizontal, the triangle below it) or a left
// edge, y growing downward. The edge functions are exact 64-bit integers, so
// triangles sharing an edge never both cover a pixel and leave no gap.
//
// A triangle covers nothing when it is degenerate after snapping, or when a
// coordinate is not a number, infinite or farther than MAX_COORDINATE pixels
// from the origin (the bound keeps every edge product inside 64 bits).
class TriangleCoverage {
public:
    static constexpr int SUBPIXEL_BITS = 4;
    static constexpr float MAX_COORDINATE = 16777216.0f; // 2^24 pixels

    // Covered pixels are looked for only inside [clipX0, clipX1) x [clipY0, clipY1);
    // clipping never changes which of them are covered.
    TriangleCoverage(const float (&x)[3], const float (&y)[3], int clipX0, int clipY0, int clipX1, int clipY1);

    bool Empty() const { return firstRow >= endRow; }
    int FirstRow() const { return firstRow; }
    int EndRow() const { return endRow; }

    // The covered columns [begin, end) of the rows from FirstRow() down to
    // EndRow() - 1 (begin >= end when none), each row's from the one before
    // by exact integer steps, without a division per row.
    class RowWalker {
    public:
        explicit RowWalker(const TriangleCoverage& coverage);
        // The next row's span; call it EndRow() - FirstRow() times.
        void Next(int& begin, int& end);

        // Calls paint(y, begin, end) with the span of every row from fromRow
        // down to toRow - 1 (the coverage's FirstRow() and EndRow()), as Next
        // gives them, and leaves the walker spent. A triangle's usual edge
        // layouts are walked with their edges in registers, not through the
        // arrays, which costs a quarter of the time.
        template <class Paint>
        void Walk(int fromRow, int toRow, Paint paint);

    private:
        // A sloped edge's bound on the columns: with the edge's rest for
        // the row (see Rest in the source), floor(rest / divisor) kept as
        // quotient and remainder while rest grows by a fixed step each row.
        struct Bound {
            std::int64_t quotient;
            std::int64_t remainder;
            std::int64_t divisor;
            std::int64_t stepQuotient;
            std::int64_t stepRemainder;

            void Step();
        };
        // A horizontal edge lets a row in while its rest is >= 0.
        struct Level {
            std::int64_t rest;
            std::int64_t step;
        };
        // Lower bounds (columns >= -quotient), upper bounds (columns <=
        // quotient) and horizontal edges, in that order.
        Bound bounds[3];
        Level levels[3];
        // One row's span from the bounds and levels, which then step to the
        // next row; the counts are ints or std::integral_constant.
        template <class Lower, class Upper, class Levels>
        void Row(Bound* rowBounds, Level* rowLevels, Lower lower, Upper upper, Levels levelEdges, int& begin,
                 int& end) const;

        // Walk with the counts known to the compiler, on copies of the edges.
        template <int LOWER, int UPPER, int LEVELS, class Paint>
        void WalkCopies(int fromRow, int toRow, Paint& paint) const;

        int lowerCount;
        int upperCount;
        int levelCount;
        std::int64_t clipX0;
        std::int64_t clipX1;
    };

    // Snapped vertices in pixels, in the caller's order.
    float SnappedX(int vertex) const { return static_cast<float>(fx[vertex]) / 16.0f; }
    float SnappedY(int vertex) const { return static_cast<float>(fy[vertex]) / 16.0f; }

    // Twice the signed area of the snapped triangle in 1/256 pixel squared:
    // positive when the vertices run clockwise on the screen (y down).
    std::int64_t DoubleArea() const { return area; }

private:
    friend class RowWalker;

    struct Edge {
        std::int64_t ax;
        std::int64_t ay;
        std::int64_t dx;
        std::int64_t dy;
        std::int64_t bias; // 0 on a top or left edge, -1 otherwise
    };

    std::int64_t fx[3];
    std::int64_t fy[3];
    std::int64_t area;
    Edge edges[3];
    int clipX0;
    int clipX1;
    int firstRow;
    int endRow;
};

// Inline: they run once per row of every triangle drawn.
inline void TriangleCoverage::RowWalker::Bound::Step()
{
    // Branch-free: whether the remainder carries is as good as random.
    quotient += stepQuotient;
    remainder += stepRemainder;
    const std::int64_t carry = remainder >= divisor ? 1 : 0;
    quotient += carry;
    remainder -= carry * divisor;
}

template <class Lower, class Upper, class Levels>
inline void TriangleCoverage::RowWalker::Row(Bound* rowBounds, Level* rowLevels, Lower lower, Upper upper,
                                             Levels levelEdges, int& begin, int& end) const
{
    std::int64_t low = clipX0;
    std::int64_t high = clipX1; // exclusive
    for (int i = 0; i < lower; ++i) {
        low = std::max(low, -rowBounds[i].quotient);
        rowBounds[i].Step();
    }
    for (int i = lower; i < lower + upper; ++i) {
        high = std::min(high, rowBounds[i].quotient + 1);
        rowBounds[i].Step();
    }
    // Clamped before a horizontal edge can close the row at low, so that an
    // empty row right of the clip box never ends past it.
    low = std::min<std::int64_t>(low, clipX1);
    for (int j = 0; j < levelEdges; ++j) {
        high = rowLevels[j].rest < 0 ? low : high;
        rowLevels[j].rest += rowLevels[j].step;
    }
    begin = static_cast<int>(low);
    end = static_cast<int>(std::max(low, high));
}

inline void TriangleCoverage::RowWalker::Next(int& begin, int& end)
{
    Row(bounds, levels, lowerCount, upperCount, levelCount, begin, end);
}

template <int LOWER, int UPPER, int LEVELS, class Paint>
void TriangleCoverage::RowWalker::WalkCopies(int fromRow, int toRow, Paint& paint) const
{
    Bound rowBounds[static_cast<std::size_t>(LOWER + UPPER)];
    Level rowLevels[static_cast<std::size_t>(LEVELS + 1)]; // one spare: no array has size 0
    std::copy(bounds, bounds + LOWER + UPPER, rowBounds);
    std::copy(levels, levels + LEVELS, rowLevels);
    for (int y = fromRow; y < toRow; ++y) {
        int begin = 0, end = 0;
        Row(rowBounds, rowLevels, std::integral_constant<int, LOWER>(), std::integral_constant<int, UPPER>(),
            std::integral_constant<int, LEVELS>(), begin, end);
        paint(y, begin, end);
    }
}

template <class Paint>
void TriangleCoverage::RowWalker::Walk(int fromRow, int toRow, Paint paint)
{
    // A triangle of three sloped edges has one bound on one side and two on
    // the other; one with a horizontal edge, one on each side.
    if (levelCount == 0 && lowerCount == 1 && upperCount == 2) {
        WalkCopies<1, 2, 0>(fromRow, toRow, paint);
    } else if (levelCount == 0 && lowerCount == 2 && upperCount == 1) {
        WalkCopies<2, 1, 0>(fromRow, toRow, paint);
    } else if (levelCount == 1 && lowerCount == 1 && upperCount == 1) {
        WalkCopies<1, 1, 1>(fromRow, toRow, paint);
    } else {
        for (int y = fromRow; y < toRow; ++y) {
            int begin = 0, end = 0;
            Next(begin, end);
            paint(y, begin, end);
        }
    }
}

} // namespace pelk::detail
