#include "blit_region.h"

#include <algorithm>
#include <cstdint>

namespace pelk::detail {

namespace {

// One axis of the clip, in 64 bits so that no sum of int arguments overflows.
struct Span {
    std::int64_t s0;
    std::int64_t s1;
    std::int64_t d;
};

// Clips one axis to [0, extent) of the destination, in this order: a span
// landing at or past the far edge draws nothing; one reaching the far edge is
// cut to end there; one ending before the near edge draws nothing; one
// landing before the near edge loses its start. False when nothing along this
// axis is drawn.
bool ClipToDestination(Span& span, std::int64_t extent)
{
    if (span.d >= extent) {
        return false;
    }
    if (span.s1 - span.s0 + span.d >= extent) {
        span.s1 = extent - span.d + span.s0;
    }
    if (span.s1 - span.s0 + span.d < 0) {
        return false;
    }
    if (span.d < 0) {
        span.s0 -= span.d;
        span.d = 0;
    }
    return true;
}

// Keeps the span inside [0, extent) of the source; a cut at the start moves
// the landing point with it.
void ClipToSource(Span& span, std::int64_t extent)
{
    if (span.s0 < 0) {
        span.d -= span.s0;
        span.s0 = 0;
    }
    span.s1 = std::min(span.s1, extent);
}

} // namespace

BlitRegion ClipBlitRegion(int W, int H, int sourceWidth, int sourceHeight, int sx0, int sy0, int sx1, int sy1, int dx,
                          int dy)
{
    Span x{sx0, sx1, dx};
    Span y{sy0, sy1, dy};
    // The axes are independent, so clipping one after the other gives what the
    // step-by-step order over both axes gives.
    if (!ClipToDestination(x, W) || !ClipToDestination(y, H)) {
        return BlitRegion{0, 0, 0, 0, 0, 0};
    }
    ClipToSource(x, sourceWidth);
    ClipToSource(y, sourceHeight);
    if (x.s1 <= x.s0 || y.s1 <= y.s0) {
        return BlitRegion{0, 0, 0, 0, 0, 0};
    }
    // Every value now lies inside the source or the destination, so fits an int.
    return BlitRegion{static_cast<int>(x.s0), static_cast<int>(y.s0),        static_cast<int>(x.d),
                      static_cast<int>(y.d),  static_cast<int>(x.s1 - x.s0), static_cast<int>(y.s1 - y.s0)};
}

} // namespace pelk::detail
