/*
 * Writes short texts to a file and reads them back through FieldReader, which cuts text into
 * fields at a delimiter named in each call. Field, Integer, Real and Skip move one shared read
 * position, so calls must follow the order of the text. Reading past the end is no error: it gives
 * empty text and zeros, while Ended and Remaining report the state. The tests also pin down line
 * ends, the length limit, number conversion and the control bytes that end a file early.
 */
#include "scene/field_reader.h"

#include "support/text_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using pelk::detail::FieldReader;

class FieldReaderTest : public testing::Test {
protected:
    // Runs after a failed assertion as well. Where a test wrote no file, remove merely returns an
    // error, which is ignored.
    void TearDown() override { std::remove(path.c_str()); }

    // Each call overwrites the same path, so a test must be done with one reader before it asks
    // for the next.
    FieldReader Reader(const std::string& text)
    {
        WriteText(path, text);
        return FieldReader(path.c_str());
    }

    const std::string path = TestFileName(".txt");
};

TEST_F(FieldReaderTest, FieldsEndAtTheirDelimiterWhichIsConsumed)
{
    FieldReader reader = Reader("mesh Two words\n[1,2]");
    EXPECT_STREQ(reader.Field(' '), "mesh");
    EXPECT_STREQ(reader.Field('\n'), "Two words");
    // Without this the next field would read as "[1".
    reader.Skip('[');
    EXPECT_STREQ(reader.Field(','), "1");
    EXPECT_STREQ(reader.Field(']'), "2");
    EXPECT_STREQ(reader.Field('\n'), "");
}

// CR LF and a lone CR both end a line, also where a buffer's worth of text
// ends between the CR and the LF.
TEST_F(FieldReaderTest, EveryLineEndReadsAsOneLineFeed)
{
    FieldReader reader = Reader("name\r\nlone\rcr\n\r\r\nend");
    EXPECT_STREQ(reader.Field('\n'), "name");
    EXPECT_STREQ(reader.Field('\n'), "lone");
    EXPECT_STREQ(reader.Field('\n'), "cr");
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_STREQ(reader.Field('\n'), "end");

    // The CR lands at offset split - 1 and the LF at split. With split = 65536 the CR is the last
    // byte of the first 65536 and the LF starts the next block; the other values shift the pair
    // around that border.
    for (std::size_t split = (1 << 16) - 3; split < (1 << 16) + 3; ++split) {
        std::string text;
        while (text.size() + 200 < split) {
            text += std::string(199, 'x') + "\n";
        }
        // The filler lines stop less than 201 bytes short of split, so this line, like the
        // 199-character ones, stays below the 255-character limit and only the line end is under
        // test.
        text += std::string(split - text.size() - 1, 'y') + "\r\nz\rw";
        FieldReader lines = Reader(text);
        std::string last;
        std::string beforeLast;
        // The loop stops at the first empty field. If the CR and the LF counted as two line ends,
        // an empty field would follow the y's and "w" would never be reached.
        for (const char* field = lines.Field('\n'); *field != '\0'; field = lines.Field('\n')) {
            beforeLast = last;
            last = field;
        }
        EXPECT_EQ(beforeLast, "z");
        EXPECT_EQ(last, "w");
    }
}

