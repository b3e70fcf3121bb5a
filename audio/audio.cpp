// PELKAudio: the program's side of the mixer. Calls become commands on the
// mixer's queue; the device pulls blocks from the mixer on its own thread.
// Without a device the program's calls pull the blocks the frame clock says
// are due, so voices still end and VoiceCount still changes.

#include "audio.h"

#include "../detail/clocks.h"
#include "gains.h"
#include "mixer.h"
#include "music_stream.h"
#include "voices_of_sound.h"
#include "wav_writer.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using pelk::detail::Mixer;
using pelk::detail::MixerCommand;

// All state behind the class's static calls. master, capturePath, musicStatus and nextHandle
// outlive Close; mixer exists only between Open and Close, and its presence is what being open
// means.
struct Output {
    std::unique_ptr<Mixer> mixer;
    bool device = false;
    // The last handle given out, not the next one; 0 before the first voice.
    int nextHandle = 0;
    std::int32_t master = pelk::detail::UNITY_GAIN;
    std::string capturePath;
    // Written by the pulling thread until the device is closed.
    std::vector<std::int16_t> captured;
    bool capturing = false;
    int captureFailures = 0;
    // The silent pace: frame clock reading and frames mixed since it.
    std::uint32_t silentSince = 0;
    std::uint64_t silentMixed = 0;
    bool saidSilent = false;
    SoundStatus musicStatus = SoundStatus::NotFound;
};

Output& Current()
{
    static Output output;
    return output;
}

// Every frame that reaches the device, and the capture, comes through here.
void Pull(std::int16_t* interleaved, int frames)
{
    // Needs no null check: Open creates the mixer before the device can pull, and Close drops it
    // after closing the device.
    Output& output = Current();
    output.mixer->Mix(interleaved, frames);
    if (output.capturing) {
        output.captured.insert(output.captured.end(), interleaved, interleaved + 2 * std::size_t(frames));
    }
}

// Without a device: mixes what the frame clock says is due since Open, at
// most a second of it at a time (a program that stops calling skips the rest).
void CatchUpSilently()
{
    Output& output = Current();
    if (!output.mixer || output.device) {
        return;
    }
    const int rate = output.mixer->Rate();
    const std::uint32_t elapsed = pelk::detail::FrameMilliseconds() - output.silentSince;
    // Counted from Open rather than from the last call, so rounding does not add up: at 48000, 100
    // ms make 4800 frames due, and with 4000 mixed the next 800 follow.
    const std::uint64_t due = std::uint64_t(elapsed) * std::uint64_t(rate) / 1000;
    if (due <= output.silentMixed) {
        return;
    }
    std::uint64_t frames = due - output.silentMixed;
    if (frames > std::uint64_t(rate)) {
        frames = std::uint64_t(rate);
        // Counts the skipped part as mixed. After 5 s without a call at 48000, due is 240000;
        // silentMixed jumps to 192000 and the loop below brings it to 240000.
        output.silentMixed = due - frames;
    }
    constexpr int BLOCK = 1024;
    std::int16_t block[2 * BLOCK];
    while (frames > 0) {
        const int n = frames < BLOCK ? static_cast<int>(frames) : BLOCK;
        Pull(block, n);
        frames -= std::uint64_t(n);
        output.silentMixed += std::uint64_t(n);
    }
}

bool Post(MixerCommand&& command)
{
    Mixer* mixer = Current().mixer.get();
    if (!mixer) {
        return false;
    }
    // Mixes the time already past before the command joins the queue, so that without a device it
    // takes effect from now on, not from the last catch-up.
    CatchUpSilently();
    return mixer->Post(std::move(command));
}

// Posts a Play command under the next handle; the handle, or 0 when the queue is full.
int StartVoice(MixerCommand&& command)
{
    Output& output = Current();
    // Wraps from 0x7FFFFFFF to 1, which keeps handles positive and 0 free to mean no voice.
    const int handle = output.nextHandle >= 0x7FFFFFFF ? 1 : output.nextHandle + 1;
    command.kind = MixerCommand::Kind::Play;
    command.voice = handle;
    if (!Post(std::move(command))) {
        return 0;
    }
    // Advanced only once the command is queued; a refused Play leaves its number for the next.
    output.nextHandle = handle;
    return handle;
}

MixerCommand CommandFor(MixerCommand::Kind kind, int voice)
{
    MixerCommand command;
    command.kind = kind;
    command.voice = voice;
    return command;
}

} // namespace

namespace pelk::detail {

// The pointer only serves to be compared with those the voices hold. With the mixer closed, Post
// returns false and nothing happens.
void StopVoicesOf(const SoundData* samples)
{
    MixerCommand command = CommandFor(MixerCommand::Kind::StopSound, 0);
    command.samples = samples;
    Post(std::move(command));
}

} // namespace pelk::detail

