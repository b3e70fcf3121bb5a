#pragma once

#include "../files/load_status.h"
#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"

// A uniform cubic B-spline path: every four consecutive control points make a
// segment, sampled steps[j] times from t = 0 (t = 1 is never reached), and the
// samples are played back one at a time, wrapping around at either end.
//
// Out-of-contract use is kept harmless: a negative count allocates nothing,
// points beyond the capacity are ignored, step counts not yet added are 0, a
// step count of 0 or below gives its segment no samples, a path asking for
// more than MAX_SAMPLES samples in all keeps the first MAX_SAMPLES (its last
// segments sampled in part or not at all), Evaluate of a segment that
// does not exist gives the origin, and Next and Previous of an empty path give
// the origin while a cursor outside the samples is first wrapped into them.
class PELKSpline {
public:
    // The sample budget: at most 2^20 samples of 64 bytes, 64 MiB.
    static constexpr int MAX_SAMPLES = 1 << 20;
    // The most control points a path file gives.
    static constexpr int MAX_POINTS = 1 << 20;

    PELKSpline();
    ~PELKSpline();

    PELKSpline(const PELKSpline&) = delete;
    PELKSpline& operator=(const PELKSpline&) = delete;

    // Room for count control points. A path held before is released and
    // pointCount starts again from 0.
    void Allocate(int count);
    // Copies position, w and colour of point.
    void AddPoint(const PELKPoint3D& point, int n);
    // Sets x, y and z only; the point's w and colour keep their values.
    void AddPoint(float x, float y, float z, int n);
    int GetSampleCount() const;
    // Unchecked; Next and Previous wrap a cursor outside the samples.
    void Seek(int index);
    // Samples every segment in order, replacing samples built before, up to
    // MAX_SAMPLES in all; the cursor goes to 0.
    void Build();
    // Build with at most budget samples (at most MAX_SAMPLES still).
    void Build(int budget);
    PELKPoint3D Evaluate(float t, int j) const;
    PELKPoint3D Next();
    PELKPoint3D Previous();
    // Reads a path file: a count line, then "x y z steps" per control point.
    // The points follow the file: a count above MAX_POINTS is cut to it, and
    // past the file's end at most 65536 points more are kept, all empty.
    void LoadPath(const char* path);
    // LoadPath, telling how reading went.
    LoadResult LoadPathWithStatus(const char* path);

    PELKMatrix4 basis;
    PELKPoint3D* controlPoints;
    PELKPoint3D* samples;
    int* steps;
    int cursor;
    int pointCount;
    int capacity;
    int sampleCount;

private:
    void ReleaseSamples();
    // Releases the control points and their step counts; capacity and pointCount become 0.
    void ReleasePoints();
    // Sample at cursor as a new point (zero normal), cursor first wrapped into range.
    PELKPoint3D SampleAtCursor();
};
