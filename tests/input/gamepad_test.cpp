// The gamepad registry: pads numbered as they connect, their transitions
// in order at the poll, axes held in range with their dead zone, and what a
// pad held released when it goes.
#include "input/gamepad.h"
#include "input/gamepad_snapshot.h"

#include "gamepad_journal.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Button = PELKGamepadButton;
using Axis = PELKGamepadAxis;

// A registry with a journal as its receiver. The Record calls play the device's part, and Poll
// shows what one dispatch delivers.
class GamepadTest : public testing::Test {
protected:
    GamepadTest() { gamepad.AddReceiver(&journal, "pads"); }

    // Returns only the lines of this dispatch, since the journal is cleared first.
    Lines Poll()
    {
        journal.lines.clear();
        gamepad.Dispatch();
        return journal.lines;
    }

    cGamepad gamepad;
    GamepadJournal journal;
};

// Devices 70 and -3 become pads 0 and 1 by order of connection; the device's own number can be
// anything, even negative.
TEST_F(GamepadTest, DeliversConnectionsAndButtonsInOrderThenTheAxesThatChanged)
{
    gamepad.RecordConnected(70);
    gamepad.RecordButton(70, Button::A, true);
    gamepad.RecordAxis(70, Axis::LEFT_X, 32767);
    gamepad.RecordConnected(-3);
    gamepad.RecordButton(-3, Button::DPAD_RIGHT, true);
    gamepad.RecordButton(70, Button::A, false);
    gamepad.RecordAxis(-3, Axis::RIGHT_TRIGGER, 17883);
    // Recording alone calls no receiver; the lines wait for the dispatch.
    EXPECT_TRUE(journal.lines.empty());
    // Buttons keep the order of recording across pads, so pad 0's release comes after pad 1's
    // press. The axes follow, with 17883 rescaled to 16382 by the trigger's dead zone.
    EXPECT_EQ(Poll(), (Lines{"connected 0", "pad 0 down 0", "connected 1", "pad 1 down 14", "pad 0 up 0",
                             "pad 0 axis 0 32767", "pad 1 axis 5 16382"}));
    EXPECT_TRUE(gamepad.IsConnected(0) && gamepad.IsConnected(1) && !gamepad.IsConnected(2));
    EXPECT_TRUE(gamepad.IsDown(1, Button::DPAD_RIGHT));
    EXPECT_FALSE(gamepad.IsDown(0, Button::A));
    EXPECT_EQ(gamepad.Axis(0, Axis::LEFT_X), 32767);

    // An axis that reads what was delivered gives nothing; one back at rest gives its 0.
    gamepad.RecordAxis(70, Axis::LEFT_X, 32767);
    gamepad.RecordAxis(-3, Axis::RIGHT_TRIGGER, 0);
    EXPECT_EQ(Poll(), (Lines{"pad 1 axis 5 0"}));
    // Nothing was recorded since the last poll, so nothing is repeated.
    EXPECT_EQ(Poll(), Lines{});
}

TEST_F(GamepadTest, DisconnectionReleasesWhatThePadHeldAndFreesItsNumber)
{
    gamepad.RecordConnected(1);
    gamepad.RecordConnected(2);
    gamepad.RecordButton(1, Button::START, true);
    gamepad.RecordButton(1, Button::B, true);
    gamepad.RecordButton(2, Button::Y, true);
    gamepad.RecordAxis(1, Axis::LEFT_Y, -32768);
    // Delivers the presses first, so that the disconnection finds buttons held.
    Poll();
    gamepad.RecordDisconnected(1);
    // The releases come by button number, 1 before 9, although START was pressed first. The axis
    // that was held gets no line.
    EXPECT_EQ(Poll(), (Lines{"pad 0 up 1", "pad 0 up 9", "disconnected 0"}));
    EXPECT_FALSE(gamepad.IsConnected(0));
    EXPECT_FALSE(gamepad.IsDown(0, Button::B));
    // The axis is back at rest all the same, so a receiver has to take the disconnection itself as
    // the end of the pad's axes.
    EXPECT_EQ(gamepad.Axis(0, Axis::LEFT_Y), 0);
    EXPECT_TRUE(gamepad.IsDown(1, Button::Y));

    // What the gone pad does is ignored; the next pad takes its number, from rest.
    gamepad.RecordButton(1, Button::A, true);
    gamepad.RecordConnected(3);
    gamepad.RecordAxis(3, Axis::LEFT_Y, -32768);
    // The old pad had already delivered -32767 on this axis. The new pad delivers it again, so the
    // last delivered value went with the old pad.
    EXPECT_EQ(Poll(), (Lines{"connected 0", "pad 0 axis 1 -32767"}));
}

