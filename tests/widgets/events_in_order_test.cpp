// Fast typing and clicking on the in-memory device: every event posted during
// one frame is delivered by that frame's poll, in the order it happened, to
// a focused text box, an option menu and a recording receiver at once.
#include "input/input_layer.h"
#include "input/virtual_keys.h"
#include "platform/memory/display_memory.h"
#include "port/port.h"
#include "support/recorder.h"
#include "support/scratch_dir.h"
#include "support/test_font.h"
#include "widgets/option_menu.h"
#include "widgets/text_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace memory = pelk::memory_display;

// Short names for the tables below.
constexpr int SHIFT = PELKKey::SHIFT;
constexpr int ALT = PELKKey::ALT;
constexpr int SPACE = PELKKey::SPACE;
constexpr int UP = PELKKey::UP;
constexpr int DOWN = PELKKey::DOWN;
constexpr int N_TILDE = PELKKey::OEM_3; // ñ, Ñ with Shift
constexpr int ESCAPE = PELKKey::ESCAPE;

struct Key {
    int key;
    bool down;
};
using Frame = std::vector<Key>;

// A key pressed and released.
Frame Tap(int key)
{
    return {{key, true}, {key, false}};
}

Frame operator+(Frame a, const Frame& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// count letters typed one after the other, a to z and round again.
Frame Letters(int count)
{
    Frame frame;
    for (int i = 0; i < count; ++i) {
        frame = frame + Tap('A' + i % 26);
    }
    return frame;
}

// count taps of one key.
Frame Taps(int key, int count)
{
    Frame frame;
    for (int i = 0; i < count; ++i) {
        frame = frame + Tap(key);
    }
    return frame;
}

std::string Lower(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

// What the recorder writes for these keys, in order.
std::vector<std::string> Journal(const std::vector<Frame>& frames)
{
    std::vector<std::string> journal;
    for (const Frame& frame : frames) {
        for (const Key& key : frame) {
            journal.push_back(std::string("R ") + (key.down ? "down " : "up ") + std::to_string(key.key));
        }
    }
    return journal;
}

class EventsInOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        memory::Reset();
        ASSERT_EQ(OpenDisplay("events", 64, 32), 1);
        ASSERT_TRUE(test_font::Write("font.tga"));
        writer.LoadFont("font.tga");
        box.SetWriter(&writer);
        box.Init(0, 0, 600);
        menu.SetCursorCount(3);
        menu.Register("menu");
        input.keyboard->AddReceiver(&recorder, "R");
        input.mouse->AddReceiver(&recorder, "R");
    }

    void TearDown() override
    {
        input.keyboard->RemoveReceiver("R");
        input.mouse->RemoveReceiver("R");
        menu.Unregister("menu");
        CloseDisplay();
        memory::Reset();
    }

    // Posts each frame's keys, shows the frame and polls, as a frame loop does.
    void Run(const std::vector<Frame>& frames)
    {
        for (const Frame& frame : frames) {
            for (const Key& key : frame) {
                memory::PostKey(key.key, key.down);
            }
            ShowFrame(pixels.data());
            input.Poll();
        }
    }

    // A fresh start for each case: the box focused, empty and without
    // modifiers, the menu at its first position and not chosen.
    void Restart()
    {
        PELKTextBox::focusedId = box.id;
        box.SetText("");
        box.shiftDown = 0;
        box.altDown = 0;
        menu.Unregister("menu");
        menu.Register("menu");
        menu.chosen = 0;
        journal.clear();
    }

    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(64 * 32);
    ScratchDir dir{"events-in-order"};
    PELKWriter writer;
    PELKInput input;
    PELKTextBox box;
    PELKOptionMenu menu;
    std::vector<std::string> journal;
    Recorder recorder{journal, "R"};
};

