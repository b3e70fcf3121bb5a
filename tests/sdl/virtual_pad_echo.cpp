// Prints what the gamepad registry delivers (see gamepad_echo.h) from an SDL
// virtual joystick that keys work, so a window test drives a pad through
// the real device with xdotool:
//   C attaches the joystick (once), D detaches it;
//   0 to 9 hold its raw buttons 0 to 9 while they are held;
//   L holds its raw axis 1 at -32768, T its raw axis 4 at 32767;
//   M prints "mark" after the next frame's delivery, which carries what the
//   joystick did for the keys before: SDL reports a virtual joystick's
//   change at the frame after it, when it next pumps its events.
// The joystick is a plain one, named "pelk virtual pad": SDL makes it a game
// controller only through a mapping in its database (SDL_GAMECONTROLLERCONFIG).
// The first line is "open 1" or "open 0"; SIGINT ends it.
#include "input/input_layer.h"
#include "port/port.h"
#include "support/gamepad_echo.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 200;

class VirtualPad : public iKeyboardReceiver {
public:
    void OnKeyDown(int key) override { Act(key, true); }
    void OnKeyUp(int key) override { Act(key, false); }

    // After each frame's delivery.
    void EndFrame()
    {
        if (markCountdown > 0 && --markCountdown == 0) {
            std::printf("mark\n");
            std::fflush(stdout);
        }
    }

private:
    void Act(int key, bool down)
    {
        if (key == 'M' && down) {
            markCountdown = 2;
        } else if (key == 'C' && down) {
            Attach();
        } else if (key == 'D' && down) {
            Detach();
        } else if (joystick && key >= '0' && key <= '9') {
            SDL_JoystickSetVirtualButton(joystick, key - '0', down ? SDL_PRESSED : SDL_RELEASED);
        } else if (joystick && key == 'L') {
            SDL_JoystickSetVirtualAxis(joystick, 1, down ? -32768 : 0);
        } else if (joystick && key == 'T') {
            SDL_JoystickSetVirtualAxis(joystick, 4, down ? 32767 : 0);
        }
    }

    void Attach()
    {
        if (joystick) {
            return;
        }
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = "pelk virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        std::printf("attached %d\n", joystick ? 1 : 0);
        std::fflush(stdout);
    }

    void Detach()
    {
        if (!joystick) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

    SDL_Joystick* joystick = nullptr;
    int markCountdown = 0;
};

} // namespace

int main()
{
    const int opened = OpenDisplay("pelk input echo pads", FRAME_WIDTH, FRAME_HEIGHT);
    std::printf("open %d\n", opened);
    std::fflush(stdout);
    if (!opened) {
        return 2;
    }
    PELKInput input;
    VirtualPad pad;
    input.keyboard->AddReceiver(&pad, "pad");
    GamepadEcho echo;
    input.gamepad->AddReceiver(&echo, "echo");
    const std::vector<std::uint32_t> frame(static_cast<std::size_t>(FRAME_WIDTH) * FRAME_HEIGHT, 0x204060u);
    for (;;) {
        ShowFrame(frame.data());
        input.Poll();
        pad.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