TEST_F(GamepadTest, AFifthPadIsIgnoredAndTheOthersKeepWorking)
{
    // Devices 10 to 13 take pads 0 to 3. Device 14 finds no number free, so its button, axis and
    // disconnection leave no lines.
    for (int device = 10; device < 15; ++device) {
        gamepad.RecordConnected(device);
        gamepad.RecordButton(device, Button::X, true);
    }
    gamepad.RecordAxis(14, Axis::RIGHT_X, 30000);
    gamepad.RecordDisconnected(14);
    EXPECT_EQ(Poll(), (Lines{"connected 0", "pad 0 down 2", "connected 1", "pad 1 down 2", "connected 2",
                             "pad 2 down 2", "connected 3", "pad 3 down 2"}));

    // Once a number is free the ignored pad has to connect again to get it.
    gamepad.RecordDisconnected(11);
    // Device 14 has no number yet, so this release is ignored; the connection after it takes
    // number 1, which device 11 has just freed.
    gamepad.RecordButton(14, Button::X, false);
    gamepad.RecordConnected(14);
    gamepad.RecordButton(13, Button::X, false);
    EXPECT_EQ(Poll(), (Lines{"pad 1 up 2", "disconnected 1", "connected 1", "pad 3 up 2"}));
}

TEST_F(GamepadTest, IgnoresButtonsAndAxesOutsideTheLayoutAndRepeatedConnections)
{
    gamepad.RecordConnected(5);
    gamepad.RecordConnected(5);
    gamepad.RecordButton(5, -1, true);
    // COUNT is the first number past the layout, so it tests the upper edge as -1 tests the lower.
    gamepad.RecordButton(5, Button::COUNT, true);
    gamepad.RecordAxis(5, -1, 20000);
    gamepad.RecordAxis(5, Axis::COUNT, 20000);
    gamepad.RecordDisconnected(6);
    EXPECT_EQ(Poll(), (Lines{"connected 0"}));
    // Queries outside the layout or the pads answer as if at rest, false or 0.
    EXPECT_FALSE(gamepad.IsDown(0, Button::COUNT));
    EXPECT_FALSE(gamepad.IsDown(cGamepad::PAD_COUNT, Button::A));
    EXPECT_EQ(gamepad.Axis(0, Axis::COUNT), 0);
    EXPECT_EQ(gamepad.Axis(-1, Axis::LEFT_X), 0);
}

// Here device is the raw value the device reports, not a device number, and read is what Axis must
// answer for it.
struct AxisCase {
    int axis;
    int device;
    int read;
};

class AxisRangeTest : public testing::TestWithParam<AxisCase> {};

// There is no dispatch here: Axis answers from the recorded state at once, while receivers wait
// for the poll.
TEST_P(AxisRangeTest, ReadsInRangeWithTheDeadZone)
{
    cGamepad gamepad;
    gamepad.RecordConnected(0);
    gamepad.RecordAxis(0, GetParam().axis, GetParam().device);
    EXPECT_EQ(gamepad.Axis(0, GetParam().axis), GetParam().read);
}

// Values beyond the range are held at its ends, INT_MIN included, which could not be negated as an
// int. The dead zone's edge still reads 0 and the next value reads 1, so the reading starts from
// nothing instead of jumping. The rest is stretched to reach the full maximum: 20383 on a stick
// reads 16382, about half. Triggers have no negative side, so -1 reads 0.
INSTANTIATE_TEST_SUITE_P(
    Values, AxisRangeTest,
    testing::Values(AxisCase{Axis::LEFT_X, INT_MIN, -Axis::STICK_MAX}, AxisCase{Axis::LEFT_X, -32768, -Axis::STICK_MAX},
                    AxisCase{Axis::LEFT_Y, 32767, Axis::STICK_MAX}, AxisCase{Axis::RIGHT_X, INT_MAX, Axis::STICK_MAX},
                    AxisCase{Axis::RIGHT_Y, Axis::STICK_DEAD_ZONE, 0},
                    AxisCase{Axis::RIGHT_Y, -Axis::STICK_DEAD_ZONE, 0},
                    AxisCase{Axis::LEFT_X, Axis::STICK_DEAD_ZONE + 1, 1},
                    AxisCase{Axis::LEFT_X, -Axis::STICK_DEAD_ZONE - 1, -1}, AxisCase{Axis::LEFT_Y, 20383, 16382},
                    AxisCase{Axis::LEFT_TRIGGER, INT_MIN, 0}, AxisCase{Axis::LEFT_TRIGGER, -1, 0},
                    AxisCase{Axis::LEFT_TRIGGER, Axis::TRIGGER_DEAD_ZONE, 0},
                    AxisCase{Axis::RIGHT_TRIGGER, Axis::TRIGGER_DEAD_ZONE + 1, 1},
                    AxisCase{Axis::RIGHT_TRIGGER, 32767, Axis::TRIGGER_MAX},
                    AxisCase{Axis::RIGHT_TRIGGER, INT_MAX, Axis::TRIGGER_MAX}));

