#include "input/mouse.h"

#include "support/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ButtonEvent {
    int button;
    bool down;
};

class MouseTest : public testing::Test {
protected:
    MouseTest()
    {
        mouse.AddReceiver(&first, "R1");
        mouse.AddReceiver(&second, "R2");
    }

    // The recorders keep a reference to the journal, so it is declared before them. The registry
    // comes last and is destroyed first, while the receivers it was given still exist.
    std::vector<std::string> journal;
    Recorder first{journal, "R1"};
    Recorder second{journal, "R2"};
    cMouse mouse;
};

std::vector<ButtonEvent> Clicks(int count)
{
    std::vector<ButtonEvent> events;
    for (int i = 0; i < count; ++i) {
        // Pairs of press and release alternate between the two buttons: i = 0 to 3 gives down 0,
        // up 0, down 1, up 1. No event repeats its button's last state, so none is folded away.
        events.push_back({i / 2 % 2, i % 2 == 0});
    }
    return events;
}

std::vector<std::string> Delivered(const std::vector<ButtonEvent>& events)
{
    std::vector<std::string> delivered;
    for (const ButtonEvent& event : events) {
        delivered.push_back(std::string(event.down ? "button down " : "button up ") + std::to_string(event.button));
    }
    return delivered;
}

// The button events in the order they happened, then the position, each
// event to R1 and then to R2. One poll delivers every button event recorded
// since the last.
TEST_F(MouseTest, DeliversButtonsInOrderThenThePosition)
{
    std::vector<std::string> manyClicks = Delivered(Clicks(300));
    manyClicks.push_back("move 7 9");
    const struct {
        const char* what;
        std::vector<ButtonEvent> recorded;
        std::vector<std::string> delivered;
    } cases[] = {
        {"no message", {}, {"move 7 9"}},
        {"left click", {{0, true}, {0, false}}, {"button down 0", "button up 0", "move 7 9"}},
        {"right down and left up", {{1, true}, {0, false}}, {"button down 1", "button up 0", "move 7 9"}},
        {"both clicks, right first",
         {{1, false}, {1, true}, {0, false}, {0, true}},
         {"button up 1", "button down 1", "button up 0", "button down 0", "move 7 9"}},
        {"double click",
         {{0, true}, {0, false}, {0, true}, {0, false}},
         {"button down 0", "button up 0", "button down 0", "button up 0", "move 7 9"}},
        {"a down again without an up",
         {{0, true}, {0, true}, {0, false}},
         {"button down 0", "button up 0", "move 7 9"}},
        {"300 transitions", Clicks(300), manyClicks},
    };
    mouse.SetPosition(7, 9);
    for (const auto& c : cases) {
        journal.clear();
        for (const ButtonEvent& event : c.recorded) {
            if (event.down) {
                mouse.RecordButtonDown(event.button);
            } else {
                mouse.RecordButtonUp(event.button);
            }
        }
        mouse.Dispatch();

        std::vector<std::string> expected;
        for (const std::string& event : c.delivered) {
            expected.push_back("R1 " + event);
            expected.push_back("R2 " + event);
        }
        EXPECT_EQ(journal, expected) << c.what;
    }
}

TEST_F(MouseTest, PositionStartsAtOriginAndPersists)
{
    mouse.Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"R1 move 0 0", "R2 move 0 0"}));

    mouse.SetPosition(-3, 480);
    mouse.Dispatch();
    journal.clear();
    mouse.Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"R1 move -3 480", "R2 move -3 480"}));
}

TEST(MouseRegistryTest, EmptyRegistryClearsButtonsAndKeepsPosition)
{
    cMouse mouse;
    mouse.SetPosition(5, 6);
    mouse.RecordButtonDown(0);
    mouse.RecordButtonUp(1);
    mouse.Dispatch();
    EXPECT_EQ(cMouse::buttonDown[0], 0);
    EXPECT_EQ(cMouse::buttonUp[1], 0);
    EXPECT_EQ(mouse.x, 5);
    EXPECT_EQ(mouse.y, 6);
}

TEST_F(MouseTest, TablesAreSharedByEveryRegistry)
{
    mouse.RecordButtonDown(1);
    {
        // The lifetime of a second registry is enough to drop the press recorded through the
        // first; the receivers stay registered and still get the move.
        cMouse other;
    }
    mouse.Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"R1 move 0 0", "R2 move 0 0"}));
}

TEST_F(MouseTest, IgnoresButtonsOutsideTheTable)
{
    for (int button : {-1, 2, 3, 1000}) {
        mouse.RecordButtonDown(button);
        mouse.RecordButtonUp(button);
    }
    mouse.Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"R1 move 0 0", "R2 move 0 0"}));
}

} // namespace
