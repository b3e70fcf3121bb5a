// Writes what the engine makes of a 1 kHz tone at 44,100 Hz played at
// 48,000 Hz, for scripts/bench.sh to measure with sox against the ideal tone:
//   resampling_capture <folder>     writes tone44.wav (the input, made by
//                                   sox) -> mixed48.wav (the capture)
#include "audio/audio.h"
#include "display/screen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: resampling_capture <folder holding tone44.wav>\n");
        return 2;
    }
    const std::string folder = argv[1];
    PELKSound tone;
    if (!tone.Load((folder + "/tone44.wav").c_str())) {
        std::fprintf(stderr, "resampling_capture: no se pudo leer %s/tone44.wav\n", folder.c_str());
        return 1;
    }
    // Two seconds on the in-memory device: 120 frames at 60 a second.
    PELKScreen::Open("resampling", 8, 8, 32, 0);
    PELKScreen::SetFrameRate(0);
    PELKAudio::SetAudioCapture((folder + "/mixed48.wav").c_str());
    PELKAudio::Open(48000);
    PELKAudio::Play(&tone);
    for (int frame = 0; frame < 120; ++frame) {
        PELKScreen::Present();
    }
    PELKAudio::Close();
    PELKScreen::Close();
    return PELKAudio::CaptureFailures() == 0 ? 0 : 1;
}
