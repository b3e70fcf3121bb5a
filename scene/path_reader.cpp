#include "../imaging/regular_file.h"
#include "field_reader.h"
#include "spline.h"

namespace {

// Fewest characters of a point line that another follows: its four
// delimiters. Points past remaining / that hold no data, but the last segment
// that starts at a point with data still reads the three points after it.
constexpr std::size_t POINT_MIN_CHARS = 4;
constexpr std::size_t POINTS_AFTER_SEGMENT_START = 3;

} // namespace

void pelk::detail::ReadPath(PELKSpline& spline, ByteSource& source, int alwaysAllowedCount, int sampleBudget)
{
    FieldReader file(source);
    const int count = file.Integer('\n');
    spline.Allocate(
        BoundedCount(count, file.Remaining() / POINT_MIN_CHARS + 1 + POINTS_AFTER_SEGMENT_START, alwaysAllowedCount));
    for (int i = 0; i < spline.capacity; ++i) {
        const float x = file.Real(' ');
        const float y = file.Real(' ');
        const float z = file.Real(' ');
        const int n = file.Integer('\n');
        spline.AddPoint(x, y, z, n);
    }
    spline.Build(sampleBudget);
}

void PELKSpline::LoadPath(const char* path)
{
    pelk::detail::RegularFile file(path);
    pelk::detail::ReadPath(*this, file, pelk::detail::ALWAYS_ALLOWED_COUNT, MAX_SAMPLES);
}
