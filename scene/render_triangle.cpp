/*
 * Turns a clipped triangle's corners into screen positions and draws its pixels a row at a time.
 * Corners pass through Project first, then MayCover discards hopeless triangles cheaply and bounds
 * the rows of the rest. DrawShadedRows repeats the facing test exactly on snapped corners, fits
 * linear planes to the attributes and hands each covered run of pixels to a span shader. Nothing
 * is kept between calls, so separate row ranges of one triangle can be drawn independently.
 */
#include "render_triangle.h"

#include "../drawing/triangle_coverage.h"
#include "../math3d/texture.h"
#include "render_look.h"

#include <algorithm>
#include <cmath>

namespace pelk::detail {

namespace {

// The attribute planes through the three snapped corners: attribute i at
// (x, y) is at[i] + dx[i] * (x - x0) + dy[i] * (y - y0), in SpanAttributes'
// order; arrays, so that one row's six evaluations share vector operations.
class Planes {
public:
    static constexpr int COUNT = 6;

    // Solves each plane from the two edges leaving corner 0. With corners (0,0), (4,0), (0,2) and
    // values 1, 3, 1, perArea is 1/8, dx is (2*2 - 0*0)/8 = 0.5 and dy is 0, so x = 4 gives back
    // 3. The snapped positions are used so that the planes fit the same triangle whose pixels are
    // covered. The doubled area must not be zero, so this is built only after the Empty test.
    Planes(const TriangleCoverage& coverage, const ScreenVertex (&c)[3])
        : x0(coverage.SnappedX(0)), y0(coverage.SnappedY(0))
    {
        const float ax = coverage.SnappedX(1) - x0, ay = coverage.SnappedY(1) - y0;
        const float bx = coverage.SnappedX(2) - x0, by = coverage.SnappedY(2) - y0;
        const float perArea = 1.0f / (ax * by - bx * ay);
        const float corners[3][COUNT] = {{c[0].at.q, c[0].at.uq, c[0].at.vq, c[0].at.rq, c[0].at.gq, c[0].at.bq},
                                         {c[1].at.q, c[1].at.uq, c[1].at.vq, c[1].at.rq, c[1].at.gq, c[1].at.bq},
                                         {c[2].at.q, c[2].at.uq, c[2].at.vq, c[2].at.rq, c[2].at.gq, c[2].at.bq}};
        for (int i = 0; i < COUNT; ++i) {
            const float da = corners[1][i] - corners[0][i], db = corners[2][i] - corners[0][i];
            at[i] = corners[0][i];
            dx[i] = (da * by - db * ay) * perArea;
            dy[i] = (db * ax - da * bx) * perArea;
        }
    }

    SpanAttributes At(float x, float y) const
    {
        const float ox = x - x0, oy = y - y0;
        float a[COUNT];
        for (int i = 0; i < COUNT; ++i) {
            a[i] = at[i] + dx[i] * ox + dy[i] * oy;
        }
        return {a[0], a[1], a[2], a[3], a[4], a[5]};
    }

