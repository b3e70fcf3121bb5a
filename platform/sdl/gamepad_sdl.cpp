// Pads through SDL's game controller API. SDL's instance identifiers name
// the pads to the registry, which numbers them.
#include "gamepad_sdl.h"

#include "../../input/gamepad_layout.h"
#include "../../port/gamepad_recording.h"

#include <SDL.h>

#include <vector>

namespace {

// Keeps SDL's game controllers open while they are plugged in and turns their events into calls on
// the pad registry. RecordGamepadEvent sends an added device through Open into the list and a
// removed one through Close out of it; buttons and axes are translated and passed straight on. The
// list owns the controller handles, which Close or StopGamepads gives back. StartGamepads comes
// first, since SDL's subsystem must be up before a device can be opened.
struct OpenPad {
    SDL_GameController* controller;
    SDL_JoystickID id;
};

bool started = false;
std::vector<OpenPad> open;

int ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PELKGamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PELKGamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PELKGamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PELKGamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PELKGamepadButton::LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PELKGamepadButton::RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PELKGamepadButton::LEFT_STICK;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PELKGamepadButton::RIGHT_STICK;
    case SDL_CONTROLLER_BUTTON_BACK: return PELKGamepadButton::BACK;
    case SDL_CONTROLLER_BUTTON_START: return PELKGamepadButton::START;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PELKGamepadButton::GUIDE;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PELKGamepadButton::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PELKGamepadButton::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PELKGamepadButton::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PELKGamepadButton::DPAD_RIGHT;
    default: return -1; // the paddles and the rest beyond the standard layout
    }
}

int AxisOf(Uint8 axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PELKGamepadAxis::LEFT_X;
    case SDL_CONTROLLER_AXIS_LEFTY: return PELKGamepadAxis::LEFT_Y;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PELKGamepadAxis::RIGHT_X;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PELKGamepadAxis::RIGHT_Y;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PELKGamepadAxis::LEFT_TRIGGER;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PELKGamepadAxis::RIGHT_TRIGGER;
    default: return -1;
    }
}

// device: the joystick's index, as SDL_CONTROLLERDEVICEADDED gives it.
void Open(int device)
{
    SDL_GameController* const controller = SDL_GameControllerOpen(device);
    if (!controller) {
        return;
    }
    // The index can pass to another pad once one is unplugged; the instance id is not reused. A
    // pad replugged at index 0 may go from id 0 to id 1.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const OpenPad& pad : open) {
        if (pad.id == id) {
            SDL_GameControllerClose(controller); // opened twice: SDL counts the references
            return;
        }
    }
    open.push_back({controller, id});
    pelk::detail::RecordPadConnected(id);
}

void Close(SDL_JoystickID id)
{
    for (auto pad = open.begin(); pad != open.end(); ++pad) {
        if (pad->id == id) {
            SDL_GameControllerClose(pad->controller);
            open.erase(pad);
            // The erase invalidates the iterator, so the loop must end here; Open keeps ids
            // unique, so no second match is left.
            break;
        }
    }
    // Recorded even when the id was not in the list.
    pelk::detail::RecordPadDisconnected(id);
}

} // namespace

namespace pelk::detail {

void StartGamepads()
{
    // On failure started stays false, and StopGamepads then skips the matching quit.
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void TellGamepads()
{
    for (const OpenPad& pad : open) {
        RecordPadConnected(pad.id);
    }
}

bool RecordGamepadEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    // Here which is already the instance id, unlike the index in the added event.
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Down and up share this call, told apart by state; a button outside the layout goes on as
        // -1.
        RecordPadButton(event.cbutton.which, ButtonOf(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // The value goes on unscaled: SDL gives sticks -32768 to 32767 and triggers 0 to 32767.
        RecordPadAxis(event.caxis.which, AxisOf(event.caxis.axis), event.caxis.value);
        return true;
    default: return false;
    }
}

void StopGamepads()
{
    // Controllers are closed before the subsystem quits, while their handles are still valid.
    for (const OpenPad& pad : open) {
        SDL_GameControllerClose(pad.controller);
        RecordPadDisconnected(pad.id);
    }
    open.clear();
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    started = false;
}

} // namespace pelk::detail
