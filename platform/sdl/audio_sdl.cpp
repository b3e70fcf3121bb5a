// The audio device on SDL2: a stereo 16-bit output at the mixer's rate, fed
// from SDL's audio thread. SDL converts nothing: a device that cannot take
// the mix as it is does not open.
#include "../../port/port.h"

#include <SDL.h>

#include <cstdio>

namespace {

struct Device {
    SDL_AudioDeviceID id = 0;
    bool started = false;
    pelk::detail::AudioPull pull = nullptr;
};

Device device;

// Blocks of 512 frames keep SDL's share of the latency near 11 ms at 48 kHz.
constexpr Uint16 FRAMES_PER_BLOCK = 512;

void SDLCALL Feed(void*, Uint8* stream, int bytes)
{
    device.pull(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

void Report(const char* what)
{
    std::fprintf(stderr, "pelk: %s: %s\n", what, SDL_GetError());
    std::fflush(stderr);
}

} // namespace

namespace pelk::detail {

int OpenAudioDevice(int rate, AudioPull pull)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Report("no se puede abrir el sonido");
        return 0;
    }
    device.started = true;
    device.pull = pull;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = FRAMES_PER_BLOCK;
    wanted.callback = Feed;
    SDL_AudioSpec got{};
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device.id == 0) {
        Report("no se puede abrir la salida de sonido");
        return 0;
    }
    SDL_PauseAudioDevice(device.id, 0);
    return 1;
}

void CloseAudioDevice()
{
    if (device.id != 0) {
        // Returns once the callback has run for the last time.
        SDL_CloseAudioDevice(device.id);
        device.id = 0;
    }
    if (device.started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.started = false;
    }
    device.pull = nullptr;
}

} // namespace pelk::detail
