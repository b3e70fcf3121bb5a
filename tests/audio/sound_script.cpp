// The same calls on any audio device: two sounds written as WAV files,
// played, changed and stopped at scripted frames over 40 frames at 30 a
// second; then the checksum of every sample the device was handed (FNV-1a
// over the 16-bit samples, low byte first). In the page (tests/web) it is
// what the page's audio took; natively, what the in-memory device recorded.
// Both print "sound checksum <hex> frames <n>", which sound_script.expected
// holds.
#include "audio/audio.h"
#include "display/screen.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/audio_web.h"
#else
#include "platform/memory/audio_memory.h"
#endif

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<char>(value >> (8 * i));
    }
}

// A mono or stereo 16-bit WAV of a sawtooth.
void WriteSaw(const char* path, int rate, int channels, int frames, int step)
{
    std::string data;
    for (int i = 0; i < frames * channels; ++i) {
        Put(data, static_cast<std::uint32_t>((i * step) % 40000 - 20000) & 0xFFFF, 2);
    }
    std::string bytes = "RIFF";
    Put(bytes, 36 + std::uint32_t(data.size()), 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);
    Put(bytes, std::uint32_t(channels), 2);
    Put(bytes, std::uint32_t(rate), 4);
    Put(bytes, std::uint32_t(rate * channels * 2), 4);
    Put(bytes, std::uint32_t(channels * 2), 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, std::uint32_t(data.size()), 4);
    std::ofstream(path, std::ios::binary) << bytes << data;
}

#ifndef __EMSCRIPTEN__
std::uint32_t Checksum(const std::vector<std::int16_t>& samples)
{
    std::uint32_t hash = 0x811c9dc5u;
    for (const std::int16_t sample : samples) {
        const auto bits = static_cast<std::uint16_t>(sample);
        hash = (hash ^ (bits & 0xFF)) * 0x01000193u;
        hash = (hash ^ (bits >> 8)) * 0x01000193u;
    }
    return hash;
}
#endif

} // namespace

int main()
{
    WriteSaw("effect.wav", 44100, 1, 6000, 911);
    WriteSaw("loop.wav", 22050, 2, 3000, 1237);
    PELKSound effect;
    PELKSound loop;
    if (!effect.Load("effect.wav") || !loop.Load("loop.wav")) {
        std::printf("the sounds did not load\n");
        return 1;
    }
    PELKScreen::Open("sound script", 64, 48, 32, 0);
    PELKScreen::SetFrameRate(30);
#ifndef __EMSCRIPTEN__
    pelk::memory_audio::SetFramesPerSecond(30);
#endif
    PELKAudio::Open();
    int looping = 0;
    int played = 0;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 0) {
            played = PELKAudio::Play(&effect, 0.8f, -0.3f);
        } else if (frame == 5) {
            looping = PELKAudio::Play(&loop, 0.6f, 0.5f, 1);
        } else if (frame == 12) {
            PELKAudio::SetVolume(looping, 0.25f);
            PELKAudio::Play(&effect, 1.0f, 1.0f);
        } else if (frame == 20) {
            PELKAudio::SetPan(looping, -1.0f);
            PELKAudio::SetMasterVolume(0.7f);
        } else if (frame == 30) {
            PELKAudio::Stop(looping);
            PELKAudio::Stop(played);
        }
        PELKScreen::Present();
    }
#ifdef __EMSCRIPTEN__
    const std::uint32_t checksum = pelk::web_audio::HandedChecksum();
#else
    const std::uint32_t checksum = Checksum(pelk::memory_audio::Samples());
#endif
    std::printf("sound checksum %08x\n", static_cast<unsigned>(checksum));
    std::fflush(stdout);
    PELKAudio::Close();
    PELKScreen::Close();
    return 0;
}
