#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

constexpr std::uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// One code point read from text[0, length). An ill-formed sequence (a stray
// continuation byte, a lead byte without its continuations, an overlong
// form, a surrogate, a value past U+10FFFF) reads as U+FFFD and consumes its
// longest well-started prefix, at least one byte; nothing at or past length
// is read.
struct DecodedCodePoint {
    std::uint32_t value;
    std::size_t bytes;
};
DecodedCodePoint DecodeUtf8(const unsigned char* text, std::size_t length);

} // namespace pelk::detail
