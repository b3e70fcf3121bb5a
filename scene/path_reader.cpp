#include "field_reader.h"
#include "spline.h"

namespace {

// Fewest characters of a point line that another follows: its four
// delimiters. Points past remaining / that hold no data, but the last segment
// that starts at a point with data still reads the three points after it.
constexpr std::size_t POINT_MIN_CHARS = 4;
constexpr std::size_t POINTS_AFTER_SEGMENT_START = 3;

} // namespace

void PELKSpline::LoadPath(const char* path)
{
    pelk::detail::FieldReader file(path);
    const int count = file.Integer('\n');
    Allocate(pelk::detail::BoundedCount(count, file.Remaining() / POINT_MIN_CHARS + 1 + POINTS_AFTER_SEGMENT_START));
    for (int i = 0; i < capacity; ++i) {
        const float x = file.Real(' ');
        const float y = file.Real(' ');
        const float z = file.Real(' ');
        const int n = file.Integer('\n');
        AddPoint(x, y, z, n);
    }
    Build();
}
