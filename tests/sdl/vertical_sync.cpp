// Opens the screen in a window with its frames waiting for the vertical
// blank and no pacing of its own, and prints, one line each: "sincronía
// <1 or 0>" (what SetVerticalSync gave), "refresco <hertz>" (the display's
// rate as the device reports it, 0 for none), then, for every 60 frames
// released, "segundos <s>", the time they took. A close ends it.
#include "display/screen.h"

#include <cstdio>

int main()
{
    constexpr int BATCH = 60;
    PELKScreen::SetWindowed(1);
    PELKScreen::SetVerticalSync(1);
    PELKScreen::Open("pelk vertical sync", 320, 200, 32, 0);
    std::printf("sincronía %d\nrefresco %g\n", PELKScreen::SetVerticalSync(1), PELKScreen::DisplayRefreshRate());
    std::fflush(stdout);
    PELKScreen::Clear(0x00306090u);
    for (;;) {
        double seconds = 0;
        for (int frame = 0; frame < BATCH; ++frame) {
            PELKScreen::Present();
            seconds += PELKScreen::MeasuredFrameSeconds();
        }
        std::printf("segundos %.6f\n", seconds);
        std::fflush(stdout);
    }
}
