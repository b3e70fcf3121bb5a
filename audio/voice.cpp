// One voice's contribution to a block. Every operation is on integers, so
// the samples are the same on every machine. Sections: gains, sample
// fetching, the loops.

#include "voice.h"

#include "gains.h"
#include "resampling.h"

namespace pelk::detail {

// ---- gains

void Voice::Retarget(int ramp)
{
    for (int side = 0; side < 2; ++side) {
        target[side] = static_cast<std::int32_t>((std::int64_t(volume) * pan[side]) >> 16);
    }
    rampLeft = ramp;
}

void Voice::Fade(int ramp)
{
    target[0] = target[1] = 0;
    rampLeft = ramp;
    stopping = true;
}

namespace {

// One frame's step of the ramp: the rest of the way divided by the frames left.
void StepRamp(Voice& voice)
{
    for (int side = 0; side < 2; ++side) {
        voice.gain[side] += (voice.target[side] - voice.gain[side]) / voice.rampLeft;
    }
    --voice.rampLeft;
}

// ---- sample fetching

struct Frame {
    std::int32_t left;
    std::int32_t right;
};

// Frame `index` of the sound: silence before it, and after it unless it
// loops, when the loop's frames follow. A looping voice's position stays in
// the second pass or later, so the frame before its first is its last.
Frame FrameAt(const SoundData& sound, bool loop, std::int64_t index)
{
    const std::int64_t frames = sound.frames;
    if (index < 0 || (index >= frames && !loop)) {
        return {0, 0};
    }
    index %= frames;
    const std::int16_t* at = sound.samples.data() + index * sound.channels;
    return {at[0], at[sound.channels - 1]};
}

// The frame at a 32.32 position, from frameAt(index).
template <class FrameFetch>
Frame Interpolated(std::uint64_t position, const FrameFetch& frameAt)
{
    const std::int64_t index = static_cast<std::int64_t>(position >> 32);
    const std::int64_t t = static_cast<std::int64_t>((position >> 17) & 0x7FFF);
    const Frame p1 = frameAt(index);
    if (t == 0) {
        return p1;
    }
    const Frame p0 = frameAt(index - 1);
    const Frame p2 = frameAt(index + 1);
    const Frame p3 = frameAt(index + 2);
    const Weights w = CatmullRomWeights(static_cast<std::int32_t>(t));
    return {Weighted(w, p0.left, p1.left, p2.left, p3.left), Weighted(w, p0.right, p1.right, p2.right, p3.right)};
}

// ---- the loops

// Whole frames at the sound's own rate, no ramp: the same samples as the
// general loop gives at a zero fraction, without interpolating.
int MixUnitStep(Voice& voice, std::int32_t* acc, int frames)
{
    const SoundData& sound = *voice.sound;
    const int channels = sound.channels;
    const std::int64_t length = sound.frames;
    const std::int32_t left = voice.gain[0];
    const std::int32_t right = voice.gain[1];
    int done = 0;
    while (done < frames) {
        const std::int64_t index = static_cast<std::int64_t>(voice.position >> 32) % length;
        const std::int64_t run64 = length - index < frames - done ? length - index : frames - done;
        const int run = static_cast<int>(run64);
        const std::int16_t* at = sound.samples.data() + index * channels;
        std::int32_t* into = acc + 2 * done;
        for (int i = 0; i < run; ++i) {
            into[2 * i] += (at[i * channels] * left) >> 16;
            into[2 * i + 1] += (at[i * channels + channels - 1] * right) >> 16;
        }
        done += run;
        voice.position += std::uint64_t(run) << 32;
        if (index + run >= length && !voice.loop) {
            return done;
        }
        if (voice.position >= (std::uint64_t(length) << 33)) {
            voice.position -= std::uint64_t(length) << 32;
        }
    }
    return done;
}

// Between frames, no ramp, while the four frames around the position lie
// inside the sound: the general loop's samples without its edge checks.
// Returns the frames done; fewer than asked at an edge of the sound.
int MixInterior(Voice& voice, std::int32_t* acc, int frames)
{
    const SoundData& sound = *voice.sound;
    const std::int64_t length = sound.frames;
    const std::uint64_t end = std::uint64_t(length) << 32;
    if (voice.loop && voice.position >= 2 * end) {
        voice.position -= end;
    }
    // A looping voice past its first pass reads the pass before.
    const std::int64_t index = static_cast<std::int64_t>(voice.position >> 32);
    const std::int64_t pass = index >= length ? length : 0;
    const std::int64_t last = pass + length - 3; // the last index with two frames after it
    if (index - pass < 1 || index > last) {
        return 0;
    }
    const std::uint64_t stop = std::uint64_t(last + 1) << 32;
    const std::uint64_t inside = (stop - voice.position + voice.step - 1) / voice.step;
    const int count = inside < std::uint64_t(frames) ? static_cast<int>(inside) : frames;
    const ResampledRun run{
        sound.samples.data() - pass * sound.channels, voice.position, voice.step, voice.gain[0], voice.gain[1], count};
    const ResamplingKernels& kernels = *RESAMPLING_KERNELS.Active();
    voice.position = sound.channels == 1 ? kernels.mono(run, acc) : kernels.stereo(run, acc);
    return count;
}

// One frame at a time, ramps stepped, interpolating: until `frames` are
// done, the voice's fade ends, or ended(index) says the source has.
template <class FrameFetch, class EndTest>
int MixFrames(Voice& voice, std::int32_t* acc, int frames, const FrameFetch& frameAt, const EndTest& ended)
{
    int done = 0;
    for (; done < frames; ++done) {
        if ((voice.rampLeft == 0 && voice.stopping) || ended(static_cast<std::int64_t>(voice.position >> 32))) {
            break;
        }
        if (voice.rampLeft > 0) {
            StepRamp(voice);
        }
        const Frame frame = Interpolated(voice.position, frameAt);
        acc[2 * done] += (frame.left * voice.gain[0]) >> 16;
        acc[2 * done + 1] += (frame.right * voice.gain[1]) >> 16;
        voice.position += voice.step;
    }
    return done;
}

void MixSound(Voice& voice, std::int32_t* acc, int frames)
{
    const SoundData& sound = *voice.sound;
    const std::uint64_t end = std::uint64_t(sound.frames) << 32;
    const auto frameAt = [&](std::int64_t index) { return FrameAt(sound, voice.loop, index); };
    const auto ended = [&](std::int64_t) {
        if (!voice.loop) {
            return voice.position >= end;
        }
        if (voice.position >= 2 * end) {
            voice.position -= end;
        }
        return false;
    };
    for (int done = 0; done < frames;) {
        const bool unit = voice.step == std::uint64_t(1) << 32 && (voice.position & 0xFFFFFFFFu) == 0;
        const bool steady = voice.rampLeft == 0 && !voice.stopping && !ended(0);
        if (steady && unit) {
            MixUnitStep(voice, acc + 2 * done, frames - done);
            break;
        }
        if (steady) {
            done += MixInterior(voice, acc + 2 * done, frames - done);
            if (done == frames) {
                break;
            }
        }
        // Frame by frame: through the ramp, an edge of the sound, or its end.
        const int rest = frames - done;
        const int span = steady ? 1 : voice.rampLeft > 0 && voice.rampLeft < rest ? voice.rampLeft : rest;
        const int mixed = MixFrames(voice, acc + 2 * done, span, frameAt, ended);
        done += mixed;
        if (mixed < span) {
            break;
        }
    }
    if (!voice.loop && voice.position >= end) {
        voice.Release();
    }
}

void MixStream(Voice& voice, std::int32_t* acc, int frames)
{
    MusicStream& stream = *voice.stream;
    const auto frameAt = [&](std::int64_t index) {
        Frame frame;
        stream.FrameAt(index, frame.left, frame.right);
        return frame;
    };
    const auto ended = [&](std::int64_t index) {
        stream.Reach(index);
        return stream.EndedBefore(index);
    };
    MixFrames(voice, acc, frames, frameAt, ended);
    if (stream.EndedBefore(static_cast<std::int64_t>(voice.position >> 32))) {
        voice.Release();
    }
}

} // namespace

void MixVoice(Voice& voice, std::int32_t* acc, int frames)
{
    if (voice.stream) {
        MixStream(voice, acc, frames);
    } else {
        MixSound(voice, acc, frames);
    }
    if (voice.stopping && voice.rampLeft == 0) {
        voice.Release();
    }
}

} // namespace pelk::detail
