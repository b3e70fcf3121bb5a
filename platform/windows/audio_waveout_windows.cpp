// The audio device on Windows: waveOut, fed by a thread of its own that
// refills each of a few short buffers as the system hands it back.
#include "../../port/port.h"
#include "system_windows.h"

#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Four blocks of 10 ms: about 40 ms queued, below which waveOut stutters.
constexpr int BLOCKS = 4;
constexpr int BLOCK_MILLISECONDS = 10;

struct Device {
    HWAVEOUT output = nullptr;
    HANDLE returned = nullptr; // signalled when waveOut is done with a block
    WAVEHDR headers[BLOCKS] = {};
    std::vector<std::int16_t> samples[BLOCKS];
    int frames = 0;
    pelk::detail::AudioPull pull = nullptr;
    std::atomic<bool> stopping{false};
    std::thread feeder;
};

Device device;

// Runs on the feeder thread, so the pull callback is called there and not on the thread that
// opened the device. Feed takes WHDR_DONE to mean a block is free to refill, so the flag is
// lowered before the block is queued again.
void Fill(WAVEHDR& header, std::vector<std::int16_t>& samples)
{
    device.pull(samples.data(), device.frames);
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    waveOutWrite(device.output, &header, sizeof header);
}

void Feed()
{
    for (int i = 0; i < BLOCKS; ++i) {
        Fill(device.headers[i], device.samples[i]);
    }
    while (!device.stopping.load()) {
        // The event resets itself after one wait and does not say which block ended. Two blocks
        // ending close together may leave a single signal, so every header is checked after each
        // wake.
        WaitForSingleObject(device.returned, INFINITE);
        for (int i = 0; i < BLOCKS && !device.stopping.load(); ++i) {
            if ((device.headers[i].dwFlags & WHDR_DONE) != 0) {
                Fill(device.headers[i], device.samples[i]);
            }
        }
    }
}

} // namespace

namespace pelk::detail {

int OpenAudioDevice(int rate, AudioPull pull)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = static_cast<DWORD>(rate) * 4;
    device.returned = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!device.returned || waveOutOpen(&device.output, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(device.returned), 0, CALLBACK_EVENT) != 0) {
        device.output = nullptr;
        std::fprintf(stderr, "pelk: no se puede abrir la salida de sonido (waveOut)\n");
        std::fflush(stderr);
        return 0;
    }
    device.pull = pull;
    // At 44100 Hz this gives 441 frames a block; 22050 Hz gives 220, the half frame dropped.
    device.frames = rate * BLOCK_MILLISECONDS / 1000;
    for (int i = 0; i < BLOCKS; ++i) {
        // Two samples a frame: 441 frames make 882 samples, or 1764 bytes. The header keeps a raw
        // pointer into this vector, so it must not be resized while the header is prepared.
        device.samples[i].assign(2 * std::size_t(device.frames), 0);
        device.headers[i] = WAVEHDR{};
        device.headers[i].lpData = reinterpret_cast<LPSTR>(device.samples[i].data());
        device.headers[i].dwBufferLength = static_cast<DWORD>(device.frames) * 4;
        waveOutPrepareHeader(device.output, &device.headers[i], sizeof(WAVEHDR));
    }
    // Lowered before the thread starts, since an earlier close leaves it raised and Feed's loop
    // would end at once.
    device.stopping.store(false);
    device.feeder = std::thread(Feed);
    return 1;
}

void CloseAudioDevice()
{
    if (device.feeder.joinable()) {
        // Raised before the event is set, so the feeder, woken from its endless wait, finds it and
        // leaves.
        device.stopping.store(true);
        SetEvent(device.returned);
        device.feeder.join();
    }
    if (device.output) {
        // With the feeder joined nothing queues more; the reset hands back the blocks still
        // queued, which could not be unprepared otherwise.
        waveOutReset(device.output);
        for (WAVEHDR& header : device.headers) {
            waveOutUnprepareHeader(device.output, &header, sizeof header);
        }
        waveOutClose(device.output);
        device.output = nullptr;
    }
    if (device.returned) {
        CloseHandle(device.returned);
        device.returned = nullptr;
    }
    device.pull = nullptr;
}

} // namespace pelk::detail
