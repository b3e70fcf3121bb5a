/*
 * Reads a path as text, a point count followed by one line per point, and rebuilds a spline from
 * it. ReadPath gathers the points in a temporary array before it touches the spline, then
 * allocates, adds and builds in that order. The LoadPath methods run it on a regular file.
 */
#include "../files/open_failure.h"
#include "../files/regular_file.h"
#include "path_reading.h"
#include "spline.h"

namespace {

struct PointLine {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int steps = 0;
};

} // namespace

LoadResult pelk::detail::ReadPath(PELKSpline& spline, ByteSource& source, int allowance, int sampleBudget)
{
    FieldReader file(source);
    LoadResult result{LoadStatus::Opened, 0};
    NoteEnd(file, result);
    // Noted before the count is read, so a malformed result names the count's own line.
    const int countLine = file.Line();
    GrowingArray<PointLine> lines;
    const int count = ReadEntries(file, file.Integer('\n'), PELKSpline::MAX_POINTS, allowance, lines, result,
                                  [&file](PointLine& line) {
                                      line.x = file.Real(' ');
                                      line.y = file.Real(' ');
                                      line.z = file.Real(' ');
                                      line.steps = file.Integer('\n');
                                      return true;
                                  });
    // A negative count marks the input as malformed; the spline is then rebuilt with zero points.
    if (count < 0) {
        spline.Allocate(0);
        spline.Build(sampleBudget);
        return {LoadStatus::Malformed, countLine};
    }
    spline.Allocate(count);
    for (int i = 0; i < count; ++i) {
        const PointLine& line = lines[std::size_t(i)];
        spline.AddPoint(line.x, line.y, line.z, line.steps);
    }
    spline.Build(sampleBudget);
    NoteOverlong(file, result);
    return result;
}

LoadResult PELKSpline::LoadPathWithStatus(const char* path)
{
    pelk::detail::RegularFile file(path);
    // ReadPath runs even if the file did not open, so the spline is rebuilt in that case too and
    // only the reported status differs.
    const LoadResult result = pelk::detail::ReadPath(*this, file, pelk::detail::EMPTY_ENTRIES_ALLOWED, MAX_SAMPLES);
    return file.IsOpen() ? result : LoadResult{pelk::detail::WhyNotOpened(path), 0};
}

void PELKSpline::LoadPath(const char* path)
{
    LoadPathWithStatus(path);
}
