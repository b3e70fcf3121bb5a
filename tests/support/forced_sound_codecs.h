#pragma once

#include "audio/sound_codecs.h"
#include "support/forced_choice.h"

#include <string>
#include <vector>

// A fixture whose tests run once per set of sound codecs this build has (the
// portable one first), each forced while its test runs.
class SoundCodecsTest : public ForcedChoiceTest<pelk::detail::SoundCodecs, pelk::detail::ForceSoundCodecs,
                                                pelk::detail::DetectedSoundCodecs> {
public:
    static std::vector<pelk::detail::SoundCodecs> Built() { return pelk::detail::BuiltSoundCodecs(); }
    static std::string Name(const testing::TestParamInfo<pelk::detail::SoundCodecs>& info)
    {
        return pelk::detail::SoundCodecsName(info.param);
    }
};
