// The gamepad registry fed by the in-memory device, as a program's frames
// see it.
#include "input/input_layer.h"
#include "platform/memory/display_memory.h"
#include "port/port.h"

#include "gamepad_journal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

namespace memory = pelk::memory_display;
using Lines = std::vector<std::string>;
using Button = PELKGamepadButton;
using Axis = PELKGamepadAxis;

// Sets up a display, an input layer and a journal that receives the registry's calls. Tests post
// to the memory device, run Frame and compare the lines it returns.
class GamepadDeviceTest : public testing::Test {
protected:
    GamepadDeviceTest()
    {
        // The memory display is reached through free functions and outlives a single fixture, so
        // it is reset here before the display opens and again in the destructor.
        memory::Reset();
        OpenDisplay("pads", 320, 200);
        input.gamepad->AddReceiver(&journal, "pads");
    }
    ~GamepadDeviceTest() override { memory::Reset(); }

    // Runs one frame, ShowFrame first and then the poll, and returns a copy of what the journal
    // received in it. Clearing first keeps the lines of earlier frames out, so a test can compare
    // the whole list.
    Lines Frame()
    {
        journal.lines.clear();
        ShowFrame(nullptr);
        input.Poll();
        return journal.lines;
    }

    PELKInput input;
    GamepadJournal journal;
};

TEST_F(GamepadDeviceTest, PostedPadsArriveAtTheFrameThatProcessesThem)
{
    // 8 is the device's number. The registry gives out its own, so the first pad to connect is pad
    // 0 in the journal.
    memory::PostGamepadConnection(8, true);
    memory::PostGamepadButton(8, Button::B, true);
    memory::PostGamepadAxis(8, Axis::LEFT_TRIGGER, 32767);
    memory::PostGamepadAxis(8, Axis::RIGHT_Y, -32768);
    // The axes come after the button and in order of their number, although the trigger was posted
    // first. -32768 arrives as -32767, which makes the stick's range symmetric.
    EXPECT_EQ(Frame(), (Lines{"connected 0", "pad 0 down 1", "pad 0 axis 3 -32767", "pad 0 axis 4 32767"}));
    memory::PostGamepadButton(8, Button::B, false);
    memory::PostGamepadButton(8, Button::DPAD_UP, true);
    // The pad goes while DPAD_UP is down, so a release that nobody posted comes before the
    // disconnection.
    memory::PostGamepadConnection(8, false);
    EXPECT_EQ(Frame(), (Lines{"pad 0 up 1", "pad 0 down 11", "pad 0 up 11", "disconnected 0"}));
    EXPECT_FALSE(input.gamepad->IsConnected(0));
}

TEST_F(GamepadDeviceTest, LosingTheFocusReleasesThePadsButtons)
{
    memory::PostGamepadConnection(0, true);
    memory::PostGamepadButton(0, Button::LEFT_STICK, true);
    // Delivers the press, so that the button is held when the focus goes; the lines themselves
    // don't matter here.
    Frame();
    memory::PostActivation(false);
    EXPECT_EQ(Frame(), (Lines{"pad 0 up 6"}));
    EXPECT_TRUE(input.gamepad->IsConnected(0));
}

// One post to the device: a pad's button, or with CONNECTION its connection,
// goes down (connects) or up.
constexpr int CONNECTION = -1;
// For a button, down is a press; for CONNECTION it is a connection. CONNECTION is -1, outside the
// button numbers, so the two can't be confused.
struct PadPost {
    int device;
    int button;
    bool down;
};

void Post(const std::vector<PadPost>& posts)
{
    for (const PadPost& post : posts) {
        if (post.button == CONNECTION) {
            memory::PostGamepadConnection(post.device, post.down);
        } else {
            memory::PostGamepadButton(post.device, post.button, post.down);
        }
    }
}

// One row of the flood test: what is held beforehand, how many transitions fill the queue, what is
// posted behind them and which lines must still come out.
struct FloodCase {
    const char* name;
    // Posted in the frame before the flood, with devices 5 (pad 0) and 9
    // (pad 1) connected.
    std::vector<PadPost> before;
    // How many presses and releases of pad 1's A come first in the flood's
    // frame, and what follows them there.
    int flood;
    std::vector<PadPost> during;
    // What the flood's frame delivers after pad 1's presses and releases.
    Lines delivered;
};

// The parameter comes in through WithParamInterface because TestWithParam would bring a second
// testing::Test base beside the fixture's.
class GamepadFloodTest : public GamepadDeviceTest, public testing::WithParamInterface<FloodCase> {};

