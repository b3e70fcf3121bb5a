#pragma once

#include "image_files/image_codecs.h"
#include "support/forced_choice.h"

#include <ostream>
#include <string>

namespace pelk::detail {
// Names the codecs in gtest's messages.
inline void PrintTo(ImageCodecs codecs, std::ostream* out)
{
    *out << ImageCodecsName(codecs);
}
} // namespace pelk::detail

// Makes the image readers and writers use one set of codecs while it lives,
// then the detected one again.
using ForcedImageCodecs =
    Forced<pelk::detail::ImageCodecs, pelk::detail::ForceImageCodecs, pelk::detail::DetectedImageCodecs>;

// A fixture whose tests run once per set of codecs.
using ImageCodecsTest =
    ForcedChoiceTest<pelk::detail::ImageCodecs, pelk::detail::ForceImageCodecs, pelk::detail::DetectedImageCodecs>;

#define PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(fixture)                                                               \
    INSTANTIATE_TEST_SUITE_P(EveryCodecs, fixture, testing::ValuesIn(pelk::detail::BuiltImageCodecs()),                \
                             [](const testing::TestParamInfo<pelk::detail::ImageCodecs>& info) {                       \
                                 return std::string(pelk::detail::ImageCodecsName(info.param));                        \
                             })