TEST_F(GamepadTest, AFloodLosesNoPressAndEndsInTheTrueState)
{
    gamepad.RecordConnected(0);
    // Rounds that press and release every button, past what waits in order,
    // ending with all pressed but the guide button.
    const int rounds = 2 * cGamepad::EVENTS_WAITING / Button::COUNT + 1;
    // The division rounds down and the 1 added makes up for it, so the rounds record more than
    // twice EVENTS_WAITING transitions. Even rounds press and odd ones release.
    for (int round = 0; round < rounds; ++round) {
        for (int button = 0; button < Button::COUNT; ++button) {
            gamepad.RecordButton(0, button, round % 2 == 0);
        }
    }
    gamepad.RecordButton(0, Button::GUIDE, false);
    const Lines lines = Poll();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "connected 0");
    // The number of lines is left open, since a flood may be merged. What must hold is that the
    // last line for each button agrees with IsDown.
    for (int button = 0; button < Button::COUNT; ++button) {
        const std::string down = "pad 0 down " + std::to_string(button);
        const std::string up = "pad 0 up " + std::to_string(button);
        const bool held = button != Button::GUIDE;
        EXPECT_EQ(gamepad.IsDown(0, button), held) << button;
        std::string last;
        for (const std::string& line : lines) {
            // Whole lines are compared, so button 1 does not match the lines of button 10.
            last = line == down || line == up ? line : last;
        }
        EXPECT_EQ(last, held ? down : up);
    }
}

TEST_F(GamepadTest, ReleasingHeldButtonsKeepsThePadsConnected)
{
    gamepad.RecordConnected(0);
    gamepad.RecordConnected(1);
    gamepad.RecordButton(1, Button::LEFT_SHOULDER, true);
    gamepad.RecordButton(0, Button::RIGHT_STICK, true);
    Poll();
    gamepad.ReleaseHeldButtons();
    // The releases come by pad and not in the order of the presses, and they wait for the poll
    // like any other transition.
    EXPECT_EQ(Poll(), (Lines{"pad 0 up 7", "pad 1 up 4"}));
    EXPECT_TRUE(gamepad.IsConnected(0) && gamepad.IsConnected(1));
}

TEST_F(GamepadTest, SnapshotsOfAPolledPadGiveWhatChangedBetweenThem)
{
    // Left as constructed, this snapshot stands for a pad that is not there.
    pelk::detail::GamepadSnapshot gone;
    pelk::detail::GamepadSnapshot held;
    held.connected = true;
    held.buttons[Button::START] = true;
    held.buttons[Button::A] = true;
    held.axes[Axis::RIGHT_X] = -32768;
    pelk::detail::GamepadSnapshot moved = held;
    moved.buttons[Button::A] = false;
    moved.axes[Axis::LEFT_TRIGGER] = 32767;

    // Device 3 goes from absent to held, which gives the connection, each button down by number,
    // and then the axis.
    pelk::detail::RecordGamepadChanges(gamepad, 3, gone, held);
    EXPECT_EQ(Poll(), (Lines{"connected 0", "pad 0 down 0", "pad 0 down 9", "pad 0 axis 2 -32767"}));
    pelk::detail::RecordGamepadChanges(gamepad, 3, held, moved);
    // START and RIGHT_X are the same in both snapshots, so only the release of A and the trigger
    // give lines.
    EXPECT_EQ(Poll(), (Lines{"pad 0 up 0", "pad 0 axis 4 32767"}));
    pelk::detail::RecordGamepadChanges(gamepad, 3, moved, gone);
    EXPECT_EQ(Poll(), (Lines{"pad 0 up 9", "disconnected 0"}));

    // A registry that missed the connection learns of the pad from the next snapshot.
    cGamepad later;
    // The two snapshots are equal, so a comparison alone would record nothing; the pad's being
    // connected has to be enough.
    pelk::detail::RecordGamepadChanges(later, 3, moved, moved);
    EXPECT_TRUE(later.IsConnected(0));
}

} // namespace
