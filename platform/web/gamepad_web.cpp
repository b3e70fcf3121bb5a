// Pads through the page's Gamepad API (gamepad_web.js), which the page polls:
// each frame's state against the last one's gives the transitions. The
// page's slot numbers name the pads to the registry.
#include "gamepad_web.h"

#include "../../input/gamepad_snapshot.h"
#include "../../port/gamepad_recording.h"

#include <cstdint>

extern "C" int pelk_gamepads_read(std::int32_t* out, int most);

namespace {

// Slots past these are left out; browsers offer four.
constexpr int SLOTS = 8;
constexpr int INTS_PER_SLOT = 8;

// The standard mapping's button index for each of the layout's buttons; its
// 6 and 7 are the triggers, read as axes.
constexpr int STANDARD_BUTTON[PELKGamepadButton::COUNT] = {0, 1, 2, 3, 4, 5, 10, 11, 8, 9, 16, 12, 13, 14, 15};

pelk::detail::GamepadSnapshot last[SLOTS];

pelk::detail::GamepadSnapshot Read(const std::int32_t* slot)
{
    pelk::detail::GamepadSnapshot pad;
    pad.connected = slot[0] != 0;
    for (int button = 0; button < PELKGamepadButton::COUNT; ++button) {
        pad.buttons[button] = (slot[1] >> STANDARD_BUTTON[button] & 1) != 0;
    }
    for (int axis = 0; axis < PELKGamepadAxis::COUNT; ++axis) {
        pad.axes[axis] = slot[2 + axis];
    }
    return pad;
}

} // namespace

namespace pelk::detail {

void PollGamepads()
{
    std::int32_t slots[SLOTS * INTS_PER_SLOT] = {};
    const int read = pelk_gamepads_read(slots, SLOTS);
    for (int slot = 0; slot < SLOTS; ++slot) {
        const GamepadSnapshot now = slot < read ? Read(slots + slot * INTS_PER_SLOT) : GamepadSnapshot{};
        RecordPadChanges(slot, last[slot], now);
        last[slot] = now;
    }
}

} // namespace pelk::detail
