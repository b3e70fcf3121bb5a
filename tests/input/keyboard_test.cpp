#include "input/keyboard.h"

#include "recorder.h"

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
            if (event.down)
                keyboard.RecordKeyDown(event.key);
            else
                keyboard.RecordKeyUp(event.key);
        }
    }

    std::vector<std::string> journal;
    Recorder first{journal, "R1"};
    Recorder second{journal, "R2"};
    cKeyboard keyboard;
};

// Recorded in the order they happened; delivered sorted by key, down before
// up, each event to R1 and then to R2.
TEST_F(KeyboardTest, DeliversByKeyThenDownBeforeUp)
{
    const struct {
        const char* what;
        std::vector<KeyEvent> recorded;
        std::vector<std::string> delivered;
    } cases[] = {
        {"nothing recorded", {}, {}},
        {"shift before the letter", {{65, true}, {16, true}}, {"down 16", "down 65"}},
        {"press and release", {{65, true}, {65, false}}, {"down 65", "up 65"}},
        {"release and press again", {{65, false}, {65, true}}, {"down 65", "up 65"}},
        {"auto-repeat", {{65, true}, {65, true}, {65, true}}, {"down 65"}},
        {"mixed batch",
         {{90, false}, {255, false}, {65, true}, {16, true}, {0, true}, {65, false}, {48, true}},
         {"down 0", "down 16", "down 48", "down 65", "up 65", "up 90", "up 255"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        Record(c.recorded);
        keyboard.Dispatch();

        std::vector<std::string> expected;
        for (const std::string& event : c.delivered) {
            expected.push_back("R1 " + event);
            expected.push_back("R2 " + event);
        }
        EXPECT_EQ(journal, expected) << c.what;

        journal.clear();
        keyboard.Dispatch();
        EXPECT_TRUE(journal.empty()) << c.what << ": a second delivery repeats nothing";
    }
}

TEST_F(KeyboardTest, TablesAreSharedByEveryRegistry)
{
    keyboard.RecordKeyDown(65);
    EXPECT_EQ(cKeyboard::keyDown[65], 1);
    { cKeyboard other; }
    EXPECT_EQ(cKeyboard::keyDown[65], 0);
    keyboard.Dispatch();
    EXPECT_TRUE(journal.empty());
}

TEST_F(KeyboardTest, IgnoresKeysOutsideTheTable)
{
    for (int key : {-1, 256, 1000, -100000})
        Record({{key, true}, {key, false}});
    keyboard.Dispatch();
    EXPECT_TRUE(journal.empty());
}

TEST(KeyboardReceiverTest, DefaultKeyUpDoesNothing)
{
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
