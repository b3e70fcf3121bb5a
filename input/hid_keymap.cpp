/*
 * Translates a physical key's usage number into a virtual-key code. Letters, the digits 1 to 9 and
 * the function keys are computed from their place in a consecutive run; other keys are looked up
 * in one table, and the keypad's digits and point in a second with a column for each Num Lock
 * state. Nothing is remembered between calls, so the caller supplies the Num Lock state each time.
 */
#include "hid_keymap.h"

#include "virtual_keys.h"

namespace pelk::detail {

namespace {

// Several usages may share one virtual key, as both Enter keys do, so the table can only be read
// from usage to key.
struct KeyPair {
    int usage;
    int virtualKey;
};

// Keys whose code does not follow from a run of usages.
constexpr KeyPair KEYS[] = {
    {HID_BACKSPACE, PELKKey::BACKSPACE},
    {HID_TAB, PELKKey::TAB},
    {HID_RETURN, PELKKey::ENTER},
    {HID_KP_ENTER, PELKKey::ENTER},
    {HID_LEFT_SHIFT, PELKKey::SHIFT},
    {HID_RIGHT_SHIFT, PELKKey::SHIFT},
    {HID_LEFT_CTRL, PELKKey::CONTROL},
    {HID_RIGHT_CTRL, PELKKey::CONTROL},
    {HID_LEFT_ALT, PELKKey::ALT},
    {HID_RIGHT_ALT, PELKKey::ALT},
    {HID_PAUSE, 0x13},
    {HID_CAPS_LOCK, 0x14},
    {HID_ESCAPE, PELKKey::ESCAPE},
    {HID_SPACE, PELKKey::SPACE},
    {HID_PAGE_UP, 0x21},
    {HID_PAGE_DOWN, 0x22},
    {HID_END, 0x23},
    {HID_HOME, 0x24},
    {HID_LEFT, PELKKey::LEFT},
    {HID_UP, PELKKey::UP},
    {HID_RIGHT, PELKKey::RIGHT},
    {HID_DOWN, PELKKey::DOWN},
    {HID_PRINT_SCREEN, 0x2C},
    {HID_INSERT, 0x2D},
    {HID_DELETE, 0x2E},
    {HID_0, 0x30},
    {HID_LEFT_GUI, 0x5B},
    {HID_RIGHT_GUI, 0x5C},
    {HID_APPLICATION, 0x5D},
    {HID_KP_MULTIPLY, 0x6A},
    {HID_KP_PLUS, 0x6B},
    {HID_KP_MINUS, 0x6D},
    {HID_KP_DIVIDE, 0x6F},
    {HID_NUM_LOCK, 0x90},
    {HID_SCROLL_LOCK, 0x91},
    // The Spanish layout's punctuation keys, by position.
    {HID_LEFT_BRACKET, PELKKey::OEM_1},       // ` ^ (dead)
    {HID_RIGHT_BRACKET, PELKKey::OEM_PLUS},   // + *
    {HID_COMMA, PELKKey::OEM_COMMA},          // , ;
    {HID_SLASH, PELKKey::OEM_MINUS},          // - _
    {HID_PERIOD, PELKKey::OEM_PERIOD},        // . :
    {HID_BACKSLASH, PELKKey::OEM_2},          // ç
    {HID_NON_US_HASH, PELKKey::OEM_2},        // ç, on keyboards that report it so
    {HID_SEMICOLON, PELKKey::OEM_3},          // ñ
    {HID_MINUS, PELKKey::OEM_4},              // ' ?
    {HID_GRAVE, PELKKey::OEM_5},              // º ª
    {HID_EQUALS, PELKKey::OEM_6},             // ¡ ¿
    {HID_APOSTROPHE, PELKKey::OEM_7},         // ´ ¨ (dead)
    {HID_NON_US_BACKSLASH, PELKKey::OEM_102}, // < >
};

// Keypad keys 1..9, 0 and the point: with Num Lock on, then off.
struct KeypadKey {
    int usage;
    int withNumLock;
    int withoutNumLock;
};

// Keypad 7, for example, gives 0x67 with Num Lock on and 0x24 with it off, the same code as the
// separate Home key.
constexpr KeypadKey KEYPAD[] = {
    {HID_KP_1, 0x61, 0x23}, {HID_KP_2, 0x62, 0x28}, {HID_KP_3, 0x63, 0x22},      {HID_KP_4, 0x64, 0x25},
    {HID_KP_5, 0x65, 0x0C}, {HID_KP_6, 0x66, 0x27}, {HID_KP_7, 0x67, 0x24},      {HID_KP_8, 0x68, 0x26},
    {HID_KP_9, 0x69, 0x21}, {HID_KP_0, 0x60, 0x2D}, {HID_KP_PERIOD, 0x6E, 0x2E},
};

// A usage in [first, last] gives base + its distance from first.
int FromRun(int usage, int first, int last, int base)
{
    // Usage 0x06 in the letter run gives 'A' + (0x06 - 0x04) = 'C'. 0 can mean "outside the run"
    // because every base passed in is positive.
    return usage >= first && usage <= last ? base + (usage - first) : 0;
}

} // namespace

int VirtualKeyFromUsage(int usage, bool numLock)
{
    if (int key = FromRun(usage, HID_A, HID_Z, 'A')) {
        return key;
    }
    // Zero is left to the table: its usage follows that of 9, but its code 0x30 comes before that
    // of 1.
    if (int key = FromRun(usage, HID_1, HID_9, '1')) {
        return key;
    }
    if (int key = FromRun(usage, HID_F1, HID_F12, 0x70)) {
        return key;
    }
    // The codes continue from F12 (0x7B) to F13 (0x7C), but the usages jump from 0x45 to 0x68,
    // hence a second run.
    if (int key = FromRun(usage, HID_F13, HID_F24, 0x7C)) {
        return key;
    }
    for (const KeyPair& pair : KEYS) {
        if (pair.usage == usage) {
            return pair.virtualKey;
        }
    }
    for (const KeypadKey& key : KEYPAD) {
        if (key.usage == usage) {
            return numLock ? key.withNumLock : key.withoutNumLock;
        }
    }
    return 0;
}

} // namespace pelk::detail
