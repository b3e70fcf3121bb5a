// Pads through XInput, which is polled: each frame's state against the last
// one's gives the transitions. XInput's slot numbers name the pads to the
// registry. Loaded at run time, so the program imports no XInput DLL and
// runs where there is none; once loaded it stays, as its own threads may
// outlive a FreeLibrary (Wine's do, and crash).
#include "gamepad_xinput_windows.h"
#include "system_windows.h"

#include "../../input/gamepad_snapshot.h"
#include "../../port/gamepad_recording.h"

#include <xinput.h>

#include <initializer_list>

namespace {

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// Asking an empty slot is slow on some systems: those are asked again only
// every so many frames, connected ones every frame.
constexpr int EMPTY_SLOT_FRAMES = 60;

// The layout's buttons as XInput's bits; XInput does not report the guide button.
constexpr WORD BUTTON_BITS[PELKGamepadButton::COUNT] = {XINPUT_GAMEPAD_A,
                                                        XINPUT_GAMEPAD_B,
                                                        XINPUT_GAMEPAD_X,
                                                        XINPUT_GAMEPAD_Y,
                                                        XINPUT_GAMEPAD_LEFT_SHOULDER,
                                                        XINPUT_GAMEPAD_RIGHT_SHOULDER,
                                                        XINPUT_GAMEPAD_LEFT_THUMB,
                                                        XINPUT_GAMEPAD_RIGHT_THUMB,
                                                        XINPUT_GAMEPAD_BACK,
                                                        XINPUT_GAMEPAD_START,
                                                        0,
                                                        XINPUT_GAMEPAD_DPAD_UP,
                                                        XINPUT_GAMEPAD_DPAD_DOWN,
                                                        XINPUT_GAMEPAD_DPAD_LEFT,
                                                        XINPUT_GAMEPAD_DPAD_RIGHT};

bool loadTried = false;
GetStateFunction getState = nullptr;

// What the open display has seen of each slot.
struct Pads {
    int frame = 0;
    pelk::detail::GamepadSnapshot last[XUSER_MAX_COUNT];
};

Pads pads;

void Load()
{
    loadTried = true;
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
        if (HMODULE module = LoadLibraryW(name)) {
            getState =
                reinterpret_cast<GetStateFunction>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
            if (getState) {
                return;
            }
            FreeLibrary(module);
        }
    }
}

// XInput's sticks read up as positive, the layout's down; triggers 0 to 255.
pelk::detail::GamepadSnapshot Read(const XINPUT_GAMEPAD& state)
{
    pelk::detail::GamepadSnapshot pad;
    pad.connected = true;
    for (int button = 0; button < PELKGamepadButton::COUNT; ++button) {
        pad.buttons[button] = (state.wButtons & BUTTON_BITS[button]) != 0;
    }
    pad.axes[PELKGamepadAxis::LEFT_X] = state.sThumbLX;
    pad.axes[PELKGamepadAxis::LEFT_Y] = -static_cast<int>(state.sThumbLY);
    pad.axes[PELKGamepadAxis::RIGHT_X] = state.sThumbRX;
    pad.axes[PELKGamepadAxis::RIGHT_Y] = -static_cast<int>(state.sThumbRY);
    pad.axes[PELKGamepadAxis::LEFT_TRIGGER] = state.bLeftTrigger * PELKGamepadAxis::TRIGGER_MAX / 255;
    pad.axes[PELKGamepadAxis::RIGHT_TRIGGER] = state.bRightTrigger * PELKGamepadAxis::TRIGGER_MAX / 255;
    return pad;
}

void Change(int slot, const pelk::detail::GamepadSnapshot& now)
{
    pelk::detail::RecordPadChanges(slot, pads.last[slot], now);
    pads.last[slot] = now;
}

} // namespace

namespace pelk::detail {

void PollXInputPads()
{
    if (!loadTried) {
        Load();
    }
    if (!getState) {
        return;
    }
    const bool askEmpty = pads.frame++ % EMPTY_SLOT_FRAMES == 0;
    for (DWORD slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
        if (!pads.last[slot].connected && !askEmpty) {
            continue;
        }
        XINPUT_STATE state{};
        const bool connected = getState(slot, &state) == ERROR_SUCCESS;
        Change(static_cast<int>(slot), connected ? Read(state.Gamepad) : GamepadSnapshot{});
    }
}

void StopXInputPads()
{
    for (int slot = 0; slot < static_cast<int>(XUSER_MAX_COUNT); ++slot) {
        Change(slot, GamepadSnapshot{});
    }
    pads = Pads{};
}

} // namespace pelk::detail