int PELKAudio::Open(int rate)
{
    Output& output = Current();
    if (output.mixer) {
        return 1;
    }
    const int chosen = rate >= LOWEST_RATE && rate <= HIGHEST_RATE ? rate : DEFAULT_RATE;
    output.mixer = std::make_unique<Mixer>(chosen);
    MixerCommand master = CommandFor(MixerCommand::Kind::Master, 0);
    master.value = output.master;
    // Queued straight on the mixer: Post would run the silent catch-up, whose starting time is set
    // only below. Being first in the queue, the kept master volume is applied before any Play.
    output.mixer->Post(std::move(master));
    output.captured.clear();
    output.capturing = !output.capturePath.empty();
    output.silentSince = pelk::detail::FrameMilliseconds();
    output.silentMixed = 0;
    // Comes after the rest because Pull may run on the device's thread at once, and it reads the
    // mixer and the capture state.
    output.device = pelk::detail::OpenAudioDevice(chosen, Pull) != 0;
    if (!output.device) {
        pelk::detail::CloseAudioDevice();
        if (!output.saidSilent) {
            std::fprintf(stderr, "pelk: no hay salida de sonido; el sonido se mezcla en silencio\n");
            std::fflush(stderr);
            output.saidSilent = true;
        }
    }
    return 1;
}

void PELKAudio::Close()
{
    Output& output = Current();
    if (!output.mixer) {
        return;
    }
    // Without a device, brings the mix and the capture up to now before both end.
    CatchUpSilently();
    // Must come before captured is read: until then the device's thread may still append to it.
    pelk::detail::CloseAudioDevice();
    if (output.capturing) {
        const std::size_t frames = output.captured.size() / 2;
        if (!pelk::detail::WriteStereoWav(output.capturePath.c_str(), output.mixer->Rate(), output.captured.data(),
                                          frames)) {
            ++output.captureFailures;
        }
    }
    // A fresh vector gives the memory back, which clear() would not.
    output.captured = std::vector<std::int16_t>();
    output.capturing = false;
    output.device = false;
    output.mixer.reset();
}

int PELKAudio::IsOpen()
{
    return Current().mixer ? 1 : 0;
}

int PELKAudio::DeviceOpen()
{
    return Current().mixer && Current().device ? 1 : 0;
}

int PELKAudio::Rate()
{
    return Current().mixer ? Current().mixer->Rate() : 0;
}

int PELKAudio::Play(const PELKSound* sound, float volume, float pan, int loop)
{
    Output& output = Current();
    if (!output.mixer || !sound || !sound->Data() || sound->Data()->frames <= 0) {
        return 0;
    }
    MixerCommand command;
    command.sound = sound->Data();
    command.volume = pelk::detail::VolumeGain(volume);
    // Fills both sides: pan 0.5 gives left 32768 and right 65536.
    pelk::detail::PanGains(pan, command.value, command.right);
    command.loop = loop != 0;
    return StartVoice(std::move(command));
}

int PELKAudio::PlayMusic(const char* path, float volume, int loop)
{
    Output& output = Current();
    if (!output.mixer) {
        return 0;
    }
    MixerCommand command;
    // Opened here on the program's thread, so a file that cannot be read is reported at once and
    // never reaches the queue. Looping is left to the stream, hence command.loop stays false.
    command.stream = pelk::detail::MusicStream::Open(path, loop != 0, output.musicStatus);
    if (!command.stream) {
        return 0;
    }
    command.volume = pelk::detail::VolumeGain(volume);
    command.value = command.right = pelk::detail::UNITY_GAIN;
    return StartVoice(std::move(command));
}

SoundStatus PELKAudio::MusicStatus()
{
    return Current().musicStatus;
}

void PELKAudio::Stop(int voice)
{
    if (voice != 0) {
        Post(CommandFor(MixerCommand::Kind::Stop, voice));
    }
}

void PELKAudio::SetVolume(int voice, float volume)
{
    MixerCommand command = CommandFor(MixerCommand::Kind::Volume, voice);
    command.value = pelk::detail::VolumeGain(volume);
    if (voice != 0) {
        Post(std::move(command));
    }
}

void PELKAudio::SetPan(int voice, float pan)
{
    MixerCommand command = CommandFor(MixerCommand::Kind::Pan, voice);
    pelk::detail::PanGains(pan, command.value, command.right);
    if (voice != 0) {
        Post(std::move(command));
    }
}

void PELKAudio::StopAll()
{
    Post(CommandFor(MixerCommand::Kind::StopAll, 0));
}

void PELKAudio::SetMasterVolume(float volume)
{
    // Stored even while closed; Open sends it to the next mixer.
    Current().master = pelk::detail::VolumeGain(volume);
    MixerCommand command = CommandFor(MixerCommand::Kind::Master, 0);
    command.value = Current().master;
    Post(std::move(command));
}

int PELKAudio::VoiceCount()
{
    Output& output = Current();
    if (!output.mixer) {
        return 0;
    }
    // In silence the voices advance only through such calls; without this, a loop waiting for the
    // count to fall to 0 would never end.
    CatchUpSilently();
    return output.mixer->PlayingVoices();
}

void PELKAudio::SetAudioCapture(const char* path)
{
    Current().capturePath = path ? path : "";
}

int PELKAudio::CaptureFailures()
{
    return Current().captureFailures;
}
