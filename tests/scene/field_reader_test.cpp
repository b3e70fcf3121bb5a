#include "scene/field_reader.h"

#include "math3d/text_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

using pelk::detail::FieldReader;

class FieldReaderTest : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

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
    reader.Skip('[');
    EXPECT_STREQ(reader.Field(','), "1");
    EXPECT_STREQ(reader.Field(']'), "2");
    EXPECT_STREQ(reader.Field('\n'), "");
}

TEST_F(FieldReaderTest, CarriageReturnBeforeLineFeedBelongsToNoField)
{
    FieldReader reader = Reader("name\r\nlone\rcr\n\r\r\nend");
    EXPECT_STREQ(reader.Field('\n'), "name");
    EXPECT_STREQ(reader.Field('\n'), "lone\rcr");
    EXPECT_STREQ(reader.Field('\n'), "\r");
    EXPECT_STREQ(reader.Field('\n'), "end");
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
    const std::string digits(300, '7');
    FieldReader reader = Reader(digits + "\nnext\n");
    EXPECT_EQ(reader.Field('\n'), digits.substr(0, 255));
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_STREQ(reader.Field('\n'), "");
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(FieldReaderTest, CarriageReturnsDroppedDoNotCountTowardTheLimit)
{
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

TEST_F(FieldReaderTest, RemainingCountsWhatIsLeft)
{
    FieldReader reader = Reader("ab cd\r\nef");
    EXPECT_EQ(reader.Remaining(), 8u);
    reader.Skip(' ');
    EXPECT_EQ(reader.Remaining(), 5u);
}

} // namespace
