/*
 * Gives the Spanish display name of a virtual-key code. Letters, digits, function keys and keypad
 * digits are consecutive codes and index a table directly; the remaining keys are searched for in
 * a list. The names are constants that live as long as the program, so callers never free them.
 */
#include "key_names.h"

#include "virtual_keys.h"

namespace {

struct KeyName {
    int key;
    const char* name;
};

// clang-format off
constexpr char LETTERS[26][2] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
// Two chars an entry, the digit and its terminator, so each row is a string by itself.
constexpr char DIGITS[10][2] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// Indexed by distance from F1, so the order must hold and all 24 entries must be there: F1 + 4
// gives "F5".
constexpr const char* FUNCTION_KEYS[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
constexpr const char* NUMPAD_DIGITS[] = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4", "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};

// Accented letters are single Windows-1252 bytes, not UTF-8: \xFA is the accented u. A hex escape
// swallows every hex digit after it, so a name where one of 0-9 or A-F follows has to be split
// into two literals. The OEM entries name the keys as the Spanish (Spain) layout has them.
constexpr KeyName NAMES[] = {
    {PELKKey::BACKSPACE, "Retroceso"},
    {PELKKey::TAB, "Tab"},
    {PELKKey::CLEAR, "Borrar"},
    {PELKKey::ENTER, "Intro"},
    {PELKKey::SHIFT, "May\xFAs"},
    {PELKKey::CONTROL, "Ctrl"},
    {PELKKey::ALT, "Alt"},
    {PELKKey::PAUSE, "Pausa"},
    {PELKKey::CAPS_LOCK, "Bloq May\xFAs"},
    {PELKKey::ESCAPE, "Esc"},
    {PELKKey::SPACE, "Espacio"},
    {PELKKey::PAGE_UP, "Re P\xE1g"},
    {PELKKey::PAGE_DOWN, "Av P\xE1g"},
    {PELKKey::END, "Fin"},
    {PELKKey::HOME, "Inicio"},
    {PELKKey::LEFT, "Izquierda"},
    {PELKKey::UP, "Arriba"},
    {PELKKey::RIGHT, "Derecha"},
    {PELKKey::DOWN, "Abajo"},
    {PELKKey::PRINT_SCREEN, "Impr Pant"},
    {PELKKey::INSERT, "Insert"},
    {PELKKey::DELETE, "Supr"},
    {PELKKey::LEFT_WINDOWS, "Windows izquierda"},
    {PELKKey::RIGHT_WINDOWS, "Windows derecha"},
    {PELKKey::APPLICATION, "Men\xFA"},
    {PELKKey::NUMPAD_MULTIPLY, "Num *"},
    {PELKKey::NUMPAD_PLUS, "Num +"},
    {PELKKey::NUMPAD_MINUS, "Num -"},
    {PELKKey::NUMPAD_POINT, "Num ."},
    {PELKKey::NUMPAD_DIVIDE, "Num /"},
    {PELKKey::NUM_LOCK, "Bloq Num"},
    {PELKKey::SCROLL_LOCK, "Bloq Despl"},
    {PELKKey::LEFT_SHIFT, "May\xFAs izquierda"},
    {PELKKey::RIGHT_SHIFT, "May\xFAs derecha"},
    {PELKKey::LEFT_CONTROL, "Ctrl izquierda"},
    {PELKKey::RIGHT_CONTROL, "Ctrl derecha"},
    {PELKKey::LEFT_ALT, "Alt"},
    {PELKKey::RIGHT_ALT, "Alt Gr"},
    {PELKKey::OEM_1, "`"},
    {PELKKey::OEM_PLUS, "+"},
    {PELKKey::OEM_COMMA, ","},
    {PELKKey::OEM_MINUS, "-"},
    {PELKKey::OEM_PERIOD, "."},
    {PELKKey::OEM_2, "\xC7"},
    {PELKKey::OEM_3, "\xD1"},
    {PELKKey::OEM_4, "'"},
    {PELKKey::OEM_5, "\xBA"},
    {PELKKey::OEM_6, "\xA1"},
    {PELKKey::OEM_7, "\xB4"},
    {PELKKey::OEM_102, "<"},
};
// clang-format on

} // namespace

const char* PELKKeyName(int key)
{
    // Key codes are not characters: only the capitals' values stand for letter keys, so 'C' gives
    // index 2, while a lowercase 'a' is not taken as a letter.
    if (key >= 'A' && key <= 'Z') {
        return LETTERS[key - 'A'];
    }
    if (key >= '0' && key <= '9') {
        return DIGITS[key - '0'];
    }
    if (key >= PELKKey::F1 && key <= PELKKey::F24) {
        return FUNCTION_KEYS[key - PELKKey::F1];
    }
    if (key >= PELKKey::NUMPAD_0 && key <= PELKKey::NUMPAD_9) {
        return NUMPAD_DIGITS[key - PELKKey::NUMPAD_0];
    }
    // The first match wins, so a second entry for the same key would never be reached.
    for (const KeyName& entry : NAMES) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    // A key without a name gives null, which callers must check before using it as a string.
    return nullptr;
}
