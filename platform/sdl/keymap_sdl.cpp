#include "keymap_sdl.h"

#include <SDL_scancode.h>

// SDL names the keys by their HID usages; the table is written in SDL's names.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_RETURN == 0x28 && SDL_SCANCODE_NONUSBACKSLASH == 0x64 &&
                  SDL_SCANCODE_RGUI == 0xE7,
              "SDL scancodes are USB HID usages");

namespace pelk::detail {

namespace {

struct KeyPair {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys whose code does not follow from a run of scancodes.
constexpr KeyPair KEYS[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D},
    {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_LSHIFT, 0x10},
    {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},
    {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_LALT, 0x12},
    {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B},
    {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},
    {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_0, 0x30},
    {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},
    // The Spanish layout's punctuation keys, by position.
    {SDL_SCANCODE_LEFTBRACKET, 0xBA},    // ` ^ (dead)
    {SDL_SCANCODE_RIGHTBRACKET, 0xBB},   // + *
    {SDL_SCANCODE_COMMA, 0xBC},          // , ;
    {SDL_SCANCODE_SLASH, 0xBD},          // - _
    {SDL_SCANCODE_PERIOD, 0xBE},         // . :
    {SDL_SCANCODE_BACKSLASH, 0xBF},      // ç
    {SDL_SCANCODE_NONUSHASH, 0xBF},      // ç, on keyboards that report it so
    {SDL_SCANCODE_SEMICOLON, 0xC0},      // ñ
    {SDL_SCANCODE_MINUS, 0xDB},          // ' ?
    {SDL_SCANCODE_GRAVE, 0xDC},          // º ª
    {SDL_SCANCODE_EQUALS, 0xDD},         // ¡ ¿
    {SDL_SCANCODE_APOSTROPHE, 0xDE},     // ´ ¨ (dead)
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2}, // < >
};

// Keypad keys 1..9, 0 and the point: with Num Lock on, then off.
struct KeypadKey {
    SDL_Scancode scancode;
    int withNumLock;
    int withoutNumLock;
};

constexpr KeypadKey KEYPAD[] = {
    {SDL_SCANCODE_KP_1, 0x61, 0x23}, {SDL_SCANCODE_KP_2, 0x62, 0x28}, {SDL_SCANCODE_KP_3, 0x63, 0x22},
    {SDL_SCANCODE_KP_4, 0x64, 0x25}, {SDL_SCANCODE_KP_5, 0x65, 0x0C}, {SDL_SCANCODE_KP_6, 0x66, 0x27},
    {SDL_SCANCODE_KP_7, 0x67, 0x24}, {SDL_SCANCODE_KP_8, 0x68, 0x26}, {SDL_SCANCODE_KP_9, 0x69, 0x21},
    {SDL_SCANCODE_KP_0, 0x60, 0x2D}, {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x2E},
};

// A usage in [first, last] gives base + its distance from first.
int FromRun(int usage, SDL_Scancode first, SDL_Scancode last, int base)
{
    return usage >= first && usage <= last ? base + (usage - first) : 0;
}

} // namespace

int VirtualKeyFromUsage(int usage, bool numLock)
{
    if (int key = FromRun(usage, SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'))
        return key;
    if (int key = FromRun(usage, SDL_SCANCODE_1, SDL_SCANCODE_9, '1'))
        return key;
    if (int key = FromRun(usage, SDL_SCANCODE_F1, SDL_SCANCODE_F12, 0x70))
        return key;
    if (int key = FromRun(usage, SDL_SCANCODE_F13, SDL_SCANCODE_F24, 0x7C))
        return key;
    for (const KeyPair& pair : KEYS) {
        if (pair.scancode == usage)
            return pair.virtualKey;
    }
    for (const KeypadKey& key : KEYPAD) {
        if (key.scancode == usage)
            return numLock ? key.withNumLock : key.withoutNumLock;
    }
    return 0;
}

} // namespace pelk::detail