// Fills the queue with one pad's transitions, then posts more in the same frame. Later posts may
// be merged, but a receiver must still see connections, presses and releases in an order that
// makes sense.
TEST_P(GamepadFloodTest, KeepsWhatAPadsConnectionMeans)
{
    const FloodCase& test = GetParam();
    // The order matters: device 5 becomes pad 0 and device 9 pad 1, the numbers the expected lines
    // use.
    Post({{5, CONNECTION, true}, {9, CONNECTION, true}});
    Post(test.before);
    // Delivers the connections and the held buttons, so the flood's lines are the first of the
    // next frame.
    Frame();
    for (int toggle = 0; toggle < test.flood; ++toggle) {
        // Even toggles press and odd ones release, so each is a real change with a line of its
        // own. An odd flood leaves A down, which adds no line later.
        memory::PostGamepadButton(9, Button::A, toggle % 2 == 0);
    }
    Post(test.during);
    const Lines lines = Frame();
    const auto flood = static_cast<std::size_t>(test.flood);
    // Needed before the loop and the iterator arithmetic below, which would run past the end of a
    // shorter list.
    ASSERT_GE(lines.size(), flood);
    for (std::size_t line = 0; line < flood; ++line) {
        ASSERT_EQ(lines[line], line % 2 == 0 ? "pad 1 down 0" : "pad 1 up 0") << line;
    }
    EXPECT_EQ(Lines(lines.begin() + static_cast<std::ptrdiff_t>(flood), lines.end()), test.delivered);
}

constexpr int WAITING = cGamepad::EVENTS_WAITING;

// With WAITING - 1, one place is left in the queue, so the releases straddle its end and must
// still come out the same. Where a pad goes after down, up, down on A, the last press is left out:
// down, up, disconnected. In the merged visits, the second disconnection and reconnection
// disappear, but A is released before X goes down. Device 7 becomes pad 0 once device 5 has gone,
// and pad 2 when both other pads stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamepadFloodTest,
    testing::Values(
        FloodCase{"HeldButtonsReleasedBeforeTheDisconnection",
                  {{5, Button::B, true}, {5, Button::START, true}},
                  WAITING,
                  {{5, CONNECTION, false}},
                  {"pad 0 up 1", "pad 0 up 9", "disconnected 0"}},
        FloodCase{"QueueFullInTheMiddleOfTheReleases",
                  {{5, Button::B, true}, {5, Button::START, true}},
                  WAITING - 1,
                  {{5, CONNECTION, false}},
                  {"pad 0 up 1", "pad 0 up 9", "disconnected 0"}},
        FloodCase{"PressesOfAPadThatGoesEndReleasedBeforeIt",
                  {},
                  WAITING,
                  {{5, Button::A, true}, {5, Button::A, false}, {5, Button::A, true}, {5, CONNECTION, false}},
                  {"pad 0 down 0", "pad 0 up 0", "disconnected 0"}},
        FloodCase{"AReconnectionComesAfterTheDisconnectionThenItsPresses",
                  {{5, Button::B, true}},
                  WAITING,
                  {{5, CONNECTION, false}, {5, CONNECTION, true}, {5, Button::A, true}},
                  {"pad 0 up 1", "disconnected 0", "connected 0", "pad 0 down 0"}},
        FloodCase{"AnotherDeviceTakingTheNumberComesAfterTheDisconnection",
                  {{5, Button::B, true}},
                  WAITING,
                  {{5, CONNECTION, false}, {7, CONNECTION, true}, {7, Button::Y, true}},
                  {"pad 0 up 1", "disconnected 0", "connected 0", "pad 0 down 3"}},
        FloodCase{"LaterVisitsMergeIntoTheFirstReturn",
                  {{5, Button::B, true}},
                  WAITING,
                  {{5, CONNECTION, false},
                   {5, CONNECTION, true},
                   {5, Button::A, true},
                   {5, CONNECTION, false},
                   {5, CONNECTION, true},
                   {5, Button::X, true}},
                  {"pad 0 up 1", "disconnected 0", "connected 0", "pad 0 down 0", "pad 0 up 0", "pad 0 down 2"}},
        FloodCase{"APadThatEndsGoneReleasesWhatItPressedOnItsReturn",
                  {{5, Button::B, true}},
                  WAITING,
                  {{5, CONNECTION, false}, {5, CONNECTION, true}, {5, Button::A, true}, {5, CONNECTION, false}},
                  {"pad 0 up 1", "disconnected 0", "connected 0", "pad 0 down 0", "pad 0 up 0", "disconnected 0"}},
        FloodCase{"APadArrivingInTheFloodConnectsBeforeItsPresses",
                  {},
                  WAITING,
                  {{7, CONNECTION, true},
                   {7, Button::X, true},
                   {7, CONNECTION, false},
                   {7, CONNECTION, true},
                   {7, Button::Y, true},
                   {7, CONNECTION, false}},
                  {"connected 2", "pad 2 down 2", "pad 2 up 2", "pad 2 down 3", "pad 2 up 3", "disconnected 2"}}),
    [](const testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });

} // namespace
