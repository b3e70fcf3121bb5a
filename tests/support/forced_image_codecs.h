#pragma once

#include "image_files/image_codecs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelk::detail {
// Names the codecs in gtest's messages.
inline void PrintTo(ImageCodecs codecs, std::ostream* out)
{
    *out << ImageCodecsName(codecs);
}
} // namespace pelk::detail

// Makes the image readers and writers use one set of codecs while it lives,
// then the detected one again.
class ForcedImageCodecs {
public:
    explicit ForcedImageCodecs(pelk::detail::ImageCodecs codecs) { pelk::detail::ForceImageCodecs(codecs); }
    ~ForcedImageCodecs() { pelk::detail::ForceImageCodecs(pelk::detail::DetectedImageCodecs()); }
    ForcedImageCodecs(const ForcedImageCodecs&) = delete;
    ForcedImageCodecs& operator=(const ForcedImageCodecs&) = delete;
};

// Every set of codecs this build has, the portable one first.
inline std::vector<pelk::detail::ImageCodecs> BuiltImageCodecs()
{
    std::vector<pelk::detail::ImageCodecs> codecs = {pelk::detail::ImageCodecs::Portable};
    if (pelk::detail::DetectedImageCodecs() == pelk::detail::ImageCodecs::Native) {
        codecs.push_back(pelk::detail::ImageCodecs::Native);
    }
    return codecs;
}

// A fixture whose tests run once per set of codecs.
class ImageCodecsTest : public testing::TestWithParam<pelk::detail::ImageCodecs> {
protected:
    ImageCodecsTest() : forced(GetParam()) {}

private:
    ForcedImageCodecs forced;
};

#define PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(fixture)                                                               \
    INSTANTIATE_TEST_SUITE_P(EveryCodecs, fixture, testing::ValuesIn(BuiltImageCodecs()),                              \
                             [](const testing::TestParamInfo<pelk::detail::ImageCodecs>& info) {                       \
                                 return std::string(pelk::detail::ImageCodecsName(info.param));                        \
                             })
