// Prints what the page tells the program of its display, one line each:
// "medida <width> <height> escala <scale>" for every size the display is
// told to have, and, for each F key, the full-screen switch it asks
// ("pantalla completa 1" or 0, "sin cambio de modo" when refused), after
// "sin gesto <1 or 0>" for the full screen it asks before any key or click
// (a page refuses it; a device that opened full screen is there already).
// Escape ends it with status 0 after "fin". The SDL device's window tests
// run it too.
#include "display/screen.h"
#include "input/input_layer.h"
#include "input/virtual_keys.h"

#include <cstdio>

namespace {

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 200;
constexpr int KEY_F = 'F';

struct Keys : iKeyboardReceiver {
    void OnKeyDown(int key) override
    {
        if (key == PELKKey::ESCAPE) {
            running = false;
        } else if (key == KEY_F) {
            switchAsked = true;
        }
    }
    void OnKeyUp(int) override {}
    bool running = true;
    bool switchAsked = false;
};

} // namespace

int main()
{
    PELKScreen::Open("pelk display size", FRAME_WIDTH, FRAME_HEIGHT, 32, 0);
    PELKScreen::OnDisplayResize([](int width, int height) {
        std::printf("medida %d %d escala %g\n", width, height, PELKScreen::DisplayScale());
        std::fflush(stdout);
    });
    PELKInput input;
    Keys keys;
    input.keyboard->AddReceiver(&keys, "keys");
    PELKScreen::Clear(0x00A0FFu);
    PELKScreen::Present();
    // Before any key or click the browser refuses full screen.
    std::printf("sin gesto %d\n", PELKScreen::SetFullScreen(1));
    std::fflush(stdout);
    bool fullScreen = false;
    while (keys.running) {
        PELKScreen::Present();
        input.Poll();
        if (keys.switchAsked) {
            keys.switchAsked = false;
            if (PELKScreen::SetFullScreen(!fullScreen)) {
                fullScreen = !fullScreen;
                std::printf("pantalla completa %d\n", fullScreen ? 1 : 0);
            } else {
                std::printf("sin cambio de modo\n");
            }
            std::fflush(stdout);
        }
    }
    std::printf("fin\n");
    std::fflush(stdout);
    input.keyboard->RemoveReceiver("keys");
    PELKScreen::Close();
    return 0;
}
