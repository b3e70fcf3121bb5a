#pragma once

// Names of the window system's virtual-key codes, the key numbers that
// OnKeyDown and OnKeyUp receive. A letter or a digit is its upper-case
// character ('A', '7'). The OEM keys are named by position: what they type
// depends on the layout (the Spanish characters are noted).
class PELKKey {
public:
    static constexpr int BACKSPACE = 0x08;
    static constexpr int TAB = 0x09;
    static constexpr int ENTER = 0x0D;
    static constexpr int SHIFT = 0x10;
    static constexpr int CONTROL = 0x11;
    static constexpr int ALT = 0x12;
    static constexpr int ESCAPE = 0x1B;
    static constexpr int SPACE = 0x20;
    static constexpr int LEFT = 0x25;
    static constexpr int UP = 0x26;
    static constexpr int RIGHT = 0x27;
    static constexpr int DOWN = 0x28;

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
