/*
 * Turns control points and their step counts into a flat array of curve samples, then hands those
 * out one by one through a cursor. Allocate comes first, AddPoint fills the room it made, Build
 * evaluates the segments into the sample array, and Next or Previous walk it. Allocate also drops
 * the samples, so playback gives only the origin until Build runs again.
 */
#include "spline.h"

#include <cstdint>
#include <new>

namespace {

// Six times the uniform cubic B-spline basis; the 1/6 is applied in Evaluate.
constexpr float SPLINE_BASIS[4][4] = {
    {-1.0f, 3.0f, -3.0f, 1.0f},
    {3.0f, -6.0f, 3.0f, 0.0f},
    {-3.0f, 0.0f, 3.0f, 0.0f},
    {1.0f, 4.0f, 1.0f, 0.0f},
};

int SegmentSamples(int stepCount)
{
    return stepCount > 0 ? stepCount : 0;
}

} // namespace

PELKSpline::PELKSpline()
    : controlPoints(nullptr), samples(nullptr), steps(nullptr), cursor(0), pointCount(0), capacity(0), sampleCount(0)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            basis.m[r][c] = SPLINE_BASIS[r][c];
        }
    }
}

PELKSpline::~PELKSpline()
{
    ReleaseSamples();
    ReleasePoints();
}

void PELKSpline::ReleaseSamples()
{
    delete[] samples;
    samples = nullptr;
    sampleCount = 0;
    cursor = 0;
}

void PELKSpline::ReleasePoints()
{
    delete[] controlPoints;
    delete[] steps;
    controlPoints = nullptr;
    steps = nullptr;
    capacity = 0;
    pointCount = 0;
}

void PELKSpline::Allocate(int count)
{
    ReleaseSamples();
    ReleasePoints();

    const std::size_t size = count > 0 ? static_cast<std::size_t>(count) : 0;
    controlPoints = new (std::nothrow) PELKPoint3D[size];
    // The trailing parentheses zero the step counts. Build walks the whole capacity, not
    // pointCount, so slots not yet filled must read as 0.
    steps = new (std::nothrow) int[size]();
    if (controlPoints == nullptr || steps == nullptr) {
        // If either array is missing both go and capacity stays 0, so AddPoint ignores its input
        // and Build finds no segments.
        ReleasePoints();
        return;
    }
    capacity = static_cast<int>(size);
}

void PELKSpline::AddPoint(const PELKPoint3D& point, int n)
{
    if (pointCount >= capacity) {
        return;
    }
    controlPoints[pointCount] = point;
    steps[pointCount] = n;
    ++pointCount;
}

void PELKSpline::AddPoint(float x, float y, float z, int n)
{
    if (pointCount >= capacity) {
        return;
    }
    PELKPoint3D& point = controlPoints[pointCount];
    point.x = x;
    point.y = y;
    point.z = z;
    steps[pointCount] = n;
    ++pointCount;
}

int PELKSpline::GetSampleCount() const
{
    return sampleCount;
}

void PELKSpline::Seek(int index)
{
    cursor = index;
}

void PELKSpline::Build()
{
    Build(MAX_SAMPLES);
}

void PELKSpline::Build(int budget)
{
    ReleaseSamples();
    budget = budget < MAX_SAMPLES ? budget : MAX_SAMPLES;
    const int segments = capacity - 3;
    std::int64_t total = 0;
    // The sum is 64-bit because a single step count may be near the int limit: 1048575 samples
    // plus 2147483647 more would overflow an int.
    for (int j = 0; j < segments && total < budget; ++j) {
        total += SegmentSamples(steps[j]);
    }
    if (total > budget) {
        total = budget > 0 ? budget : 0;
    }
    samples = new (std::nothrow) PELKPoint3D[static_cast<std::size_t>(total)];
    if (samples == nullptr || total == 0) {
        return;
    }
    sampleCount = static_cast<int>(total);

    int k = 0;
    for (int j = 0; j < segments && k < sampleCount; ++j) {
        const int count = SegmentSamples(steps[j]);
        if (count == 0) {
            continue;
        }
        // A count of 4 gives t = 0, 0.25, 0.5 and 0.75. The point at t = 1 is the next segment's t
        // = 0, so joints are not sampled twice.
        const float step = 1.0f / static_cast<float>(count);
        float t = 0.0f;
        for (int i = 0; i < count && k < sampleCount; ++i) {
            samples[k++] = Evaluate(t, j);
            t += step;
        }
    }
}

PELKPoint3D PELKSpline::Evaluate(float t, int j) const
{
    if (j < 0 || j > capacity - 4) {
        return PELKPoint3D();
    }
    constexpr float sixth = 1.0f / 6.0f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float powers[4] = {t3 * sixth, t2 * sixth, t * sixth, 1.0f * sixth};
    float weight[4];
    // At t = 0 the weights come to 1/6, 4/6, 1/6 and 0, so p[1] pulls hardest there.
    for (int c = 0; c < 4; ++c) {
        weight[c] = powers[0] * basis.m[0][c] + powers[1] * basis.m[1][c] + powers[2] * basis.m[2][c] +
                    powers[3] * basis.m[3][c];
    }
    const PELKPoint3D* p = controlPoints + j;
    return PELKPoint3D(weight[0] * p[0].x + weight[1] * p[1].x + weight[2] * p[2].x + weight[3] * p[3].x,
                       weight[0] * p[0].y + weight[1] * p[1].y + weight[2] * p[2].y + weight[3] * p[3].y,
                       weight[0] * p[0].z + weight[1] * p[1].z + weight[2] * p[2].z + weight[3] * p[3].z, 1.0f);
}

PELKPoint3D PELKSpline::SampleAtCursor()
{
    // Needs sampleCount above 0, which both callers check, or the remainder would divide by zero.
    // The remainder keeps the cursor's sign: with 5 samples, -1 stays -1 and the addition makes it
    // 4.
    if (cursor < 0 || cursor >= sampleCount) {
        cursor %= sampleCount;
        if (cursor < 0) {
            cursor += sampleCount;
        }
    }
    PELKPoint3D copy;
    copy = samples[cursor];
    return copy;
}

PELKPoint3D PELKSpline::Next()
{
    if (sampleCount <= 0) {
        return PELKPoint3D();
    }
    const PELKPoint3D sample = SampleAtCursor();
    cursor = (cursor + 1) % sampleCount;
    return sample;
}

PELKPoint3D PELKSpline::Previous()
{
    if (sampleCount <= 0) {
        return PELKPoint3D();
    }
    // Read before the cursor moves: with several samples, once Next has returned sample 0,
    // Previous returns sample 1.
    const PELKPoint3D sample = SampleAtCursor();
    if (cursor == 0) {
        cursor = sampleCount;
    }
    --cursor;
    return sample;
}
