/*
 * Turns queued commands and up to 96 voice slots into interleaved stereo blocks. Mix first drains
 * the queue through Apply, which starts, fades or retunes voices, then has MixVoice add each
 * occupied slot into acc, scales the sums by the master gain and saturates them. The program's
 * thread reaches this state through the queue and an atomic count; the voices themselves belong to
 * the thread that calls Mix.
 */
#include "mixer.h"

#include <cstring>

namespace pelk::detail {

namespace {

constexpr int RAMP_PER_SECOND = 250;

std::int16_t Saturated(std::int64_t value)
{
    return static_cast<std::int16_t>(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
}

} // namespace

// At least one frame, since a ramp of 0 would leave the master gain short of its target. At 48000
// the ramp is 192 frames.
Mixer::Mixer(int outputRate)
    : rate(outputRate), ramp(outputRate / RAMP_PER_SECOND > 1 ? outputRate / RAMP_PER_SECOND : 1)
{
}

Voice* Mixer::Find(int handle)
{
    for (Voice& voice : voices) {
        if (!voice.Free() && voice.handle == handle) {
            return &voice;
        }
    }
    return nullptr;
}

Voice* Mixer::FreeSlot()
{
    for (Voice& voice : voices) {
        if (voice.Free()) {
            return &voice;
        }
    }
    return nullptr;
}

// With MAX_VOICES playing, the quietest (then oldest) one fades out; with
// every slot taken by fades as well, the quietest fading one is cut.
void Mixer::MakeRoom()
{
    Voice* quietest = nullptr;
    Voice* quietestFading = nullptr;
    int count = 0;
    auto quieter = [](const Voice* a, const Voice* b) {
        const std::int64_t la = std::int64_t(a->target[0]) + a->target[1];
        const std::int64_t lb = std::int64_t(b->target[0]) + b->target[1];
        const std::int64_t ga = std::int64_t(a->gain[0]) + a->gain[1];
        const std::int64_t gb = std::int64_t(b->gain[0]) + b->gain[1];
        // Target loudness decides, then the gain reached so far, then age. The unsigned
        // differences keep age right when starts wraps: for 5 against 8, 5 - 8 becomes 2^32 - 3,
        // more than 3, so 5 is the older.
        return la != lb ? la < lb : ga != gb ? ga < gb : a->started - b->started > b->started - a->started;
    };
    for (Voice& voice : voices) {
        if (voice.Free()) {
            continue;
        }
        if (voice.stopping) {
            quietestFading = !quietestFading || quieter(&voice, quietestFading) ? &voice : quietestFading;
        } else {
            ++count;
            quietest = !quietest || quieter(&voice, quietest) ? &voice : quietest;
        }
    }
    if (count >= MAX_VOICES) {
        quietest->Fade(ramp);
    }
    // At most 64 of the 96 slots are playing, so when none is free at least 32 are fading and
    // quietestFading is set.
    if (!FreeSlot() && quietestFading) {
        quietestFading->Release();
    }
}

void Mixer::Start(MixerCommand& command)
{
    MakeRoom();
    // MakeRoom leaves a free slot.
    Voice* voice = FreeSlot();
    // Read before the moves below empty the command.
    const int sourceRate = command.stream ? command.stream->Rate() : command.sound->rate;
    *voice = Voice{};
    voice->sound = std::move(command.sound);
    voice->stream = std::move(command.stream);
    voice->handle = command.voice;
    voice->started = starts++;
    voice->loop = command.loop;
    // Source frames per output frame in 32.32: 24000 into 48000 gives 2^31, half a frame.
    voice->step = (std::uint64_t(sourceRate) << 32) / std::uint64_t(rate);
    voice->volume = command.volume;
    voice->pan[0] = command.value;
    voice->pan[1] = command.right;
    voice->Retarget(ramp);
}

void Mixer::Apply(MixerCommand& command)
{
    using Kind = MixerCommand::Kind;
    if (command.kind == Kind::Play) {
        Start(command);
        return;
    }
    if (command.kind == Kind::Master) {
        masterTarget = command.value;
        masterRampLeft = ramp;
        return;
    }
    for (Voice& voice : voices) {
        if (voice.Free()) {
            continue;
        }
        const bool all = command.kind == Kind::StopAll;
        const bool ofSound = command.kind == Kind::StopSound && voice.sound.get() == command.samples;
        const bool named = voice.handle == command.voice;
        if (all || ofSound || (command.kind == Kind::Stop && named)) {
            voice.Fade(ramp);
        } else if (named && !voice.stopping && command.kind == Kind::Volume) {
            // Volume and pan are kept apart, so changing one leaves the other; a fading voice
            // takes neither, or it could swell again.
            voice.volume = command.value;
            voice.Retarget(ramp);
        } else if (named && !voice.stopping && command.kind == Kind::Pan) {
            voice.pan[0] = command.value;
            voice.pan[1] = command.right;
            voice.Retarget(ramp);
        }
    }
}

void Mixer::Mix(std::int16_t* out, int frames)
{
    MixerCommand command;
    while (commands.Pop(command)) {
        Apply(command);
        command = MixerCommand();
    }
    while (frames > 0) {
        const int block = frames < BLOCK ? frames : BLOCK;
        std::memset(acc, 0, sizeof(std::int32_t) * 2 * std::size_t(block));
        for (Voice& voice : voices) {
            if (!voice.Free()) {
                MixVoice(voice, acc, block);
            }
        }
        for (int i = 0; i < block; ++i) {
            if (masterRampLeft > 0) {
                // Dividing by the frames left makes the last step, with 1 left, add the whole
                // remainder and land exactly on the target.
                master += (masterTarget - master) / masterRampLeft;
                --masterRampLeft;
            }
            // The product needs 64 bits; a sum of 40000 at unity comes out as 32767.
            out[2 * i] = Saturated((std::int64_t(acc[2 * i]) * master) >> 16);
            out[2 * i + 1] = Saturated((std::int64_t(acc[2 * i + 1]) * master) >> 16);
        }
        out += 2 * block;
        frames -= block;
    }
    int count = 0;
    for (const Voice& voice : voices) {
        count += !voice.Free() && !voice.stopping ? 1 : 0;
    }
    playing.store(count, std::memory_order_release);
}

} // namespace pelk::detail
