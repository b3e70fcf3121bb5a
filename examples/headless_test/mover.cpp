/*
 * Animates a square over a plain background until Escape clears the running flag. Each pass draws,
 * presents, polls and then steps, so a colour changed by a key shows from the next frame.
 */
#include "mover.h"

#include <pelk/pelk.h>

namespace mover {

namespace {

class Mover : public iKeyboardReceiver {
public:
    void OnKeyDown(int key) override
    {
        if (key == PELKKey::ESCAPE) {
            running = false;
        } else if (key == PELKKey::SPACE) {
            color = color == YELLOW ? CYAN : YELLOW;
        }
    }

    void Draw(PELKBuffer& frame) const
    {
        frame.Clear(BACKGROUND);
        for (int y = TOP; y < TOP + SIZE; ++y) {
            for (int x = left; x < left + SIZE; ++x) {
                frame.PutPixel(x, y, color);
            }
        }
    }

    // The modulus is 57, which keeps left in 0 to 56 and the whole square on screen: 56 + 2 = 58
    // wraps to 1, and 55 + 2 = 57 wraps to 0.
    void Step() { left = (left + STEP) % (WIDTH - SIZE + 1); }

    bool running = true;

private:
    int left = 0;
    std::uint32_t color = YELLOW;
};

} // namespace

int Run()
{
    PELKBuffer frame(WIDTH, HEIGHT);
    PELKScreen::Open("mover", WIDTH, HEIGHT, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(60);
    PELKInput input;
    Mover mover;
    input.keyboard->AddReceiver(&mover, "mover");
    while (mover.running) {
        mover.Draw(frame);
        PELKScreen::Present();
        input.Poll();
        mover.Step();
    }
    // The receiver and the pixels belong to locals, so both are unhooked before Run returns.
    input.keyboard->RemoveReceiver("mover");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}

} // namespace mover
