#pragma once

#include "../files/byte_source.h"
#include "../files/load_status.h"
#include "entry_reading.h"

class PELKSpline;

namespace pelk::detail {

// LoadPath from any source, with its bounds as parameters (the fuzzers keep
// them small): at most `allowance` empty points past the source's end, and
// at most sampleBudget samples.
LoadResult ReadPath(PELKSpline& spline, ByteSource& source, int allowance, int sampleBudget);

} // namespace pelk::detail
