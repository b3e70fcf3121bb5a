// The page's side of the pads (gamepad_web.cpp): the Gamepad API, read once
// a frame, as navigator.getGamepads() has it then.
var PelkGamepadLibrary = {
    // Writes the first `most` of the page's pad slots, 8 ints each: 1 for a
    // connected pad with the standard mapping (any other is left out: its
    // buttons mean nothing known), the pressed buttons as bits by their
    // standard index, the sticks' four axes and the two triggers, each in
    // -32767 to 32767 (triggers from 0). Returns how many slots it wrote.
    pelk_gamepads_read : function(out, most) {
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        var count = Math.min(pads ? pads.length : 0, most);
        var scaled = function(value) {
            value = Number(value) || 0;
            return Math.round(Math.max(-1, Math.min(1, value)) * 32767);
        };
        for (var slot = 0; slot < count; ++slot) {
            var pad = pads[slot];
            var at = (out >> 2) + slot * 8;
            var usable = !!(pad && pad.connected && pad.mapping === 'standard');
            var pressed = 0;
            var buttons = usable && pad.buttons ? pad.buttons : [];
            for (var index = 0; index < buttons.length && index < 17; ++index) {
                if (buttons[index] && buttons[index].pressed)
                    pressed |= 1 << index;
            }
            var axes = usable && pad.axes ? pad.axes : [];
            HEAP32[at] = usable ? 1 : 0;
            HEAP32[at + 1] = pressed;
            for (var axis = 0; axis < 4; ++axis)
                HEAP32[at + 2 + axis] = usable ? scaled(axes[axis]) : 0;
            HEAP32[at + 6] = usable && buttons[6] ? scaled(buttons[6].value) : 0;
            HEAP32[at + 7] = usable && buttons[7] ? scaled(buttons[7].value) : 0;
        }
        return count;
    },
};

mergeInto(LibraryManager.library, PelkGamepadLibrary);
