// Runs the engine on the template port: the display opens, paced frames are
// shown (the null clock moves only by the pacing's sleeps, so the frames'
// length is exact) and a file load finds nothing.
#include "display/screen.h"
#include "drawing/buffer.h"

#include <cstdio>

namespace {

constexpr int FRAMES = 3;

int Fail(const char* what)
{
    std::fprintf(stderr, "template port: %s\n", what);
    return 1;
}

} // namespace

int main()
{
    if (PELKScreen::Open("template", 64, 48, 32, 0) != 1 || PELKScreen::DisplayOpen() != 1) {
        return Fail("the display did not open");
    }
    PELKScreen::SetFrameRate(50);
    PELKBuffer frame(64, 48);
    PELKScreen::SetSource(frame.GetPixels());
    for (int shown = 0; shown < FRAMES; ++shown) {
        frame.Clear(0x00FF8000u);
        PELKScreen::Present();
    }
    if (PELKScreen::FrameCount() != FRAMES) {
        return Fail("not every frame was released");
    }
    if (PELKScreen::FrameSeconds() != 0.02) {
        return Fail("the frames were not paced at 50 per second on the null clock");
    }
    PELKBuffer image(1, 1);
    if (image.LoadTGAWithStatus("any.tga") != TGAStatus::Unreadable) {
        return Fail("a file was found on a port without files");
    }
    PELKScreen::Close();
    return 0;
}
