/*
 * Decodes one code point per call: the lead byte sets the length and the second byte's range, then
 * each continuation byte adds six bits. The caller passes at least one byte and advances by the
 * returned count.
 */
#include "utf8.h"

namespace pelk::detail {

DecodedCodePoint DecodeUtf8(const unsigned char* text, std::size_t length)
{
    const unsigned lead = text[0];
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t size = 0;
    std::uint32_t value = 0;
    // The range the second byte must lie in, which rules out overlong forms,
    // surrogates and values past U+10FFFF.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {REPLACEMENT_CHARACTER, 1};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (i >= length) {
            return {REPLACEMENT_CHARACTER, i};
        }
        const unsigned next = text[i];
        if (next < (i == 1 ? low : 0x80u) || next > (i == 1 ? high : 0xBFu)) {
            // The offending byte is not consumed, so the next call reads it as a lead: E2 82 41
            // gives U+FFFD over two bytes, then the letter A.
            return {REPLACEMENT_CHARACTER, i};
        }
        value = value << 6 | (next & 0x3F);
    }
    return {value, size};
}

} // namespace pelk::detail