TEST_F(FieldReaderTest, TheEndOfTheFileEndsTheFieldAndLaterFieldsAreEmpty)
{
    FieldReader reader = Reader("12");
    EXPECT_EQ(reader.Integer('\n'), 12);
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_EQ(reader.Real(','), 0.0f);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(FieldReaderTest, AMissingFileReadsAsEmpty)
{
    // No file is written here; the test relies on the working directory having none of this name.
    // A null path must behave the same way.
    FieldReader reader("no-such-file.txt");
    EXPECT_STREQ(reader.Field(' '), "");
    EXPECT_EQ(reader.Integer('\n'), 0);
    EXPECT_EQ(reader.Remaining(), 0u);
    FieldReader none(nullptr);
    EXPECT_STREQ(none.Field(' '), "");
}

TEST_F(FieldReaderTest, AFieldOf255CharactersReadsInFull)
{
    const std::string longest(255, 'x');
    FieldReader reader = Reader(longest + "\nnext\n");
    EXPECT_EQ(reader.Field('\n'), longest);
    EXPECT_STREQ(reader.Field('\n'), "next");
}

TEST_F(FieldReaderTest, ALongerFieldKeeps255CharactersAndEmptiesTheRest)
{
    // An over-long field puts the reader at its end: neither the 45 digits left over nor "next"
    // comes back.
    const std::string digits(300, '7');
    FieldReader reader = Reader(digits + "\nnext\n");
    EXPECT_EQ(reader.Field('\n'), digits.substr(0, 255));
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(FieldReaderTest, CarriageReturnsDroppedDoNotCountTowardTheLimit)
{
    // 256 bytes precede the LF. If the CR counted, the field would be over the limit and "next"
    // would be lost.
    const std::string longest(255, 'x');
    FieldReader reader = Reader(longest + "\r\nnext");
    EXPECT_EQ(reader.Field('\n'), longest);
    EXPECT_STREQ(reader.Field('\n'), "next");
}

TEST_F(FieldReaderTest, NumbersReadAsAtoiAndAtofReadThem)
{
    struct Case {
        const char* text;
        int integer;
        float real;
    };
    // Conversion stops at the first character that does not fit: "1e2" is 1 as an integer but 100
    // as a real. Integers beyond the range of int stop at INT_MAX or INT_MIN and do not wrap.
    const Case cases[] = {
        {"42", 42, 42.0f},
        {"  -7", -7, -7.0f},
        {"\t3xyz", 3, 3.0f},
        {"0.75)", 0, 0.75f},
        {"1e2", 1, 100.0f},
        {"", 0, 0.0f},
        {"abc", 0, 0.0f},
        {"+5", 5, 5.0f},
        {"99999999999999999999", INT_MAX, 1e20f},
        {"-99999999999999999999", INT_MIN, -1e20f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Reader(std::string(c.text) + "|").Integer('|'), c.integer);
        EXPECT_EQ(Reader(std::string(c.text) + "|").Real('|'), c.real);
    }
}

// Bit for bit what atof and atoi give, also where from_chars alone would
// differ (a leading '+', hexadecimal, values beyond the double range).
TEST_F(FieldReaderTest, NumbersMatchTheCLibraryBitForBit)
{
    // clang-format off
    std::vector<std::string> texts = {"0.1", "-0.0", "3.4028235e38", "3.4028236e38", "1e-46", "1e-320",
                                      "1e400", "-1e400", "+1.5", "+-1", "-+1", "0x1p3", "0X1A", "  +0x10",
                                      "inf", "-Infinity", "nan", "NAN(1)", ".5", "5.", "1e", "1e+",
                                      "2.2250738585072011e-308", "4.9e-324", "9007199254740993",
                                      "0.30000000000000004441", "\v\f12", "123456789", "-123456789",
                                      "1234567890", "2147483647", "-2147483648", "2147483648", "-", "-x",
                                      "007", "-.5", ".", "-0x", "12 ", "1,5", "0.000001", "-0.000000",
                                      "999999999999999", "9999999999999999", "0.1234567890123456",
                                      "123456789012345.", "1.5e3", "1.5E-3", "2.5abc"};
    // clang-format on
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        // The generator yields 32 bits, so the quotient lies in [0, 1); exponents from -100 to 99
        // then spread the values over many magnitudes.
        const double value = std::ldexp(double(random()) / 4294967296.0, int(random() % 200) - 100);
        char text[400];
        std::snprintf(text, sizeof text, "%.*g", int(random() % 18) + 1, value);
        texts.push_back(text);
        // The plain form that meshes are written in, up to and past 15 digits.
        std::snprintf(text, sizeof text, "%.*f", int(random() % 17), (random() % 2 ? -1 : 1) * std::ldexp(value, 40));
        // The values stay below 2^139, which has 42 digits; with sign, point and 16 decimals that
        // is at most 60 characters, well under the reader's limit.
        texts.push_back(std::string(text).substr(0, 250));
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The text is rounded to double first and to float second. Converting straight to float
        // can round differently, so Real must match this two-step result.
        const float expectedReal = static_cast<float>(std::atof(text.c_str()));
        const float real = Reader(text + "|").Real('|');
        // Comparing bytes tells -0.0 from 0.0 and lets a NaN match itself; == does neither.
        EXPECT_EQ(std::memcmp(&real, &expectedReal, sizeof real), 0) << real << " vs " << expectedReal;
        // strtoll has a defined result for values too large for int, where atoi has none; the
        // clamp then brings 2147483648 down to 2147483647. Base 10 makes "0X1A" read as 0.
        const long long expectedInteger = std::strtoll(text.c_str(), nullptr, 10);
        EXPECT_EQ(Reader(text + "|").Integer('|'),
                  static_cast<int>(std::clamp<long long>(expectedInteger, INT_MIN, INT_MAX)));
    }
}

TEST_F(FieldReaderTest, RemainingCountsWhatIsLeft)
{
    FieldReader reader = Reader("ab cd\r\nef");
    // The text has 9 bytes, but CR LF counts as one. Skipping "ab " takes 3 and leaves 5.
    EXPECT_EQ(reader.Remaining(), 8u);
    reader.Skip(' ');
    EXPECT_EQ(reader.Remaining(), 5u);
}

// A line that begins with a control byte other than white space ends the
// file there, also inside a field; such a byte within a line does not.
TEST_F(FieldReaderTest, ALineBeginningWithAControlByteEndsTheFile)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> integers; // read with '\n' as delimiter, in turn
        int endsBefore;            // the first integer read after the end
        int line;                  // the line the end is on
    };
    // Texts with zero bytes pass their length, since a string made from the bare literal would
    // stop at the first zero. The literals after \x01 and \x7F are split because a hex escape
    // would take the 5 as one more digit.
    const Case cases[] = {
        {"zero padding", std::string("1\n2\n\0\0\n3\n", 10), {1, 2, 0, 0}, 2, 3},
        {"a control byte",
         "1\n\x01"
         "5\n",
         {1, 0},
         1,
         2},
        {"delete",
         "1\n\x7F"
         "5\n",
         {1, 0},
         1,
         2},
        {"white space begins lines", "1\n\t2\n\v3\n 4\n", {1, 2, 3, 4}, 4, 5},
        {"inside a line", std::string("1\0x\n2\n", 6), {1, 2}, 2, 3},
        {"inside a field", std::string("7\n\0 8 ", 6), {7}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldReader reader = Reader(c.text);
        for (std::size_t i = 0; i < c.integers.size(); ++i) {
            // The end must be known before the read that would return 0. In "zero padding", Ended
            // turns true once the 2 is read, as the third line begins with a zero byte.
            EXPECT_EQ(reader.Ended(), int(i) >= c.endsBefore) << "before integer " << i;
            // The case with a single integer reads up to a space instead, so its field runs across
            // the line feed and meets the zero byte that begins the next line.
            EXPECT_EQ(reader.Integer(i == 0 && c.integers.size() == 1 ? ' ' : '\n'), c.integers[i]);
        }
        EXPECT_TRUE(reader.Ended());
        EXPECT_EQ(reader.Line(), c.line);
    }
}

} // namespace
