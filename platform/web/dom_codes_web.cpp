/*
 * Turns a browser's KeyboardEvent.code string into a USB HID usage, giving 0 for null or an
 * unrecognised name. The regular families are tried first, their usage computed from the letter or
 * number in the name; whatever they reject is looked up in a table by exact, case-sensitive match.
 * No state is kept between calls.
 */
#include "dom_codes_web.h"

#include "../../input/hid_keymap.h"

#include <cstring>

namespace pelk::detail {

namespace {

struct NamedKey {
    const char* code;
    int usage;
};

// Names that do not follow from a run ("KeyA".."KeyZ", "Digit0".."Digit9",
// "F1".."F24", "Numpad0".."Numpad9").
constexpr NamedKey KEYS[] = {
    {"Enter", HID_RETURN},
    {"Escape", HID_ESCAPE},
    {"Backspace", HID_BACKSPACE},
    {"Tab", HID_TAB},
    {"Space", HID_SPACE},
    {"Minus", HID_MINUS},
    {"Equal", HID_EQUALS},
    {"BracketLeft", HID_LEFT_BRACKET},
    {"BracketRight", HID_RIGHT_BRACKET},
    {"Backslash", HID_BACKSLASH},
    {"IntlHash", HID_NON_US_HASH},
    {"Semicolon", HID_SEMICOLON},
    {"Quote", HID_APOSTROPHE},
    {"Backquote", HID_GRAVE},
    {"Comma", HID_COMMA},
    {"Period", HID_PERIOD},
    {"Slash", HID_SLASH},
    {"CapsLock", HID_CAPS_LOCK},
    {"PrintScreen", HID_PRINT_SCREEN},
    {"ScrollLock", HID_SCROLL_LOCK},
    {"Pause", HID_PAUSE},
    {"Insert", HID_INSERT},
    {"Home", HID_HOME},
    {"PageUp", HID_PAGE_UP},
    {"Delete", HID_DELETE},
    {"End", HID_END},
    {"PageDown", HID_PAGE_DOWN},
    {"ArrowRight", HID_RIGHT},
    {"ArrowLeft", HID_LEFT},
    {"ArrowDown", HID_DOWN},
    {"ArrowUp", HID_UP},
    {"NumLock", HID_NUM_LOCK},
    {"NumpadDivide", HID_KP_DIVIDE},
    {"NumpadMultiply", HID_KP_MULTIPLY},
    {"NumpadSubtract", HID_KP_MINUS},
    {"NumpadAdd", HID_KP_PLUS},
    {"NumpadEnter", HID_KP_ENTER},
    {"NumpadDecimal", HID_KP_PERIOD},
    {"IntlBackslash", HID_NON_US_BACKSLASH},
    {"ContextMenu", HID_APPLICATION},
    {"ControlLeft", HID_LEFT_CTRL},
    {"ShiftLeft", HID_LEFT_SHIFT},
    {"AltLeft", HID_LEFT_ALT},
    {"MetaLeft", HID_LEFT_GUI},
    {"OSLeft", HID_LEFT_GUI}, // older browsers' name
    {"ControlRight", HID_RIGHT_CTRL},
    {"ShiftRight", HID_RIGHT_SHIFT},
    {"AltRight", HID_RIGHT_ALT},
    {"MetaRight", HID_RIGHT_GUI},
    {"OSRight", HID_RIGHT_GUI},
};

// The number after prefix in code when it is written with 1 or 2 digits and
// lies in [low, high]; otherwise -1.
int NumberAfter(const char* code, const char* prefix, int low, int high)
{
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(code, prefix, length) != 0) {
        return -1;
    }
    const char* digits = code + length;
    int number = 0;
    int count = 0;
    for (; digits[count] >= '0' && digits[count] <= '9'; ++count) {
        // A third digit is refused before it is added, so number stays at 99 or below and a long
        // digit string cannot overflow it.
        if (count == 2) {
            return -1;
        }
        number = number * 10 + (digits[count] - '0');
    }
    // Refuses a bare prefix, trailing text and a two-digit number with a leading zero, such as
    // "F01"; a lone 0 passes, as "Digit0" needs.
    if (count == 0 || digits[count] != '\0' || (count == 2 && digits[0] == '0')) {
        return -1;
    }
    return number >= low && number <= high ? number : -1;
}

int FromRuns(const char* code)
{
    // The tests run left to right, so code[4] is read only once code[3] is known to be a letter
    // and not the terminator.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0') {
        return HID_A + (code[3] - 'A');
    }
    if (const int digit = NumberAfter(code, "Digit", 0, 9); digit >= 0) {
        // HID puts 0 after 9, so zero is handled apart: "Digit7" gives HID_1 + 6.
        return digit == 0 ? HID_0 : HID_1 + (digit - 1);
    }
    if (const int digit = NumberAfter(code, "Numpad", 0, 9); digit >= 0) {
        return digit == 0 ? HID_KP_0 : HID_KP_1 + (digit - 1);
    }
    if (const int number = NumberAfter(code, "F", 1, 24); number >= 0) {
        // F13 to F24 do not follow F12 in the HID table, hence a second base: "F15" gives HID_F13
        // + 2.
        return number <= 12 ? HID_F1 + (number - 1) : HID_F13 + (number - 13);
    }
    return 0;
}

} // namespace

int HidUsageFromDomCode(const char* code)
{
    if (!code) {
        return 0;
    }
    if (const int usage = FromRuns(code)) {
        return usage;
    }
    // Names like "NumpadEnter" share a run's prefix but fail its digit check, so they are resolved
    // here.
    for (const NamedKey& key : KEYS) {
        if (std::strcmp(key.code, code) == 0) {
            return key.usage;
        }
    }
    return 0;
}

} // namespace pelk::detail
