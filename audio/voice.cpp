// One voice's contribution to a block. Every operation is on integers, so
// the samples are the same on every machine. Sections: gains, sample
// fetching, the loops.

#include "voice.h"

#include "gains.h"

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

// Frame `index` of the sound: outside it, silence, or the loop's frames.
Frame FrameAt(const SoundData& sound, bool loop, std::int64_t index)
{
    const std::int64_t frames = sound.frames;
    if (loop) {
        index %= frames;
        index += index < 0 ? frames : 0;
    } else if (index < 0 || index >= frames) {
        return {0, 0};
    }
    const std::int16_t* at = sound.samples.data() + index * sound.channels;
    return {at[0], at[sound.channels - 1]};
}

std::int32_t CatmullRom(std::int64_t p0, std::int64_t p1, std::int64_t p2, std::int64_t p3, std::int64_t t)
{
    // Twice the curve, in Horner's form, with t in 1.15.
    const std::int64_t a = 3 * (p1 - p2) + p3 - p0;
    const std::int64_t b = 2 * p0 - 5 * p1 + 4 * p2 - p3;
    const std::int64_t c = p2 - p0;
    std::int64_t r = (a * t) >> 15;
    r = ((r + b) * t) >> 15;
    r = ((r + c) * t) >> 15;
    const std::int64_t y = (r + 2 * p1) >> 1;
    return static_cast<std::int32_t>(y > 32767 ? 32767 : y < -32768 ? -32768 : y);
}

Frame Interpolated(const SoundData& sound, bool loop, std::uint64_t position)
{
    const std::int64_t index = static_cast<std::int64_t>(position >> 32);
    const std::int64_t t = static_cast<std::int64_t>((position >> 17) & 0x7FFF);
    const Frame p1 = FrameAt(sound, loop, index);
    if (t == 0) {
        return p1;
    }
    const Frame p0 = FrameAt(sound, loop, index - 1);
    const Frame p2 = FrameAt(sound, loop, index + 1);
    const Frame p3 = FrameAt(sound, loop, index + 2);
    return {CatmullRom(p0.left, p1.left, p2.left, p3.left, t), CatmullRom(p0.right, p1.right, p2.right, p3.right, t)};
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
        const std::int64_t index = static_cast<std::int64_t>(voice.position >> 32);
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
        if (index + run >= length) {
            if (!voice.loop) {
                return done;
            }
            voice.position -= std::uint64_t(length) << 32;
        }
    }
    return done;
}

} // namespace

void MixVoice(Voice& voice, std::int32_t* acc, int frames)
{
    const SoundData& sound = *voice.sound;
    const std::uint64_t end = std::uint64_t(sound.frames) << 32;
    int done = 0;
    while (done < frames) {
        if (voice.position >= end && !voice.loop) {
            break;
        }
        if (voice.rampLeft == 0) {
            if (voice.stopping) {
                break;
            }
            if (voice.step == std::uint64_t(1) << 32 && (voice.position & 0xFFFFFFFFu) == 0) {
                done += MixUnitStep(voice, acc + 2 * done, frames - done);
                break;
            }
        }
        if (voice.rampLeft > 0) {
            StepRamp(voice);
        }
        const Frame frame = Interpolated(sound, voice.loop, voice.position);
        acc[2 * done] += (frame.left * voice.gain[0]) >> 16;
        acc[2 * done + 1] += (frame.right * voice.gain[1]) >> 16;
        ++done;
        voice.position += voice.step;
        if (voice.loop && voice.position >= end) {
            voice.position -= end;
        }
    }
    const bool ended = !voice.loop && voice.position >= end;
    if (ended || (voice.stopping && voice.rampLeft == 0)) {
        voice.sound.reset();
    }
}

} // namespace pelk::detail
