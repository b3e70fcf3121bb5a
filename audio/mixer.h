#pragma once

#include "command_queue.h"
#include "gains.h"
#include "voice.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace pelk::detail {

// What the program's thread asks of the mixer.
struct MixerCommand {
    enum class Kind : std::uint8_t { None, Play, Stop, Volume, Pan, StopAll, StopSound, Master };
    Kind kind = Kind::None;
    int voice = 0;
    std::shared_ptr<const SoundData> sound; // Play: a sound, or
    std::shared_ptr<MusicStream> stream;    // Play: music
    const SoundData* samples = nullptr;     // StopSound
    std::int32_t value = 0;                 // Play, Volume, Master: a gain; Pan: the left gain
    std::int32_t right = 0;                 // Play, Pan: the right gain
    std::int32_t volume = 0;                // Play
    bool loop = false;                      // Play
};

// The mix of every voice at one output rate, stereo 16-bit: on its own
// thread Mix takes the pending commands, then adds the voices in 32-bit
// integers and scales by the master gain, saturating to 16 bits.
class Mixer {
public:
    // Voices that play at once; a Play beyond them fades out the quietest
    // playing voice (the oldest among equally quiet ones) to make room.
    static constexpr int MAX_VOICES = 64;
    static constexpr std::size_t QUEUE_CAPACITY = 4096;

    explicit Mixer(int rate);

    int Rate() const { return rate; }
    // Frames a start, stop or gain change takes to reach its level: 4 ms.
    int RampFrames() const { return ramp; }

    // The program's thread: false when the queue is full (the command is dropped).
    bool Post(MixerCommand&& command) { return commands.Push(std::move(command)); }
    // Voices playing (not fading out) after the last Mix.
    int PlayingVoices() const { return playing.load(std::memory_order_acquire); }

    // The mixer's thread: the next `frames` frames, interleaved left, right.
    void Mix(std::int16_t* out, int frames);

private:
    // Voices fading out, and the ones a Play found playing, fit beside the
    // playing ones: fades never take a playing voice's place.
    static constexpr int SLOTS = MAX_VOICES + 32;
    static constexpr int BLOCK = 256;

    void Apply(MixerCommand& command);
    void Start(MixerCommand& command);
    Voice* Find(int handle);
    Voice* FreeSlot();
    void MakeRoom();

    int rate;
    int ramp;
    CommandQueue<MixerCommand, QUEUE_CAPACITY> commands;
    std::atomic<int> playing{0};
    Voice voices[SLOTS];
    std::uint32_t starts = 0;
    std::int32_t master = UNITY_GAIN;
    std::int32_t masterTarget = UNITY_GAIN;
    int masterRampLeft = 0;
    std::int32_t acc[2 * BLOCK];
};

} // namespace pelk::detail
