/*
 * Feeds a cText with text bytes and key transitions and compares the lines its receiver, a
 * TextJournal, writes. Text and keys share one order, so the fixture's Poll clears the journal,
 * dispatches once and returns both kinds of line together. The tests cover that order, the repair
 * and splitting of UTF-8, switching text input off, and the bounds on what may wait for a poll.
 */
#include "input/text.h"

#include "input/virtual_keys.h"

#include "text_journal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class TextTest : public testing::Test {
protected:
    TextTest() { text.AddReceiver(&journal, "journal"); }

    Lines Poll()
    {
        journal.lines.clear();
        text.Dispatch();
        return journal.lines;
    }

    void Type(const std::string& bytes) { text.RecordText(bytes.data(), bytes.size()); }

    TextJournal journal;
    cText text;
};

// Each key's text comes after the key's down, as the devices record them;
// a held key's repeats are all there.
TEST_F(TextTest, DeliversTextAndKeysInTheOrderTheyHappened)
{
    text.RecordKey(PELKKey::SHIFT, true);
    text.RecordKey('A', true);
    Type("A");
    // A down for a key already held is delivered again as a repeat.
    text.RecordKey('A', true);
    Type("A");
    text.RecordKey('A', false);
    text.RecordKey(PELKKey::SHIFT, false);
    Type("\xC3\xB1");
    EXPECT_EQ(Poll(), (Lines{"down 16", "down 65", "text A", "down 65", "text A", "up 65", "up 16", "text \xC3\xB1"}));
    EXPECT_EQ(Poll(), Lines{});
}

TEST_F(TextTest, ReplacesInvalidBytesAndIgnoresKeysOutsideTheTable)
{
    // The escape ends at the o, which is no hex digit, so F1 is a lone byte that starts no valid
    // character.
    Type("ni\xF1o");
    Type("");
    text.RecordText(nullptr, 3);
    text.RecordKey(-1, true);
    // Codes run from 0 to 255; -1 and 256 are the nearest outside.
    text.RecordKey(256, true);
    EXPECT_EQ(Poll(), Lines{"text ni\xEF\xBF\xBDo"});
}

// 100 euro signs are 300 bytes: two pieces of whole characters.
TEST_F(TextTest, SplitsLongTextAtCharacterBoundaries)
{
    std::string euros;
    for (int i = 0; i < 100; ++i) {
        euros += "\xE2\x82\xAC";
    }
    Type(euros);
    const Lines lines = Poll();
    ASSERT_EQ(lines.size(), 2u);
    // The prefix "text " takes 5. Of the 300 bytes the first piece holds 255, which is 85 whole
    // characters, and the second the other 45.
    EXPECT_EQ(lines[0].size(), 5 + 255u);
    EXPECT_EQ(lines[0].substr(5) + lines[1].substr(5), euros);
}

TEST_F(TextTest, RecordsNoTextWhileTextInputIsOff)
{
    EXPECT_TRUE(text.IsTextInputOn());
    text.StopTextInput();
    // Lost for good, not kept until text input starts again; keys are recorded all the while.
    Type("a");
    text.RecordKey('A', true);
    text.StartTextInput();
    Type("b");
    EXPECT_EQ(Poll(), (Lines{"down 65", "text b"}));
}

TEST_F(TextTest, ReleasesHeldKeysInCodeOrder)
{
    text.RecordKey('Z', true);
    text.RecordKey('A', true);
    text.RecordKey('B', true);
    text.RecordKey('B', false);
    text.ReleaseHeldKeys();
    // B was let go already, so only A and Z are released, 65 before 90, though Z went down first.
    EXPECT_EQ(Poll(), (Lines{"down 90", "down 65", "down 66", "up 66", "up 65", "up 90"}));
}

// Past its bounds a poll drops text, whole characters, and key downs, but
// never the release of a held key.
TEST_F(TextTest, AFloodStaysWithinItsBoundsAndReleasesEveryHeldKey)
{
    // Leaves room for one byte: the two-byte character is dropped whole, and the "y" after it
    // still fits.
    const std::string big(cText::BYTES_WAITING - 1, 'x');
    Type(big);
    Type("\xC3\xB1"); // no room for the whole of it
    Type("y");
    text.RecordKey('A', true);
    // With the down of A before it, this is one transition more than may wait, so the down of C is
    // dropped.
    for (std::size_t i = 0; i < cText::EVENTS_WAITING; ++i) {
        text.RecordKey('B', i % 2 == 0);
    }
    text.RecordKey('C', true);
    text.RecordKey('A', false);
    std::size_t bytes = 0;
    std::size_t keys = 0;
    std::string last;
    for (const std::string& line : Poll()) {
        if (line.rfind("text ", 0) == 0) {
            bytes += line.size() - 5;
            EXPECT_EQ(line.find("\xC3"), std::string::npos);
        } else {
            ++keys;
            last = line;
        }
    }
    EXPECT_EQ(bytes, cText::BYTES_WAITING);
    // The release of A is within this total, so a place was kept for it; the text takes none of
    // these places.
    EXPECT_EQ(keys, cText::EVENTS_WAITING);
    EXPECT_EQ(last, "up 65");
}

} // namespace
