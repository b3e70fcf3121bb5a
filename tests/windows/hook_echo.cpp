// Prints what reaches the receivers through the window hooks and the
// window's character messages, and what XInput's pads give (see
// echo_receiver.h, pointer_echo.h, text_echo.h and gamepad_echo.h for the
// lines). Set up as the demo is (the screen at
// 400 x 300 and 30 frames per second, then the input layer); Escape ends it
// with exit code 0, after its "key down 27" line.
#include "support/echo_receiver.h"
#include "support/gamepad_echo.h"
#include "support/pointer_echo.h"
#include "support/text_echo.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;

} // namespace

int main()
{
    // Vertical grey bars, so a screenshot shows where the frame sits.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = (i % WIDTH / 50 % 2 ? 0x808080u : 0xC0C0C0u);
    }

    PELKScreen::Open("pelk hook echo", WIDTH, HEIGHT, 32, 0);
    PELKScreen::SetSource(frame.data());
    PELKScreen::SetFrameRate(30);
    PELKInput input;
    EchoReceiver echo;
    echo.stopKey = PELKKey::ESCAPE;
    input.keyboard->AddReceiver(&echo, "echo");
    input.mouse->AddReceiver(&echo, "echo");
    PointerEcho pointerEcho;
    input.pointer->AddReceiver(&pointerEcho, "echo");
    TextEcho textEcho;
    input.text->AddReceiver(&textEcho, "echo");
    GamepadEcho gamepadEcho;
    input.gamepad->AddReceiver(&gamepadEcho, "echo");

    while (echo.running) {
        PELKScreen::Present();
        input.Poll();
    }
    input.keyboard->RemoveReceiver("echo");
    input.mouse->RemoveReceiver("echo");
    input.pointer->RemoveReceiver("echo");
    input.text->RemoveReceiver("echo");
    input.gamepad->RemoveReceiver("echo");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}
