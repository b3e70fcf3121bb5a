#pragma once

#include "simd/pixel_path.h"
#include "support/forced_choice.h"

#include <ostream>
#include <string>

namespace pelk::detail {
// Names the path in gtest's messages.
inline void PrintTo(PixelPath path, std::ostream* out)
{
    *out << PixelPathName(path);
}
} // namespace pelk::detail

// Makes the pixel loops take one path while it lives, then the detected one
// again. Tests run once per path the CPU has, the portable one included.
using ForcedPixelPath = Forced<pelk::detail::PixelPath, pelk::detail::ForcePixelPath, pelk::detail::DetectedPixelPath>;

// A fixture whose tests run once per supported path.
using PixelPathTest =
    ForcedChoiceTest<pelk::detail::PixelPath, pelk::detail::ForcePixelPath, pelk::detail::DetectedPixelPath>;

inline std::string PixelPathTestName(const testing::TestParamInfo<pelk::detail::PixelPath>& info)
{
    return pelk::detail::PixelPathName(info.param);
}

#define PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(fixture)                                                                 \
    INSTANTIATE_TEST_SUITE_P(EveryPath, fixture, testing::ValuesIn(pelk::detail::SupportedPixelPaths()),               \
                             PixelPathTestName)
