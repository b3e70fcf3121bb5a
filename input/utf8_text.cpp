/*
 * Checks, measures and converts text between UTF-8, UTF-16 units and Latin-1. LeadOf holds the
 * rules on lead bytes: AppendValidUtf8 uses its length and second-byte range to validate, and
 * Utf8CharacterLength uses the length alone to step through text. UTF-16 units are joined into
 * code points, encoded by AppendCodePoint and passed through AppendValidUtf8, so a NUL unit
 * becomes U+FFFD there too. The one state kept between calls is the high surrogate waiting in
 * Utf16Units, so a stream of units needs its own object for as long as it lasts.
 */
#include "utf8_text.h"

namespace pelk::detail {

namespace {

constexpr char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// For a lead byte: the sequence's length and the range its second byte
// must lie in, which rules out overlong forms, surrogates and code points
// past U+10FFFF. Length 0: no character starts with it.
struct Lead {
    std::size_t length;
    int low;
    int high;
};

// NUL, stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards fall through to length 0. The range
// covers the second byte alone; later bytes need just IsContinuation. After 0xED the second byte
// stops at 0x9F, so the highest character there is U+D7FF, right below the surrogates.
Lead LeadOf(unsigned char byte)
{
    if (byte >= 0x01 && byte <= 0x7F) {
        return {1, 0, 0};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return {3, byte == 0xE0 ? 0xA0 : 0x80, byte == 0xED ? 0x9F : 0xBF};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return {4, byte == 0xF0 ? 0x90 : 0x80, byte == 0xF4 ? 0x8F : 0xBF};
    }
    return {0, 0, 0};
}

} // namespace

// Each invalid sequence's longest valid-looking start is one replacement,
// and decoding goes on at the byte that broke it.
void AppendValidUtf8(std::string& out, const char* bytes, std::size_t length)
{
    const auto* const in = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t at = 0;
    while (at < length) {
        const Lead lead = LeadOf(in[at]);
        if (lead.length == 0) {
            out += REPLACEMENT;
            ++at;
            continue;
        }
        // Counts the bytes that fit, the lead included. E2 82 41 stops at 41 with taken 2: one
        // U+FFFD replaces E2 82, and the next round reads 41 as 'A'. Input that ends inside a
        // character stops the same way. As taken is at least 1, the outer loop always advances.
        std::size_t taken = 1;
        while (taken < lead.length && at + taken < length) {
            const unsigned char byte = in[at + taken];
            const bool fits = taken == 1 ? byte >= lead.low && byte <= lead.high : IsContinuation(byte);
            if (!fits) {
                break;
            }
            ++taken;
        }
        if (taken == lead.length) {
            out.append(bytes + at, taken);
        } else {
            out += REPLACEMENT;
        }
        at += taken;
    }
}

std::size_t Utf8CharacterLength(unsigned char lead)
{
    const std::size_t length = LeadOf(lead).length;
    // A byte that starts no character counts as 1, so a caller stepping by this length never
    // stands still.
    return length != 0 ? length : 1;
}

std::size_t LastCharacterStart(const char* text, std::size_t length)
{
    std::size_t start = length;
    while (start > 0) {
        --start;
        if (!IsContinuation(static_cast<unsigned char>(text[start]))) {
            break;
        }
    }
    return start;
}

std::size_t WholeCharactersWithin(const char* text, std::size_t length, std::size_t limit)
{
    if (length <= limit) {
        return length;
    }
    // The character that crosses the limit starts at or before it.
    return LastCharacterStart(text, limit + 1);
}

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// A code point as UTF-8, through the validation that replaces a NUL.
void AppendCodePoint(std::string& out, char32_t point)
{
    // Four bytes are enough: the largest point a surrogate pair can give is U+10FFFF. U+20AC takes
    // the three-byte branch and becomes E2 82 AC.
    char bytes[4];
    std::size_t length = 0;
    if (point < 0x80) {
        bytes[length++] = static_cast<char>(point);
    } else if (point < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | point >> 6);
        bytes[length++] = static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | point >> 12);
        bytes[length++] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (point & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | point >> 18);
        bytes[length++] = static_cast<char>(0x80 | (point >> 12 & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (point & 0x3F));
    }
    AppendValidUtf8(out, bytes, length);
}

} // namespace

void Utf16Units::Append(std::string& out, char16_t unit)
{
    if (IsLowSurrogate(unit) && high != 0) {
        // Each surrogate carries ten bits, counted from 0x10000: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = U+1F600.
        AppendCodePoint(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
        high = 0;
        return;
    }
    // The waiting high surrogate did not get its pair, so it becomes U+FFFD before unit is handled
    // on its own; unit may itself be a new high surrogate. One still waiting when the units end is
    // not written.
    if (high != 0) {
        out += REPLACEMENT;
        high = 0;
    }
    if (IsHighSurrogate(unit)) {
        high = unit;
    } else if (IsLowSurrogate(unit)) {
        out += REPLACEMENT;
    } else {
        AppendCodePoint(out, unit);
    }
}

std::string Utf8FromLatin1(const char* text)
{
    std::string utf8;
    for (; text != nullptr && *text != 0; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            // Latin-1 codes equal the first 256 code points, so two bytes are enough: E9 becomes
            // C3 A9.
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// Each character yields one byte, so a cut at capacity never leaves part of one. text must not be
// null; with capacity 0 there is no room even for the terminator and out is left untouched.
void Latin1FromUtf8(const char* text, char* out, std::size_t capacity)
{
    if (capacity == 0) {
        return;
    }
    std::size_t written = 0;
    for (const auto* in = reinterpret_cast<const unsigned char*>(text); *in != 0 && written + 1 < capacity;) {
        std::size_t length = Utf8CharacterLength(*in);
        // Text that is not UTF-8 after all: a stray byte each.
        for (std::size_t i = 1; i < length; ++i) {
            // The terminator is no continuation byte, so a character cut short by the end of text
            // stops the check there and nothing past it is read.
            if (!IsContinuation(in[i])) {
                length = 1;
                break;
            }
        }
        if (length == 1) {
            out[written++] = *in < 0x80 ? static_cast<char>(*in) : '?';
        } else if (length == 2 && *in <= 0xC3) {
            // Leads C2 and C3 cover U+0080 to U+00FF; the lead's low two bits become the top two:
            // C3 A9 gives C0 | 29 = E9.
            out[written++] = static_cast<char>((*in & 0x03) << 6 | (in[1] & 0x3F));
        } else {
            out[written++] = '?';
        }
        in += length;
    }
    out[written] = '\0';
}

} // namespace pelk::detail
