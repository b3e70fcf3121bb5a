#include "spanish_keyboard.h"

namespace pelk::detail {

namespace {

struct KeyCharacters {
    int key;
    unsigned char plain;
    unsigned char shift;
    unsigned char alt; // 0: the key has no Alt character
};

// Keys other than the letters. Codes are virtual-key codes; characters are
// Latin-1.
constexpr KeyCharacters KEYS[] = {
    {192, 0xF1, 0xD1, 0},       // VK_OEM_3: ñ Ñ
    {'1', '1', '!', '|'},
    {'2', '2', '"', '@'},
    {'3', '3', 0xB7, '#'},      // middle dot
    {'4', '4', '$', 0},
    {'5', '5', '%', 0},
    {'6', '6', '&', 0},
    {'7', '7', '/', 0},
    {'8', '8', '(', 0},
    {'9', '9', ')', 0},
    {'0', '0', '=', 0},
    {187, '+', '*', ']'},       // VK_OEM_PLUS
    {189, '-', '_', 0},         // VK_OEM_MINUS
    {221, 0xA1, 0xBF, 0},       // VK_OEM_6: ¡ ¿
    {188, ',', ';', 0},         // VK_OEM_COMMA
    {190, '.', ':', 0},         // VK_OEM_PERIOD
    {219, '\'', '?', 0},        // VK_OEM_4
    {226, '<', '>', 0},         // VK_OEM_102
    {191, 0xE7, 0xC7, '}'},     // VK_OEM_2: ç Ç
    {186, '`', '^', '['},       // VK_OEM_1
    {222, 0xB4, 0xA8, '{'},     // VK_OEM_7: acute accent, diaeresis
};

unsigned char Choose(const KeyCharacters& k, bool shift, bool alt)
{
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
