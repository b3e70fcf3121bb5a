// The audio device of the template port: none. A device plays stereo 16-bit
// frames at rate, pulling each block from pull on a thread of its own (or as
// the screen's frames are shown, counted by port/screen_frames.h), until
// CloseAudioDevice.
#include "../../port/port.h"

#include <cstdio>

namespace pelk::detail {

// Return 1 when sound reaches a device; 0, saying why on the standard error,
// when none does: the mixer then runs silent.
int OpenAudioDevice(int, AudioPull)
{
    std::fputs("pelk: esta plataforma no tiene dispositivo de sonido; el mezclador funciona en silencio\n", stderr);
    return 0;
}

// Return only once pull will not be called again; harmless when nothing is
// open.
void CloseAudioDevice() {}

} // namespace pelk::detail
