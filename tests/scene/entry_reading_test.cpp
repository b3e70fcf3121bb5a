// How many entries a count line gets: the lines read, never more than the
// count or the cap, and past the file's end the allowance of empty ones.
#include "scene/entry_reading.h"

#include "support/text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using pelk::detail::FieldReader;
using pelk::detail::GrowingArray;
using pelk::detail::ReadEntries;

TEST(EntryReadingTest, EntriesFollowTheLinesReadUnderTheCountAndTheCap)
{
    struct Case {
        const char* name;
        int count;
        int cap;
        int allowance;
        int entries;
        LoadStatus status;
        int line;
    };
    // Four lines of one number each.
    const Case cases[] = {
        {"fewer than the lines", 3, 100, 5, 3, LoadStatus::Opened, 0},
        {"all the lines", 4, 100, 5, 4, LoadStatus::Opened, 0},
        {"more: the allowance", 1000, 100, 5, 4 + 5, LoadStatus::CutShort, 5},
        {"more, within the allowance", 6, 100, 5, 6, LoadStatus::CutShort, 5},
        {"cut to the cap", 1000, 2, 5, 2, LoadStatus::Opened, 0},
        {"no allowance", 1000, 100, 0, 4, LoadStatus::CutShort, 5},
        {"negative", -3, 100, 5, 0, LoadStatus::Opened, 0},
    };
    const std::string path = TestFileName(".txt");
    WriteText(path, "1\n2\n3\n4\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldReader file(path.c_str());
        GrowingArray<int> entries;
        LoadResult result{LoadStatus::Opened, 0};
        const int read = ReadEntries(file, c.count, c.cap, c.allowance, entries, result, [&](int& entry) {
            entry = file.Integer('\n');
            return true;
        });
        ASSERT_EQ(read, c.entries);
        for (int i = 0; i < read; ++i) {
            EXPECT_EQ(entries[std::size_t(i)], i < 4 ? i + 1 : 0) << "entry " << i;
        }
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.line, c.line);
    }
    std::remove(path.c_str());
}

} // namespace
