/*
 * Checks the translation of browser key names to Windows virtual-key codes. It runs in two steps,
 * from name to HID usage and from usage to virtual key, and only the second takes the NumLock
 * state. The tables check the end of the chain, so a wrong code can come from either step.
 */
#include "input/hid_keymap.h"
#include "platform/web/dom_codes_web.h"

#include <gtest/gtest.h>

namespace {

using pelk::detail::HidUsageFromDomCode;
using pelk::detail::VirtualKeyFromUsage;

// An unknown name has to come out as 0 after both steps.
int VirtualKeyFromDomCode(const char* code, bool numLock)
{
    return VirtualKeyFromUsage(HidUsageFromDomCode(code), numLock);
}

// A virtualKey of 0 marks a name that must give no key. The near misses among them catch loose
// matching: "KeyAB" must not pass for "KeyA", nor "F01" for "F1" or "F123" for "F12".
struct CodeCase {
    const char* code;
    int virtualKey;
};

// The browser's names for the physical keys, and what Windows reports for
// them with the Spanish (Spain) layout.
const CodeCase CODES[] = {
    // The Spanish layout's punctuation, by position.
    {"Minus", 0xDB},         // ' ?
    {"Equal", 0xDD},         // ¡ ¿
    {"BracketLeft", 0xBA},   // ` ^
    {"BracketRight", 0xBB},  // + *
    {"Semicolon", 0xC0},     // ñ
    {"Quote", 0xDE},         // ´ ¨
    {"Backslash", 0xBF},     // ç
    {"IntlHash", 0xBF},      // ç on keyboards that report it so
    {"IntlBackslash", 0xE2}, // < >
    {"Backquote", 0xDC},     // º ª
    {"Comma", 0xBC},
    {"Period", 0xBE},
    {"Slash", 0xBD}, // - _
    // Editing, navigation, modifiers.
    {"Escape", 27},
    {"Enter", 13},
    {"NumpadEnter", 13},
    {"Backspace", 8},
    {"Tab", 9},
    {"Space", 32},
    {"ArrowLeft", 37},
    {"ArrowUp", 38},
    {"ArrowRight", 39},
    {"ArrowDown", 40},
    {"Home", 36},
    {"End", 35},
    {"PageUp", 33},
    {"PageDown", 34},
    {"Insert", 45},
    {"Delete", 46},
    {"ShiftLeft", 16},
    {"ShiftRight", 16},
    {"ControlLeft", 17},
    {"ControlRight", 17},
    {"AltLeft", 18},
    {"AltRight", 18},
    {"MetaLeft", 0x5B},
    {"OSRight", 0x5C},
    {"ContextMenu", 0x5D},
    {"CapsLock", 20},
    {"NumLock", 0x90},
    {"NumpadMultiply", 0x6A},
    {"NumpadSubtract", 0x6D},
    // The runs and their ends.
    {"KeyA", 'A'},
    {"KeyN", 'N'},
    {"KeyZ", 'Z'},
    {"Digit1", '1'},
    {"Digit9", '9'},
    {"Digit0", '0'},
    {"F1", 0x70},
    {"F12", 0x7B},
    {"F13", 0x7C},
    {"F24", 0x87},
    // Names without a key, and near misses of the runs.
    {"", 0},
    {"Unidentified", 0},
    {"Key", 0},
    {"Keya", 0},
    {"KeyAB", 0},
    {"Digit", 0},
    {"Digit10", 0},
    {"F0", 0},
    {"F01", 0},
    {"F25", 0},
    {"F123", 0},
    {"Numpad10", 0},
    {"AudioVolumeMute", 0},
};

TEST(DomKeyCodes, GiveTheSpanishLayoutsVirtualKeys)
{
    for (const CodeCase& c : CODES) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(VirtualKeyFromDomCode(c.code, false), c.virtualKey);
        EXPECT_EQ(VirtualKeyFromDomCode(c.code, true), c.virtualKey);
    }
    // Asks the first step directly: a null name gives usage 0.
    EXPECT_EQ(HidUsageFromDomCode(nullptr), 0);
}

TEST(DomKeyCodes, KeypadFollowsNumLock)
{
    // The pairs are what sets these names apart from CODES: "Numpad1" is 0x61 with NumLock and 35,
    // the code of End, without it, while "NumpadDivide" stays 0x6F.
    const struct {
        const char* code;
        int withNumLock;
        int withoutNumLock;
    } keypad[] = {
        {"Numpad0", 0x60, 45}, {"Numpad1", 0x61, 35},       {"Numpad5", 0x65, 12},
        {"Numpad9", 0x69, 33}, {"NumpadDecimal", 0x6E, 46}, {"NumpadDivide", 0x6F, 0x6F},
    };
    for (const auto& c : keypad) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(VirtualKeyFromDomCode(c.code, true), c.withNumLock);
        EXPECT_EQ(VirtualKeyFromDomCode(c.code, false), c.withoutNumLock);
    }
}

} // namespace
