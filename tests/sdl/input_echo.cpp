// Opens the display device and prints what the input layer delivers (see
// echo_receiver.h, pointer_echo.h, text_echo.h and gamepad_echo.h for the
// lines).
//
//   input_echo [--pointer] [--hold] [--text] [--gamepad] [frames]
//                         frames > 0: close and end after that many frames;
//                         otherwise run until a close request ends it.
//                         --pointer, --text, --gamepad: the pointer, text
//                         and gamepad registries' events too; --hold: the pointer
//                         held in the window.
// The first line is "open 1" or "open 0"; a failed open ends with status 2.
#include "input/input_layer.h"
#include "port/port.h"
#include "support/echo_receiver.h"
#include "support/gamepad_echo.h"
#include "support/pointer_echo.h"
#include "support/text_echo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int FRAME_WIDTH = 400;
constexpr int FRAME_HEIGHT = 300;

} // namespace

int main(int argc, char** argv)
{
    bool pointer = false;
    bool text = false;
    bool hold = false;
    bool gamepad = false;
    int frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pointer") == 0) {
            pointer = true;
        } else if (std::strcmp(argv[i], "--hold") == 0) {
            hold = true;
        } else if (std::strcmp(argv[i], "--text") == 0) {
            text = true;
        } else if (std::strcmp(argv[i], "--gamepad") == 0) {
            gamepad = true;
        } else {
            frames = std::atoi(argv[i]);
        }
    }
    // The title is Latin-1, as every text of the engine: "ni\xF1o" is "niño".
    const int opened = OpenDisplay("pelk input echo ni\xF1o", FRAME_WIDTH, FRAME_HEIGHT);
    std::printf("open %d\n", opened);
    std::fflush(stdout);
    if (!opened) {
        // Closing after a failed open, and twice, must be harmless.
        CloseDisplay();
        CloseDisplay();
        return 2;
    }

    PELKInput input;
    EchoReceiver echo;
    input.keyboard->AddReceiver(&echo, "echo");
    input.mouse->AddReceiver(&echo, "echo");
    PointerEcho pointerEcho;
    if (pointer) {
        input.pointer->AddReceiver(&pointerEcho, "echo");
    }
    input.pointer->HoldPointer(hold);
    TextEcho textEcho;
    if (text) {
        input.text->AddReceiver(&textEcho, "echo");
    }
    GamepadEcho gamepadEcho;
    if (gamepad) {
        input.gamepad->AddReceiver(&gamepadEcho, "echo");
    }

    // A grey ramp, so a screenshot shows where the frame sits.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(FRAME_WIDTH) * FRAME_HEIGHT);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint32_t>(i % FRAME_WIDTH * 255 / (FRAME_WIDTH - 1)) * 0x010101u;
    }

    for (int shown = 0; frames <= 0 || shown < frames; ++shown) {
        ShowFrame(frame.data());
        input.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    input.keyboard->RemoveReceiver("echo");
    input.mouse->RemoveReceiver("echo");
    CloseDisplay();
    CloseDisplay();
    return 0;
}
