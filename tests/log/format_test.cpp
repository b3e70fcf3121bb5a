/*
 * Checks the formatter that fills a fixed buffer of FORMAT_BUFFER_SIZE characters. A variadic
 * wrapper turns its arguments into the va_list the formatter takes, and the tests look at the
 * returned length, the text and the bytes after it. The length counts the characters kept, not
 * those the whole text would need.
 */
#include "log/format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The buffer with bytes behind it, so a write past its end shows.
struct GuardedBuffer {
    char text[FORMAT_BUFFER_SIZE];
    char guard[16];
};

// The format is parameter 2 and its arguments start at 3.
int Format(GuardedBuffer& buffer, const char* format, ...) PELK_PRINTF_FORMAT(2, 3);
int Format(GuardedBuffer& buffer, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const int length = pelk::detail::FormatText(buffer.text, format, arguments);
    va_end(arguments);
    return length;
}

TEST(FormatTextTest, CutsLongTextsAtTheBufferAndZeroFillsTheRest)
{
    // 1023 characters fit together with the terminating zero; at 1024 the last one is lost.
    const struct {
        int length;
        int kept;
    } cases[] = {{0, 0}, {5, 5}, {1022, 1022}, {1023, 1023}, {1024, 1023}, {5000, 1023}};
    for (const auto& c : cases) {
        GuardedBuffer buffer;
        // The fill is non-zero, so zeros found after the text were written by the formatter.
        std::memset(&buffer, 'x', sizeof buffer);
        const std::string text(c.length, 'a');

        EXPECT_EQ(Format(buffer, "%s", text.c_str()), c.kept) << c.length;
        EXPECT_EQ(std::string(buffer.text), text.substr(0, c.kept)) << c.length;
        for (int i = c.kept; i < FORMAT_BUFFER_SIZE; ++i) {
            ASSERT_EQ(buffer.text[i], '\0') << c.length << " at " << i;
        }
        EXPECT_EQ(std::string(buffer.guard, sizeof buffer.guard), std::string(sizeof buffer.guard, 'x')) << c.length;
    }
}

TEST(FormatTextTest, FollowsPrintfConversions)
{
    GuardedBuffer buffer;
    // The pieces take 3 + 5 + 3 + 1 + 2 characters and the four bars make it 18.
    EXPECT_EQ(Format(buffer, "%d|%5.2f|%s|%c|%x", -12, 3.14159, "uno", 'Z', 255), 18);
    EXPECT_STREQ(buffer.text, "-12| 3.14|uno|Z|ff");
}

// The texts are zero-terminated: a NUL produced by the formatting ends them,
// and the buffer is zero from there on.
TEST(FormatTextTest, AFormattedNulEndsTheText)
{
    GuardedBuffer buffer;
    std::memset(&buffer, 'x', sizeof buffer);
    EXPECT_EQ(Format(buffer, "ab%ccd%s", 0, "ef"), 2);
    EXPECT_STREQ(buffer.text, "ab");
    for (int i = 2; i < FORMAT_BUFFER_SIZE; ++i) {
        ASSERT_EQ(buffer.text[i], '\0') << i;
    }
    EXPECT_EQ(Format(buffer, "%c!", 0), 0);
}

} // namespace
