#include "input/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pelk::detail::AppendValidUtf8;

const std::string FFFD = "\xEF\xBF\xBD";

std::string Valid(const std::string& bytes)
{
    std::string out;
    AppendValidUtf8(out, bytes.data(), bytes.size());
    return out;
}

TEST(Utf8TextTest, KeepsValidTextAndReplacesEachInvalidSequence)
{
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"ascii", "Hi; it's [ok]/?@", "Hi; it's [ok]/?@"},
        {"two to four bytes", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"the extremes", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"a stray continuation", "a\x80z", "a" + FFFD + "z"},
        {"Latin-1 bytes", "ni\xF1o", "ni" + FFFD + "o"},
        {"cut short at the end", "a\xE2\x82", "a" + FFFD},
        {"cut short before ascii", "\xF0\x9F\x98z", FFFD + "z"},
        {"overlong two bytes", "\xC0\xAF", FFFD + FFFD},
        {"overlong three bytes", "\xE0\x80\xAF", FFFD + FFFD + FFFD},
        {"a surrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD},
        {"past U+10FFFF", "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
        {"no lead byte at all", "\xF5\xFF", FFFD + FFFD},
        {"a NUL", std::string("a\0b", 3), "a" + FFFD + "b"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Valid(c.in), c.out) << c.what;
    }
}

TEST(Utf8TextTest, CutsOnlyAtCharacterBoundaries)
{
    const std::string text = "a\xE2\x82\xAC\xC3\xB1"; // a € ñ
    const struct {
        std::size_t limit;
        std::size_t kept;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4}, {6, 6}, {100, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(pelk::detail::WholeCharactersWithin(text.data(), text.size(), c.limit), c.kept) << c.limit;
    }
    EXPECT_EQ(pelk::detail::LastCharacterStart(text.data(), text.size()), 4u);
    EXPECT_EQ(pelk::detail::LastCharacterStart(text.data(), 4), 1u);
    EXPECT_EQ(pelk::detail::LastCharacterStart(text.data(), 1), 0u);
    EXPECT_EQ(pelk::detail::LastCharacterStart(text.data(), 0), 0u);
}

TEST(Utf8TextTest, ConvertsBetweenLatin1AndUtf8)
{
    EXPECT_EQ(pelk::detail::Utf8FromLatin1("ni\xF1o \xFF"), "ni\xC3\xB1o \xC3\xBF");
    EXPECT_EQ(pelk::detail::Utf8FromLatin1(nullptr), "");
    const struct {
        const char* in;
        std::size_t capacity;
        const char* out;
    } cases[] = {
        {"ni\xC3\xB1o \xC3\xBF", 16, "ni\xF1o \xFF"},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", 16, "? ?"},
        {"ni\xF1o", 16, "ni?o"}, // not UTF-8 after all
        {"\xC3", 16, "?"},
        {"abcdef", 4, "abc"},
        {"abc", 1, ""},
    };
    for (const auto& c : cases) {
        char out[16];
        pelk::detail::Latin1FromUtf8(c.in, out, c.capacity);
        EXPECT_STREQ(out, c.out) << c.in;
    }
}

} // namespace

namespace {

TEST(Utf8TextTest, PairsUtf16UnitsIntoCharacters)
{
    const std::string FFFD = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::u16string units;
        std::string out;
    } cases[] = {
        {"ascii and Latin-1", u"a\u00F1", "a\xC3\xB1"},
        {"the euro sign", u"\u20AC", "\xE2\x82\xAC"},
        {"a pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"the last code point", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {"a lone low surrogate", u"a\xDC00z", "a" + FFFD + "z"},
        {"a high surrogate then a letter", u"\xD83Dz", FFFD + "z"},
        {"two high surrogates then a low one", u"\xD83D\xD83D\xDE00", FFFD + "\xF0\x9F\x98\x80"},
        {"a NUL", std::u16string(1, u'\0'), FFFD},
    };
    for (const auto& c : cases) {
        pelk::detail::Utf16Units units;
        std::string out;
        for (const char16_t unit : c.units) {
            units.Append(out, unit);
        }
        EXPECT_EQ(out, c.out) << c.what;
    }
}

} // namespace