TEST_F(EventsInOrderTest, KeysOfOneFrameArriveAsTyped)
{
    // clang-format off
    const struct {
        const char* what;
        std::vector<Frame> frames;
        std::string text;
        int selection;
        int chosen;
        std::vector<Frame> delivered; // when not every key posted
    } cases[] = {
        {"rollover", {{{'O', true}, {'L', true}, {'O', false}, {'A', true}, {'L', false}, {'A', false}}}, "ola", 1, 0,
         {}},
        {"Shift down, letter, Shift up, letter",
         {Frame{{SHIFT, true}, {'H', true}, {SHIFT, false}, {'H', false}} + Tap('O')}, "Ho", 1, 0, {}},
        {"Shift up before the letter is down", {Tap(SHIFT) + Tap('H')}, "h", 1, 0, {}},
        {"AltGr around one key only", {Tap('2') + Frame{{ALT, true}} + Tap('2') + Frame{{ALT, false}} + Tap('2')},
         "2@2", 1, 0, {}},
        {"key 192 plain, then with Shift", {Tap(N_TILDE) + Frame{{SHIFT, true}} + Tap(N_TILDE) + Frame{{SHIFT, false}}},
         "\xF1\xD1", 1, 0, {}},
        {"double press", {Tap('A') + Tap('A')}, "aa", 1, 0, {}},
        {"held key repeats", {{{'A', true}, {'A', true}, {'A', true}}, {{'A', true}, {'A', true}}, {{'A', false}}},
         "aa", 1, 0, {{{'A', true}}, {{'A', true}}, {{'A', false}}}},
        {"Down then Up", {Tap(DOWN) + Tap(UP)}, "", 1, 0, {}},
        {"Down, Space, Down", {Tap(DOWN) + Tap(SPACE) + Tap(DOWN)}, " ", 3, 1, {}},
        {"more than 256 transitions in one frame", {Letters(133), Tap('Z')}, Lower(133) + "z", 1, 0, {}},
        {"Escape after 300 transitions, in the same frame", {Letters(150) + Tap(ESCAPE)}, Lower(150), 1, 0, {}},
        {"Shift held over 130 taps", {Frame{{SHIFT, true}} + Taps('A', 130) + Frame{{SHIFT, false}}, Tap('B')},
         std::string(130, 'A') + "b", 1, 0, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        Restart();
        Run(c.frames);
        EXPECT_EQ(std::string(box.text), c.text) << c.what;
        EXPECT_EQ(menu.selection, c.selection) << c.what;
        EXPECT_EQ(menu.chosen, c.chosen) << c.what;
        const std::vector<Frame>& delivered = c.delivered.empty() ? c.frames : c.delivered;
        std::vector<std::string> expected = Journal(delivered);
        std::vector<std::string> keys;
        for (const std::string& line : journal) {
            if (line.rfind("R move", 0) != 0) {
                keys.push_back(line);
            }
        }
        EXPECT_EQ(keys, expected) << c.what;
    }
}

// A double click inside one frame gives two clicks, then the position; the
// box hit-tests them against the position of the frame before.
TEST_F(EventsInOrderTest, ADoubleClickInOneFrameGivesTwoClicks)
{
    PELKTextBox::focusedId = 0;
    memory::PostMouseMove(10, 2);
    ShowFrame(pixels.data());
    input.Poll();
    journal.clear();

    for (bool down : {true, false, true, false}) {
        memory::PostButton(0, down, 12, 3);
    }
    memory::PostButton(2, true, 13, 1); // the middle button only moves the pointer
    ShowFrame(pixels.data());
    input.Poll();
    EXPECT_EQ(journal, (std::vector<std::string>{"R button down 0", "R button up 0", "R button down 0", "R button up 0",
                                                 "R move 13 1"}));
    EXPECT_EQ(PELKTextBox::focusedId, box.id);
}

// A release after 300 transitions arrives at the same poll: the button ends up.
TEST_F(EventsInOrderTest, AButtonReleasedAfter300TransitionsArrivesAtOnce)
{
    for (int i = 0; i < 300; ++i) {
        memory::PostButton(0, i % 2 == 0, 1, 1);
    }
    ShowFrame(pixels.data());
    input.Poll();
    EXPECT_FALSE(input.mouse->IsDown(0));
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "R button up 0");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R button up 0"), 150);
}

// A window that loses the focus sees no more releases: the device lets go
// of what is held, and a Shift held then types no capital afterwards.
TEST_F(EventsInOrderTest, LosingTheFocusReleasesWhatIsHeld)
{
    Restart();
    Run({{{SHIFT, true}, {'A', true}}});
    memory::PostButton(1, true, 3, 4);
    memory::PostActivation(false);
    memory::PostActivation(true);
    Run({{}, Tap('B')});
    EXPECT_EQ(std::string(box.text), "Ab");
    EXPECT_EQ(box.shiftDown, 0);
    EXPECT_FALSE(input.keyboard->IsDown(SHIFT));
    EXPECT_FALSE(input.keyboard->IsDown('A'));
    EXPECT_FALSE(input.mouse->IsDown(1));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"R down 16", "R down 65", "R move 0 0", "R up 16", "R up 65", "R button down 1",
                                        "R button up 1", "R move 3 4", "R down 66", "R up 66", "R move 3 4"}));
}

} // namespace
