#include "input/keyboard.h"

#include "support/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyEvent {
    int key;
    bool down;
};

class KeyboardTest : public testing::Test {
protected:
    KeyboardTest()
    {
        keyboard.AddReceiver(&first, "R1");
        keyboard.AddReceiver(&second, "R2");
    }

    void Record(const std::vector<KeyEvent>& events)
    {
        for (const KeyEvent& event : events) {
            if (event.down) {
                keyboard.RecordKeyDown(event.key);
            } else {
                keyboard.RecordKeyUp(event.key);
            }
        }
    }

    std::vector<std::string> journal;
    Recorder first{journal, "R1"};
    Recorder second{journal, "R2"};
    // Declared last, so it is destroyed before the receivers it was given.
    cKeyboard keyboard;
};

// count events of letters typed one after the other: A down, A up, B down...
std::vector<KeyEvent> Typed(int count)
{
    std::vector<KeyEvent> events;
    for (int i = 0; i < count; ++i) {
        // The letter moves on every second event: i 0 and 1 are A down and up, 2 is B down, 51 is
        // Z up, and 52 starts again at A.
        events.push_back({'A' + i / 2 % 26, i % 2 == 0});
    }
    return events;
}

// Delivered in the order they happened, each event to R1 and then to R2; a
// held key's repeats give one down per poll.
TEST_F(KeyboardTest, DeliversInTheOrderRecorded)
{
    // A down is merged with an earlier one in the same poll unless the key came up in between:
    // down, down, down, up gives two events, while down, up, down, up gives four.
    const struct {
        const char* what;
        std::vector<KeyEvent> recorded;
        std::vector<std::string> delivered;
    } cases[] = {
        {"nothing recorded", {}, {}},
        {"shift down, letter, shift up",
         {{16, true}, {72, true}, {16, false}, {72, false}},
         {"down 16", "down 72", "up 16", "up 72"}},
        {"letter before shift", {{65, true}, {16, true}}, {"down 65", "down 16"}},
        {"rollover",
         {{79, true}, {76, true}, {79, false}, {65, true}, {76, false}, {65, false}},
         {"down 79", "down 76", "up 79", "down 65", "up 76", "up 65"}},
        {"press and release", {{65, true}, {65, false}}, {"down 65", "up 65"}},
        {"release and press again", {{65, false}, {65, true}}, {"up 65", "down 65"}},
        {"double press", {{65, true}, {65, false}, {65, true}, {65, false}}, {"down 65", "up 65", "down 65", "up 65"}},
        {"auto-repeat", {{65, true}, {65, true}, {65, true}, {65, false}}, {"down 65", "up 65"}},
        {"repeat of a key held while another is typed",
         {{16, true}, {72, true}, {16, true}, {72, false}},
         {"down 16", "down 72", "up 72"}},
        {"ends of the table", {{255, false}, {0, true}}, {"up 255", "down 0"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        Record(c.recorded);
        keyboard.Dispatch();

        // The cases leave out the receiver's name: "down 65" stands for "R1 down 65" followed by
        // "R2 down 65".
        std::vector<std::string> expected;
        for (const std::string& event : c.delivered) {
            expected.push_back("R1 " + event);
            expected.push_back("R2 " + event);
        }
        EXPECT_EQ(journal, expected) << c.what;

        journal.clear();
        // Nothing of this case may reach the next one. Keys a case leaves held do not block later
        // downs: 65 stays down after "letter before shift" and is still delivered in "rollover".
        keyboard.Dispatch();
        EXPECT_TRUE(journal.empty()) << c.what << ": a second delivery repeats nothing";
    }
}

// A held key keeps repeating over several polls: one down in each.
TEST_F(KeyboardTest, HeldKeyGivesOneDownPerPoll)
{
    for (int poll = 0; poll < 3; ++poll) {
        journal.clear();
        // No release is ever recorded, so the merging of repeats has to start afresh with each
        // poll.
        Record({{65, true}, {65, true}});
        keyboard.Dispatch();
        EXPECT_EQ(journal, (std::vector<std::string>{"R1 down 65", "R2 down 65"})) << poll;
    }
}

// One poll delivers everything recorded since the last, in order, however
// much that is; the tables note every key. 300 transitions then Escape: the
// Escape arrives in that poll.
TEST_F(KeyboardTest, OnePollDeliversEverythingRecorded)
{
    std::vector<KeyEvent> recorded = Typed(300);
    recorded.push_back({27, true});
    recorded.push_back({201, false});
    Record(recorded);
    EXPECT_EQ(cKeyboard::keyDown[27], 1);
    EXPECT_EQ(cKeyboard::keyUp[201], 1);

    struct : iKeyboardReceiver {
        std::vector<KeyEvent>* events;
        void OnKeyDown(int key) override { events->push_back({key, true}); }
        void OnKeyUp(int key) override { events->push_back({key, false}); }
    } counting;
    std::vector<KeyEvent> delivered;
    counting.events = &delivered;
    keyboard.AddReceiver(&counting, "counting");
    keyboard.Dispatch();

    ASSERT_EQ(delivered.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(delivered[i].key, recorded[i].key) << i;
        EXPECT_EQ(delivered[i].down, recorded[i].down) << i;
    }

    delivered.clear();
    Record({{66, true}});
    keyboard.Dispatch();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].key, 66);
}

TEST_F(KeyboardTest, TablesAreSharedByEveryRegistry)
{
    keyboard.RecordKeyDown(65);
    EXPECT_EQ(cKeyboard::keyDown[65], 1);
    {
        // Making and destroying this registry clears the shared tables, and with them the press
        // that keyboard has not yet delivered.
        cKeyboard other;
    }
    EXPECT_EQ(cKeyboard::keyDown[65], 0);
    keyboard.Dispatch();
    EXPECT_TRUE(journal.empty());
}

TEST_F(KeyboardTest, IgnoresKeysOutsideTheTable)
{
    // -1 and 256 lie just outside the table on either side; its ends, 0 and 255, are delivered in
    // the ordering test.
    for (int key : {-1, 256, 1000, -100000}) {
        Record({{key, true}, {key, false}});
    }
    keyboard.Dispatch();
    EXPECT_TRUE(journal.empty());
}

TEST(KeyboardReceiverTest, DefaultKeyUpDoesNothing)
{
    // Compiles only because iKeyboardReceiver gives OnKeyUp a body; the release of 27 goes there
    // and leaves no trace in downs.
    struct DownOnly : iKeyboardReceiver {
        void OnKeyDown(int key) override { downs.push_back(key); }
        std::vector<int> downs;
    } receiver;
    cKeyboard keyboard;
    keyboard.AddReceiver(&receiver, "solo");
    keyboard.RecordKeyDown(27);
    keyboard.RecordKeyUp(27);
    keyboard.Dispatch();
    EXPECT_EQ(receiver.downs, std::vector<int>{27});
}

} // namespace
