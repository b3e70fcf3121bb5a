#include "render_vertex.h"

namespace pelk::detail {

namespace {

// Signed distance of a corner from one clip plane; inside when >= 0.
struct Plane {
    float nearPlane;
    float guard;
    int which;

    float Distance(const RenderVertex& p) const
    {
        switch (which) {
        case 0: return p.w - nearPlane;
        case 1: return guard * p.w + p.x;
        case 2: return guard * p.w - p.x;
        case 3: return guard * p.w + p.y;
        default: return guard * p.w - p.y;
        }
    }
};
constexpr int PLANES = 5;

RenderVertex Between(const RenderVertex& inside, const RenderVertex& outside, float t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(inside.x, outside.x), mix(inside.y, outside.y), mix(inside.w, outside.w), mix(inside.u, outside.u),
            mix(inside.v, outside.v), mix(inside.r, outside.r), mix(inside.g, outside.g), mix(inside.b, outside.b)};
}

// One Sutherland-Hodgman pass: a convex polygon in, the part inside the plane
// out. A convex polygon gains at most one corner; rounding can bend a polygon
// so that it would gain more, and one that would not fit is dropped (0).
int ClipAgainst(const Plane& plane, const RenderVertex* in, int count, RenderVertex* out)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        if (written > MAX_CLIPPED_CORNERS - 2) {
            return 0;
        }
        const RenderVertex& a = in[i];
        const RenderVertex& b = in[(i + 1) % count];
        const float da = plane.Distance(a);
        const float db = plane.Distance(b);
        if (da >= 0.0f) {
            out[written++] = a;
            if (db < 0.0f) {
                out[written++] = Between(a, b, da / (da - db));
            }
        } else if (db >= 0.0f) {
            out[written++] = Between(b, a, db / (db - da));
        }
    }
    return written;
}

} // namespace

int ClipTriangle(const RenderVertex (&in)[3], float nearPlane, float guard, RenderVertex (&out)[MAX_CLIPPED_CORNERS])
{
    unsigned outsideAll = (1u << PLANES) - 1;
    unsigned outsideAny = 0;
    for (const RenderVertex& corner : in) {
        unsigned outside = 0;
        for (int which = 0; which < PLANES; ++which) {
            // Written so that NaN counts as outside.
            if (!(Plane{nearPlane, guard, which}.Distance(corner) >= 0.0f)) {
                outside |= 1u << which;
            }
        }
        outsideAll &= outside;
        outsideAny |= outside;
    }
    if (outsideAll != 0) {
        return 0;
    }
    RenderVertex scratch[MAX_CLIPPED_CORNERS];
    RenderVertex* from = out;
    RenderVertex* to = scratch;
    int count = 3;
    for (int i = 0; i < 3; ++i) {
        out[i] = in[i];
    }
    for (int which = 0; which < PLANES && count >= 3; ++which) {
        if ((outsideAny & (1u << which)) == 0) {
            continue;
        }
        count = ClipAgainst(Plane{nearPlane, guard, which}, from, count, to);
        RenderVertex* swap = from;
        from = to;
        to = swap;
    }
    if (count < 3) {
        return 0;
    }
    if (from != out) {
        for (int i = 0; i < count; ++i) {
            out[i] = from[i];
        }
    }
    return count;
}

} // namespace pelk::detail