    SpanAttributes Step() const { return {dx[0], dx[1], dx[2], dx[3], dx[4], dx[5]}; }
    SpanAttributes StepY() const { return {dy[0], dy[1], dy[2], dy[3], dy[4], dy[5]}; }

private:
    float x0;
    float y0;
    float at[COUNT];
    float dx[COUNT];
    float dy[COUNT];
};

} // namespace

// Needs w above zero, which clipping to the near plane provides. Clip space has y up and rows
// count down, hence the minus. With halfWidth 320, x = 1 and w = 2 give q = 0.5 and a screen x of
// 320 + 0.5 * 320 = 480.
ScreenVertex Project(const RenderVertex& corner, float halfWidth, float halfHeight)
{
    const float q = 1.0f / corner.w;
    return {halfWidth + corner.x * q * halfWidth,
            halfHeight - corner.y * q * halfHeight,
            {q, corner.u * q, corner.v * q, corner.r * q, corner.g * q, corner.b * q}};
}

SpanTexture TexelsOf(const PELKTexture* texture)
{
    if (texture != nullptr && texture->image.pixels != nullptr && texture->image.width > 0 &&
        texture->image.height > 0) {
        return {texture->image.pixels, texture->image.width, texture->image.height};
    }
    return {nullptr, 0, 0};
}

namespace {

TriangleCoverage Coverage(const ScreenVertex (&corners)[3], int clipX1, int clipY0, int clipY1)
{
    return TriangleCoverage({corners[0].x, corners[1].x, corners[2].x}, {corners[0].y, corners[1].y, corners[2].y}, 0,
                            clipY0, clipX1, clipY1);
}

} // namespace

bool MayCover(int width, int height, const ScreenVertex (&corners)[3], bool cullBack, int& firstRow, int& endRow)
{
    const ScreenVertex &a = corners[0], &b = corners[1], &c = corners[2];
    const float least = TriangleCoverage::MAX_COORDINATE;
    for (const ScreenVertex& corner : corners) {
        // Written as a negated "within range" so that NaN, which fails every comparison, is
        // rejected too. It must come before the conversions to int below, which are undefined for
        // NaN or huge values.
        if (!(std::fabs(corner.x) <= least && std::fabs(corner.y) <= least)) {
            return false; // covers nothing, by the coverage rule (NaN included)
        }
    }
    // Snapping moves each corner by at most 1/32 pixel on each axis, so each
    // side by 1/16: the snapped area differs from this one by less than
    // margin, rounding included.
    const float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
    const float first = ux * vy, second = uy * vx;
    // For sides (10,0) and (0,10) the margin is 20/16 + 0.01 + 0.001 = 1.261, far below the
    // doubled area of 100, so that clockwise triangle is culled here. Slivers within the margin
    // are left to the exact test.
    const float margin = (std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy)) * (1.0f / 16.0f) + 0.01f +
                         (std::fabs(first) + std::fabs(second)) * 1e-5f;
    if (cullBack && first - second > margin) {
        return false;
    }
    const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
    if (right < -1.0f || left > float(width) + 1.0f) {
        return false;
    }
    // Conversion truncates towards zero, which is at most one row above the floor.
    firstRow = std::max(0, int(top) - 2);
    // A bottom of 7.6 gives an end of 9, before the target's height limits it. A triangle wholly
    // above or below the target ends up with an empty range and so returns false.
    endRow = std::min(height, int(bottom) + 2);
    return firstRow < endRow;
}

void DrawShadedRows(const RenderTarget& target, const SetUpTriangle& triangle, bool cullBack, int rowBegin, int rowEnd)
{
    // Clipping to the rows changes neither which pixels are covered nor the planes.
    const TriangleCoverage coverage = Coverage(triangle.corners, target.width, rowBegin, rowEnd);
    // A positive doubled area means clockwise on the screen, since y grows downward.
    if (coverage.Empty() || (cullBack && coverage.DoubleArea() > 0)) {
        return;
    }
    const Planes planes(coverage, triangle.corners);
    ShadedSpan span{};
    span.rowWidth = target.width;
    span.step = planes.Step();
    span.stepY = planes.StepY();
    const SpanGroups groups = ChooseSpanGroups(triangle.texture);
    TriangleCoverage::RowWalker rows(coverage);
    for (int y = coverage.FirstRow(); y < coverage.EndRow(); ++y) {
        // Must run once for every row, even an empty one, to keep the walker in step with y.
        rows.Next(span.begin, span.end);
        if (span.begin >= span.end) {
            continue;
        }
        // Attributes are taken at pixel centres: column 3 of row 2 is evaluated at (3.5, 2.5).
        const float cx = static_cast<float>(span.begin) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        span.start = planes.At(cx, cy);
        // Points at the row's first pixel, not the span's; begin and end index from there.
        // Widening y before multiplying matters, as row 40000 of a 60000-wide target is beyond a
        // 32-bit int.
        span.pixels = target.pixels + std::ptrdiff_t(y) * target.width;
        span.depth = target.depth + std::ptrdiff_t(y) * target.width;
        if (triangle.look != nullptr) {
            ShadeLookSpan(span, triangle.texture, *triangle.look);
        } else {
            ShadeSpan(span, triangle.texture, groups);
        }
    }
}

} // namespace pelk::detail
