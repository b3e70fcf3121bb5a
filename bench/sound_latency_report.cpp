// Latency from PELKAudio::Play to the first block handed to the audio device
// that holds the voice: the voice counts in VoiceCount once the block that
// started it is mixed, and the device mixes a block only when it wants one.
//   sound_latency_report [plays]     default 50
// On the SDL device without sound hardware it uses SDL's disk driver
// (writing to /dev/null at the pace of real time). It prints the median and
// the largest latency and whether the largest stays within 25 ms.

#include "audio/audio.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    if (!std::getenv("SDL_AUDIODRIVER")) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    PELKAudio::Open();
    if (!PELKAudio::DeviceOpen()) {
        std::printf("no audio device: latency not measured\n");
        return 0;
    }
    PELKSound sound;
    char path[] = "/tmp/pelk-latency-XXXXXX";
    const int descriptor = mkstemp(path);
    std::FILE* wav = fdopen(descriptor, "wb");
    // One second of silence at 48 kHz mono.
    const std::uint32_t bytes = 96000;
    const unsigned char riff[44] = {'R',
                                    'I',
                                    'F',
                                    'F',
                                    0,
                                    0,
                                    0,
                                    0,
                                    'W',
                                    'A',
                                    'V',
                                    'E',
                                    'f',
                                    'm',
                                    't',
                                    ' ',
                                    16,
                                    0,
                                    0,
                                    0,
                                    1,
                                    0,
                                    1,
                                    0,
                                    0x80,
                                    0xBB,
                                    0,
                                    0,
                                    0,
                                    0x77,
                                    1,
                                    0,
                                    2,
                                    0,
                                    16,
                                    0,
                                    'd',
                                    'a',
                                    't',
                                    'a',
                                    static_cast<unsigned char>(bytes),
                                    static_cast<unsigned char>(bytes >> 8),
                                    static_cast<unsigned char>(bytes >> 16),
                                    0};
    std::fwrite(riff, 1, sizeof riff, wav);
    const std::vector<unsigned char> silence(bytes, 0);
    std::fwrite(silence.data(), 1, silence.size(), wav);
    std::fclose(wav);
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
