// Feeds arbitrary bytes to the path reader as a whole file, then plays the
// samples back both ways.

#include "files/byte_source.h"
#include "fuzz_target.h"
#include "scene/path_reading.h"
#include "scene/spline.h"

namespace {

// Small bounds keep each input cheap; the production values are
// EMPTY_ENTRIES_ALLOWED and PELKSpline::MAX_SAMPLES.
constexpr int EMPTY_ALLOWED = 32;
constexpr int SAMPLE_BUDGET = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelk::detail::MemoryBytes source(data, size);
    PELKSpline spline;
    pelk::detail::ReadPath(spline, source, EMPTY_ALLOWED, SAMPLE_BUDGET);
    using pelk::fuzz::Require;
    // Every point read before the end takes at least one byte.
    Require(spline.capacity >= 0 && std::uint64_t(spline.capacity) <= EMPTY_ALLOWED + size);
    Require(spline.GetSampleCount() >= 0 && spline.GetSampleCount() <= SAMPLE_BUDGET);
    spline.Seek(static_cast<int>(pelk::fuzz::Word(data, size)));
    for (int i = 0; i < 3; ++i) {
        spline.Next();
        spline.Previous();
        spline.Previous();
    }
    spline.Evaluate(0.5f, static_cast<int>(size) - 10);
    return 0;
}
