/*
 * Turns a key code and the Shift and Alt state into one Latin-1 character. Letters are computed,
 * other keys are looked up in KEYS, and both routes end in Choose, so the modifier rules are the
 * same for all.
 */
#include "spanish_keyboard.h"

#include "../input/virtual_keys.h"

namespace pelk::detail {

namespace {

struct KeyCharacters {
    int key;
    unsigned char plain;
    unsigned char shift;
    unsigned char alt; // 0: the key has no Alt character
};

// Keys other than the letters; characters are Latin-1.
constexpr KeyCharacters KEYS[] = {
    {PELKKey::OEM_3, 0xF1, 0xD1, 0}, // ñ Ñ
    {'1', '1', '!', '|'},
    {'2', '2', '"', '@'},
    {'3', '3', 0xB7, '#'}, // middle dot
    {'4', '4', '$', 0},
    {'5', '5', '%', 0},
    {'6', '6', '&', 0},
    {'7', '7', '/', 0},
    {'8', '8', '(', 0},
    {'9', '9', ')', 0},
    {'0', '0', '=', 0},
    {PELKKey::OEM_PLUS, '+', '*', ']'},
    {PELKKey::OEM_MINUS, '-', '_', 0},
    {PELKKey::OEM_6, 0xA1, 0xBF, 0}, // ¡ ¿
    {PELKKey::OEM_COMMA, ',', ';', 0},
    {PELKKey::OEM_PERIOD, '.', ':', 0},
    {PELKKey::OEM_4, '\'', '?', 0},
    {PELKKey::OEM_102, '<', '>', 0},
    {PELKKey::OEM_2, 0xE7, 0xC7, '}'}, // ç Ç
    {PELKKey::OEM_1, '`', '^', '['},
    {PELKKey::OEM_7, 0xB4, 0xA8, '{'}, // acute accent, diaeresis
};

unsigned char Choose(const KeyCharacters& k, bool shift, bool alt)
{
    // Shift is tested first, so '2' with Shift and Alt gives the double quote, not '@'. With Alt
    // alone, '4' has a 0 in alt and falls back to '4'.
    if (shift) {
        return k.shift;
    }
    return alt && k.alt != 0 ? k.alt : k.plain;
}

} // namespace

unsigned char SpanishCharacter(int key, bool shift, bool alt)
{
    if (key >= 'A' && key <= 'Z') {
        const unsigned char upper = static_cast<unsigned char>(key);
        // Letter key codes equal the upper-case ASCII codes, so the plain character is found by
        // offset: 'C' is 67, and 67 - 65 + 97 is 99, 'c'.
        return Choose(KeyCharacters{key, static_cast<unsigned char>(upper - 'A' + 'a'), upper, 0}, shift, alt);
    }
    for (const KeyCharacters& k : KEYS) {
        if (k.key == key) {
            return Choose(k, shift, alt);
        }
    }
    return 0;
}

} // namespace pelk::detail
