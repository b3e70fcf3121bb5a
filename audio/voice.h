#pragma once

#include "music_stream.h"
#include "sound_data.h"

#include <cstdint>
#include <memory>

namespace pelk::detail {

// One playing sound inside the mixer. Its position is 32.32 fixed point in
// the sound's frames and steps by sound rate / output rate a frame; the gains
// move to their targets in straight ramps, so nothing jumps.
struct Voice {
    std::shared_ptr<const SoundData> sound; // a sound in memory, or
    std::shared_ptr<MusicStream> stream;    // music read as it plays; neither: a free slot
    int handle = 0;
    std::uint32_t started = 0; // start order, for choosing the oldest
    bool loop = false;
    bool stopping = false; // ramping down; freed once silent
    std::uint64_t position = 0;
    std::uint64_t step = 0;
    std::int32_t volume = 0;
    std::int32_t pan[2] = {0, 0};
    std::int32_t gain[2] = {0, 0};
    std::int32_t target[2] = {0, 0};
    int rampLeft = 0;

    bool Free() const { return !sound && !stream; }
    void Release()
    {
        sound.reset();
        stream.reset();
    }
    // Sets the targets from volume and pan, reached over `ramp` frames.
    void Retarget(int ramp);
    // Ramps the gains to 0 over `ramp` frames, then frees the slot.
    void Fade(int ramp);
};

// Adds `frames` frames of the voice into acc (interleaved left, right): each
// output sample is the sound's, interpolated (Catmull-Rom weights of a 15-bit
// fraction, as PELKAudio states) when the position falls between frames,
// times the gain, shifted right by 16. Frees the voice when it ends or its
// fade does.
void MixVoice(Voice& voice, std::int32_t* acc, int frames);

} // namespace pelk::detail
