#pragma once

#include <cstdint>
#include <vector>

namespace pelk::detail {

// Decoded samples: frames x channels 16-bit samples, interleaved.
struct SoundData {
    std::vector<std::int16_t> samples;
    int frames = 0;
    int rate = 0;
    int channels = 0;
};

} // namespace pelk::detail
