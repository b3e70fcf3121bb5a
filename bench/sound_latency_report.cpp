// Latency from PELKAudio::Play to the first block handed to the audio device
// that holds the voice: the voice counts in VoiceCount once the block that
// started it is mixed, and the device mixes a block only when it wants one.
//   sound_latency_report [plays]     default 50
// Where the platform's device does not open (no sound hardware) it uses
// SDL's disk driver, writing to /dev/null at the pace of real time. It prints the median and
// the largest latency and whether the largest stays within 25 ms.

#include "audio/audio.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace {

void Put(std::FILE* file, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        std::fputc(static_cast<int>(value >> (8 * i) & 0xFF), file);
    }
}

// One second of silence at 48 kHz mono, as a WAV file at path.
void WriteSilence(const char* path)
{
    constexpr std::uint32_t BYTES = 96000;
    std::FILE* file = std::fopen(path, "wb");
    std::fputs("RIFF", file);
    Put(file, 36 + BYTES, 4);
    std::fputs("WAVEfmt ", file);
    for (const auto& [value, width] :
         {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {48000u, 4}, {96000u, 4}, {2u, 2}, {16u, 2}}) {
        Put(file, value, width);
    }
    std::fputs("data", file);
    Put(file, BYTES, 4);
    for (std::uint32_t i = 0; i < BYTES; ++i) {
        std::fputc(0, file);
    }
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    PELKAudio::Open();
    if (!PELKAudio::DeviceOpen() && !std::getenv("SDL_AUDIODRIVER")) {
        PELKAudio::Close();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        PELKAudio::Open();
    }
    if (!PELKAudio::DeviceOpen()) {
        std::printf("no audio device: latency not measured\n");
        return 0;
    }
    char path[] = "/tmp/pelk-latency-XXXXXX";
    close(mkstemp(path));
    WriteSilence(path);
    PELKSound sound;
    const int loaded = sound.Load(path);
    std::remove(path);
    if (!loaded) {
        std::printf("the test sound did not load\n");
        return 1;
    }
    std::vector<double> latencies;
    for (int i = 0; i < plays; ++i) {
        // Plays land anywhere within the device's block.
        std::this_thread::sleep_for(std::chrono::microseconds(7000 + 1300 * (i % 7)));
        const auto start = std::chrono::steady_clock::now();
        const int voice = PELKAudio::Play(&sound, 1.0f, 0.0f, 1);
        while (PELKAudio::VoiceCount() == 0) {
            std::this_thread::yield();
        }
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        PELKAudio::Stop(voice);
        while (PELKAudio::VoiceCount() != 0) {
            std::this_thread::yield();
        }
    }
    PELKAudio::Close();
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double largest = latencies.back();
    std::printf("Play to the device's buffer over %d plays: median %.1f ms, largest %.1f ms\n", plays, median, largest);
    std::printf("  %s  largest latency within 25 ms\n", largest <= 25.0 ? "met    " : "NOT MET");
    return 0;
}
