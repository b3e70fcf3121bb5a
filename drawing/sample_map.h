#pragma once

// Where BlitScaled and BlitTransformed sample: source points in 16.16 fixed
// point for destination pixel centres. Everything after the map is built is
// exact 64-bit integer arithmetic, so every path samples the same points.

#include <cstdint>
#include <optional>

namespace pelk::detail {

// u = u0 + X * uPerX + Y * uPerY for destination pixel (X, Y), v alike.
struct AffineMap {
    std::int64_t u0;
    std::int64_t v0;
    std::int64_t uPerX;
    std::int64_t vPerX;
    std::int64_t uPerY;
    std::int64_t vPerY;
};

// The map of BlitTransformed (buffer.h), each entry rounded to nearest from
// double precision. None for a value that is not finite, a zero scale, a step
// beyond 2^32 (a sprite shrunk more than 65536 times) or a point of pixel
// (0, 0) beyond 2^60: with destinations of at most 2^26 pixels a side every
// u and v then fits 63 bits.
std::optional<AffineMap> TransformedMap(int width, int height, float centreX, float centreY, float angle, float scaleX,
                                        float scaleY);

// floor(65536 * (k + 1/2) * source / size), exactly, for 0 <= k < size: the
// point of the k-th of `size` destination pixels spread over `source` pixels.
// source <= 2^26 and size < 2^32.
std::int64_t ScaledPoint(std::int64_t k, std::int64_t source, std::int64_t size);

// ScaledPoint(k, source, size), then of k + 1, k + 2, ..., by exact integer
// steps: no division per point, as the rows and columns of BlitScaled take
// them in order. The same bounds as ScaledPoint.
class ScaledPoints {
public:
    ScaledPoints(std::int64_t k, std::int64_t source, std::int64_t size);

    // The current point; the next call gives the one after it.
    std::int64_t Next();

private:
    // The point and 65536 (2k + 1) source mod 2 size, and their steps.
    std::int64_t point;
    std::int64_t rest;
    std::int64_t denominator;
    std::int64_t stepPoint;
    std::int64_t stepRest;
};

// Narrows [first, last) to the X with lo <= a + X * d < hi (an interval, the
// map being linear). |a| < 2^62, |d| <= 2^32 and |lo|, |hi| < 2^40.
void KeepWhereInside(std::int64_t a, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                     std::int64_t& last);

} // namespace pelk::detail
