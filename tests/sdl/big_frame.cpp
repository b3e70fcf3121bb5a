// Shows a frame larger than the screen, full screen: blue inside an 8 pixel
// red border (fit_test.py looks for the border on screen).
//   big_frame <width> <height>
// Prints "abierto 1" once the display is open (else "abierto 0", status 2),
// then presents until SIGTERM or a close ends it.
#include "display/screen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    PELKScreen::Open("pelk big frame", width, height, 32, 0);
    std::printf("abierto %d\n", PELKScreen::DisplayOpen());
    std::fflush(stdout);
    if (!PELKScreen::DisplayOpen()) {
        return 2;
    }
    constexpr int BORDER = 8;
    PELKScreen::Clear(0x00FF0000u);
    for (int y = BORDER; y < height - BORDER; ++y) {
        for (int x = BORDER; x < width - BORDER; ++x) {
            PELKScreen::PutPixel(x, y, 0x000000FFu);
        }
    }
    PELKScreen::SetPreciseFrameRate(30);
    PELKScreen::SetSleepPacing(1);
    for (;;) {
        PELKScreen::Present();
    }
}
