#pragma once

#include <cstddef>
#include <string>

namespace pelk::detail {

// Appends bytes to out as valid UTF-8: each invalid sequence (a stray or
// cut-short sequence, an overlong form, a surrogate, past U+10FFFF) and each
// NUL, which would end the text early, becomes U+FFFD.
void AppendValidUtf8(std::string& out, const char* bytes, std::size_t length);

// In valid UTF-8: the byte count of the character that lead starts (1 to 4).
std::size_t Utf8CharacterLength(unsigned char lead);

// In valid UTF-8 of length bytes: where its last character starts (0 when
// empty).
std::size_t LastCharacterStart(const char* text, std::size_t length);

// In valid UTF-8: the longest start of text, at most limit bytes, that ends
// at a character boundary.
std::size_t WholeCharactersWithin(const char* text, std::size_t length, std::size_t limit);

// Text that comes one UTF-16 unit at a time (a window system's character
// messages) as UTF-8: a surrogate pair is one character, a lone surrogate
// U+FFFD.
class Utf16Units {
public:
    // Appends to out what unit completes; a high surrogate waits for its pair.
    void Append(std::string& out, char16_t unit);

private:
    char16_t high = 0; // a high surrogate waiting for its low one
};

// Latin-1 text (null: empty) as UTF-8.
std::string Utf8FromLatin1(const char* text);

// Valid UTF-8 as Latin-1, the engine's own text: characters past U+00FF
// become '?'. Writes at most capacity - 1 bytes and a terminator.
void Latin1FromUtf8(const char* text, char* out, std::size_t capacity);

} // namespace pelk::detail
