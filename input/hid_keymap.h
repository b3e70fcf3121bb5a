#pragma once

namespace pelk::detail {

// Physical keys as USB HID keyboard usages (usage page 7): the codes SDL calls
// scancodes and the positions a browser names in KeyboardEvent.code. Only the
// keys that have a virtual-key code are named.
enum HidUsage : int {
    HID_A = 0x04, // A..Z run to 0x1D
    HID_Z = 0x1D,
    HID_1 = 0x1E, // 1..9 run to 0x26
    HID_9 = 0x26,
    HID_0 = 0x27,
    HID_RETURN = 0x28,
    HID_ESCAPE = 0x29,
    HID_BACKSPACE = 0x2A,
    HID_TAB = 0x2B,
    HID_SPACE = 0x2C,
    HID_MINUS = 0x2D,
    HID_EQUALS = 0x2E,
    HID_LEFT_BRACKET = 0x2F,
    HID_RIGHT_BRACKET = 0x30,
    HID_BACKSLASH = 0x31,
    HID_NON_US_HASH = 0x32,
    HID_SEMICOLON = 0x33,
    HID_APOSTROPHE = 0x34,
    HID_GRAVE = 0x35,
    HID_COMMA = 0x36,
    HID_PERIOD = 0x37,
    HID_SLASH = 0x38,
    HID_CAPS_LOCK = 0x39,
    HID_F1 = 0x3A, // F1..F12 run to 0x45
    HID_F12 = 0x45,
    HID_PRINT_SCREEN = 0x46,
    HID_SCROLL_LOCK = 0x47,
    HID_PAUSE = 0x48,
    HID_INSERT = 0x49,
    HID_HOME = 0x4A,
    HID_PAGE_UP = 0x4B,
    HID_DELETE = 0x4C,
    HID_END = 0x4D,
    HID_PAGE_DOWN = 0x4E,
    HID_RIGHT = 0x4F,
    HID_LEFT = 0x50,
    HID_DOWN = 0x51,
    HID_UP = 0x52,
    HID_NUM_LOCK = 0x53,
    HID_KP_DIVIDE = 0x54,
    HID_KP_MULTIPLY = 0x55,
    HID_KP_MINUS = 0x56,
    HID_KP_PLUS = 0x57,
    HID_KP_ENTER = 0x58,
    HID_KP_1 = 0x59, // keypad 1..9 run to 0x61, then 0 and the point
    HID_KP_2 = 0x5A,
    HID_KP_3 = 0x5B,
    HID_KP_4 = 0x5C,
    HID_KP_5 = 0x5D,
    HID_KP_6 = 0x5E,
    HID_KP_7 = 0x5F,
    HID_KP_8 = 0x60,
    HID_KP_9 = 0x61,
    HID_KP_0 = 0x62,
    HID_KP_PERIOD = 0x63,
    HID_NON_US_BACKSLASH = 0x64,
    HID_APPLICATION = 0x65,
    HID_F13 = 0x68, // F13..F24 run to 0x73
    HID_F24 = 0x73,
    HID_LEFT_CTRL = 0xE0,
    HID_LEFT_SHIFT = 0xE1,
    HID_LEFT_ALT = 0xE2,
    HID_LEFT_GUI = 0xE3,
    HID_RIGHT_CTRL = 0xE4,
    HID_RIGHT_SHIFT = 0xE5,
    HID_RIGHT_ALT = 0xE6,
    HID_RIGHT_GUI = 0xE7,
};

// The Windows virtual-key code of a physical key, as Windows reports it with
// the Spanish (Spain) layout, whatever layout the platform has loaded: the
// text box's character table expects exactly these codes. Both Shifts give
// 16, both Ctrls 17, Alt and AltGr 18. The keypad's digits and point are
// digits with Num Lock on and navigation keys with it off. 0: no such key.
int VirtualKeyFromUsage(int usage, bool numLock);

} // namespace pelk::detail
