/*
 * Checks DecodeUtf8 on single sequences, both the value it gives and the number of bytes it
 * consumes. Ill-formed input gives the replacement character and consumes the bytes that could
 * still begin a valid sequence, at least one, so a caller stepping by that count moves on and
 * resumes at the byte that broke it.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pelk::detail::DecodeUtf8;
using pelk::detail::REPLACEMENT_CHARACTER;

TEST(Utf8, WellFormedAndIllFormedSequences)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t value;
        std::size_t consumed;
    };
    // E2 82 then A consumes 2, as both bytes fit; E0 80 consumes 1, as 80 cannot follow E0. The A
    // stands in its own literal because it would otherwise extend the hex escape.
    const std::uint32_t bad = REPLACEMENT_CHARACTER;
    // clang-format off
    const Case cases[] = {
        {"ASCII", "A", 'A', 1},
        {"two bytes", "\xC3\xB1", 0xF1, 2},
        {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"stray continuation", "\x80" "A", bad, 1},
        {"lead without continuation", "\xC3" "A", bad, 1},
        {"overlong two bytes", "\xC0\xAF", bad, 1},
        {"overlong three bytes", "\xE0\x80\xAF", bad, 1},
        {"surrogate", "\xED\xA0\x80", bad, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", bad, 1},
        {"lead F5", "\xF5\x80\x80\x80", bad, 1},
        {"FF", "\xFF", bad, 1},
        {"three-byte cut after two", "\xE2\x82" "A", bad, 2},
        {"four-byte cut after three", "\xF0\x9F\x98" "A", bad, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto* text = reinterpret_cast<const unsigned char*>(c.bytes.data());
        const pelk::detail::DecodedCodePoint read = DecodeUtf8(text, c.bytes.size());
        EXPECT_EQ(read.value, c.value) << c.what;
        EXPECT_EQ(read.bytes, c.consumed) << c.what;
    }
}

// A sequence cut by the length is never read past it: the bytes after the
// length are ones that would complete it.
TEST(Utf8, NeverReadsPastTheLength)
{
    const std::string bytes = "\xF0\x9F\x98\x80";
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    // Stops at 3, since all four bytes are well formed; each shorter prefix is consumed whole.
    for (std::size_t length = 1; length < 4; ++length) {
        const pelk::detail::DecodedCodePoint read = DecodeUtf8(text, length);
        EXPECT_EQ(read.value, REPLACEMENT_CHARACTER) << length;
        EXPECT_EQ(read.bytes, length) << length;
    }
}

} // namespace
