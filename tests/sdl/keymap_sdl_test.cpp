/*
 * Checks the translation of SDL scancodes to Windows virtual-key codes. Scancodes go straight into
 * VirtualKeyFromUsage, which takes keyboard usages, because SDL numbers its scancodes after the
 * USB HID keyboard page. One table lists keys whose code must not depend on NumLock, another gives
 * the keypad keys a code for each NumLock state, and a loop test fills in the consecutive runs of
 * which the first table holds only the ends.
 */
#include "platform/sdl/keymap_sdl.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using pelk::detail::VirtualKeyFromUsage;

// A virtualKey of 0 is the expected answer for a key without a code.
struct KeyCase {
    SDL_Scancode scancode;
    int virtualKey;
};

// What Windows reports with the Spanish (Spain) layout for each physical key.
const KeyCase KEYS[] = {
    // The punctuation keys, as measured with setxkbmap es.
    {SDL_SCANCODE_MINUS, 219},          // ' ?
    {SDL_SCANCODE_EQUALS, 221},         // ¡ ¿
    {SDL_SCANCODE_LEFTBRACKET, 186},    // ` ^
    {SDL_SCANCODE_RIGHTBRACKET, 187},   // + *
    {SDL_SCANCODE_SEMICOLON, 192},      // ñ
    {SDL_SCANCODE_APOSTROPHE, 222},     // ´ ¨
    {SDL_SCANCODE_BACKSLASH, 191},      // ç
    {SDL_SCANCODE_NONUSHASH, 191},      // ç on keyboards that report it so
    {SDL_SCANCODE_NONUSBACKSLASH, 226}, // < >
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 189}, // - _
    {SDL_SCANCODE_GRAVE, 220}, // º ª
    // Editing and navigation.
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    // Modifiers: no left/right distinction; AltGr is Alt.
    {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_CAPSLOCK, 20},
    // The runs' ends.
    {SDL_SCANCODE_A, 'A'},
    {SDL_SCANCODE_Z, 'Z'},
    {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_F1, 0x70},
    {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_F13, 0x7C},
    {SDL_SCANCODE_F24, 0x87},
    // Keys without a code.
    {SDL_SCANCODE_UNKNOWN, 0},
    {SDL_SCANCODE_MUTE, 0},
    {SDL_SCANCODE_KP_EQUALS, 0},
};

TEST(SdlKeymap, GivesTheSpanishLayoutsVirtualKeys)
{
    for (const KeyCase& c : KEYS) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        // Both NumLock states must give the same code, so a keypad key that changes with NumLock
        // belongs in KEYPAD instead.
        EXPECT_EQ(VirtualKeyFromUsage(c.scancode, false), c.virtualKey);
        EXPECT_EQ(VirtualKeyFromUsage(c.scancode, true), c.virtualKey);
    }
}

TEST(SdlKeymap, LettersAndDigitsRunInOrder)
{
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(VirtualKeyFromUsage(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), false), 'A' + i);
    }
    // Stops at 9 because SDL places the 0 key after 9, while the character '0' comes before '1';
    // KEYS covers 0 by itself.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(VirtualKeyFromUsage(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), false), '1' + i);
    }
    // Stops at F12 (0x7B) because SDL's scancodes for F13 to F24 form a separate run further on;
    // KEYS checks both ends of that one.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(VirtualKeyFromUsage(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), false), 0x70 + i);
    }
}

struct KeypadCase {
    SDL_Scancode scancode;
    int withNumLock;
    int withoutNumLock;
};

// Without NumLock a digit gives the code of the navigation key it shares: KP_7 is 0x67 with it and
// 36 without, the same 36 that KEYS expects for Home. Multiply and divide keep one code in both
// states.
const KeypadCase KEYPAD[] = {
    {SDL_SCANCODE_KP_0, 0x60, 45},        {SDL_SCANCODE_KP_1, 0x61, 35},      {SDL_SCANCODE_KP_2, 0x62, 40},
    {SDL_SCANCODE_KP_3, 0x63, 34},        {SDL_SCANCODE_KP_4, 0x64, 37},      {SDL_SCANCODE_KP_5, 0x65, 12},
    {SDL_SCANCODE_KP_6, 0x66, 39},        {SDL_SCANCODE_KP_7, 0x67, 36},      {SDL_SCANCODE_KP_8, 0x68, 38},
    {SDL_SCANCODE_KP_9, 0x69, 33},        {SDL_SCANCODE_KP_PERIOD, 0x6E, 46}, {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x6A},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x6F},
};

TEST(SdlKeymap, KeypadFollowsNumLock)
{
    for (const KeypadCase& c : KEYPAD) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(VirtualKeyFromUsage(c.scancode, true), c.withNumLock);
        EXPECT_EQ(VirtualKeyFromUsage(c.scancode, false), c.withoutNumLock);
    }
}

} // namespace
