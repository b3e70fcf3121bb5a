// The page has no audio device yet: the mixer runs silent there.
#include "../port.h"

#include <cstdio>

namespace pelk::detail {

int OpenAudioDevice(int, AudioPull)
{
    std::fprintf(stderr, "pelk: la página no tiene salida de sonido\n");
    return 0;
}

void CloseAudioDevice() {}

} // namespace pelk::detail
