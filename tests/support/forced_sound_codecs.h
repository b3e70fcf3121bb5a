#pragma once

#include "audio/sound_codecs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fixture whose tests run once per set of sound codecs this build has (the
// portable one first), each forced while its test runs.
class SoundCodecsTest : public testing::TestWithParam<pelk::detail::SoundCodecs> {
protected:
    SoundCodecsTest() { pelk::detail::ForceSoundCodecs(GetParam()); }
    ~SoundCodecsTest() override { pelk::detail::ForceSoundCodecs(pelk::detail::DetectedSoundCodecs()); }

public:
    static std::vector<pelk::detail::SoundCodecs> Built()
    {
        std::vector<pelk::detail::SoundCodecs> codecs = {pelk::detail::SoundCodecs::Portable};
        if (pelk::detail::DetectedSoundCodecs() == pelk::detail::SoundCodecs::Native) {
            codecs.push_back(pelk::detail::SoundCodecs::Native);
        }
        return codecs;
    }
    static std::string Name(const testing::TestParamInfo<pelk::detail::SoundCodecs>& info)
    {
        return pelk::detail::SoundCodecsName(info.param);
    }
};
