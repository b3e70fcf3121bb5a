#pragma once

// Names of the window system's virtual-key codes, the key numbers that
// OnKeyDown and OnKeyUp receive. A letter or a digit is its upper-case
// character ('A', '7'). The OEM keys are named by position: what they type
// depends on the layout (the Spanish characters are noted).
class PELKKey {
public:
    static constexpr int BACKSPACE = 0x08;
    static constexpr int TAB = 0x09;
    static constexpr int CLEAR = 0x0C; // keypad 5 with Num Lock off
    static constexpr int ENTER = 0x0D; // either Enter
    static constexpr int SHIFT = 0x10; // either side
    static constexpr int CONTROL = 0x11;
    static constexpr int ALT = 0x12; // Alt and AltGr
    static constexpr int PAUSE = 0x13;
    static constexpr int CAPS_LOCK = 0x14;
    static constexpr int ESCAPE = 0x1B;
    static constexpr int SPACE = 0x20;
    static constexpr int PAGE_UP = 0x21;
    static constexpr int PAGE_DOWN = 0x22;
    static constexpr int END = 0x23;
    static constexpr int HOME = 0x24;
    static constexpr int LEFT = 0x25;
    static constexpr int UP = 0x26;
    static constexpr int RIGHT = 0x27;
    static constexpr int DOWN = 0x28;
    static constexpr int PRINT_SCREEN = 0x2C;
    static constexpr int INSERT = 0x2D;
    static constexpr int DELETE = 0x2E;
    static constexpr int LEFT_WINDOWS = 0x5B;
    static constexpr int RIGHT_WINDOWS = 0x5C;
    static constexpr int APPLICATION = 0x5D; // the menu key

    // The keypad with Num Lock on; with it off, its keys are the navigation
    // keys above. Its Enter is ENTER.
    static constexpr int NUMPAD_0 = 0x60; // NUMPAD_0 + n is the digit n
    static constexpr int NUMPAD_9 = 0x69;
    static constexpr int NUMPAD_MULTIPLY = 0x6A;
    static constexpr int NUMPAD_PLUS = 0x6B;
    static constexpr int NUMPAD_MINUS = 0x6D;
    static constexpr int NUMPAD_POINT = 0x6E;
    static constexpr int NUMPAD_DIVIDE = 0x6F;

    static constexpr int F1 = 0x70; // F1 + n - 1 is Fn, up to F24
    static constexpr int F12 = 0x7B;
    static constexpr int F24 = 0x87;

    static constexpr int NUM_LOCK = 0x90;
    static constexpr int SCROLL_LOCK = 0x91;

    // The modifiers by side, for tables of bindings: the keyboard registry
    // delivers SHIFT, CONTROL and ALT for either side.
    static constexpr int LEFT_SHIFT = 0xA0;
    static constexpr int RIGHT_SHIFT = 0xA1;
    static constexpr int LEFT_CONTROL = 0xA2;
    static constexpr int RIGHT_CONTROL = 0xA3;
    static constexpr int LEFT_ALT = 0xA4;
    static constexpr int RIGHT_ALT = 0xA5;

    static constexpr int OEM_1 = 0xBA;      // ` ^
    static constexpr int OEM_PLUS = 0xBB;   // + *
    static constexpr int OEM_COMMA = 0xBC;  // , ;
    static constexpr int OEM_MINUS = 0xBD;  // - _
    static constexpr int OEM_PERIOD = 0xBE; // . :
    static constexpr int OEM_2 = 0xBF;      // ç Ç
    static constexpr int OEM_3 = 0xC0;      // ñ Ñ
    static constexpr int OEM_4 = 0xDB;      // ' ?
    static constexpr int OEM_5 = 0xDC;      // º ª
    static constexpr int OEM_6 = 0xDD;      // ¡ ¿
    static constexpr int OEM_7 = 0xDE;      // ´ ¨
    static constexpr int OEM_102 = 0xE2;    // < >
};
