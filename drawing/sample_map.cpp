/*
 * Turns destination pixels into 16.16 source points and finds which pixels sample inside the
 * source. TransformedMap inverts a turned and scaled placement in double precision and rounds it
 * once; ScaledPoint and ScaledPoints do plain stretching in integers alone. KeepWhereInside then
 * solves the linear map for the range of X to draw.
 */
#include "sample_map.h"

#include <algorithm>
#include <cmath>

namespace pelk::detail {

namespace {

// value * 2^16 rounded to nearest, when it is at most `limit` in magnitude.
std::optional<std::int64_t> Fixed(double value, double limit)
{
    const double scaled = value * 65536.0;
    // The bound is tested before the cast, since converting a double outside the 64-bit range is
    // undefined.
    if (!(std::fabs(scaled) <= limit)) {
        return std::nullopt; // NaN too
    }
    // Halves go up for either sign: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<std::int64_t>(std::floor(scaled + 0.5));
}

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    // Division truncates toward zero, so a negative remainder means one too high: -7 / 2 is -3
    // rest -1, giving -4. Holds only for b > 0.
    return quotient - (a % b < 0 ? 1 : 0);
}

std::int64_t CeilDivide(std::int64_t a, std::int64_t b)
{
    return -FloorDivide(-a, b);
}

} // namespace

std::optional<AffineMap> TransformedMap(int width, int height, float centreX, float centreY, float angle, float scaleX,
                                        float scaleY)
{
    for (float value : {centreX, centreY, angle, scaleX, scaleY}) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    if (scaleX == 0.0f || scaleY == 0.0f) {
        return std::nullopt;
    }
    // The inverse of: scale along the source's axes, turn, move the centre.
    const double cosine = std::cos(static_cast<double>(angle));
    const double sine = std::sin(static_cast<double>(angle));
    const double uPerX = cosine / scaleX;
    const double uPerY = sine / scaleX;
    const double vPerX = -sine / scaleY;
    const double vPerY = cosine / scaleY;
    // Offset from the sprite's centre to the middle of pixel (0, 0). With width 4, centreX 2, no
    // turn and scale 1, u0 is 2 - 1.5 = 0.5, stored as 32768.
    const double dx = 0.5 - static_cast<double>(centreX);
    const double dy = 0.5 - static_cast<double>(centreY);
    constexpr double STEP_LIMIT = 4294967296.0;           // 2^32
    constexpr double POINT_LIMIT = 1152921504606846976.0; // 2^60
    const auto u0 = Fixed(width / 2.0 + uPerX * dx + uPerY * dy, POINT_LIMIT);
    const auto v0 = Fixed(height / 2.0 + vPerX * dx + vPerY * dy, POINT_LIMIT);
    const auto fixedUPerX = Fixed(uPerX, STEP_LIMIT);
    const auto fixedVPerX = Fixed(vPerX, STEP_LIMIT);
    const auto fixedUPerY = Fixed(uPerY, STEP_LIMIT);
    const auto fixedVPerY = Fixed(vPerY, STEP_LIMIT);
    if (!u0 || !v0 || !fixedUPerX || !fixedVPerX || !fixedUPerY || !fixedVPerY) {
        return std::nullopt;
    }
    return AffineMap{*u0, *v0, *fixedUPerX, *fixedVPerX, *fixedUPerY, *fixedVPerY};
}

std::int64_t ScaledPoint(std::int64_t k, std::int64_t source, std::int64_t size)
{
    // 65536 * (2k + 1) * source / (2 size), split so that no product passes 2^63.
    const std::int64_t numerator = (2 * k + 1) * source;
    const std::int64_t denominator = 2 * size;
    // For k = 1, source = 3, size = 2: 9 / 4 is 2 rest 1, so 131072 + 16384 = 147456, which is
    // 2.25.
    return numerator / denominator * 65536 + numerator % denominator * 65536 / denominator;
}

ScaledPoints::ScaledPoints(std::int64_t k, std::int64_t source, std::int64_t size)
    : point(ScaledPoint(k, source, size)),
      rest((2 * k + 1) * source % (2 * size) * 65536 % (2 * size)),
      denominator(2 * size),
      stepPoint(2 * 65536 * source / (2 * size)),
      stepRest(2 * 65536 * source % (2 * size))
{
}

std::int64_t ScaledPoints::Next()
{
    const std::int64_t current = point;
    point += stepPoint;
    rest += stepRest;
    // Both rests stay below the denominator, so one carry is enough. For source 1 and size 3,
    // 10922 rest 4 plus 21845 rest 2 gives 32768 rest 0.
    if (rest >= denominator) {
        rest -= denominator;
        ++point;
    }
    return current;
}

void KeepWhereInside(std::int64_t a, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                     std::int64_t& last)
{
    if (d == 0) {
        if (a < lo || a >= hi) {
            // Every X maps to the same a, so the range is kept whole or emptied.
            last = first;
        }
        return;
    }
    if (d > 0) {
        // With a = -5, d = 2 and [0, 4), X runs over [3, 5). The range may end up with first above
        // last, which also means empty.
        first = std::max(first, CeilDivide(lo - a, d));
        last = std::min(last, CeilDivide(hi - a, d));
        return;
    }
    // a - X * e, e = -d > 0: a - hi < X * e <= a - lo.
    first = std::max(first, FloorDivide(a - hi, -d) + 1);
    last = std::min(last, FloorDivide(a - lo, -d) + 1);
}

} // namespace pelk::detail
