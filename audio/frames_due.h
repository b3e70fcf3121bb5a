#pragma once

#include <cstdint>

namespace pelk::detail {

// The frames a device pacing the mix by shown frames has mixed once `shown`
// frames have been shown: shown x rate / framesPerSecond, rounded down over
// the whole run so that no frame is lost to rounding.
inline std::int64_t FramesDue(std::int64_t shown, int rate, int framesPerSecond)
{
    return shown > 0 ? shown * rate / framesPerSecond : 0;
}

} // namespace pelk::detail
