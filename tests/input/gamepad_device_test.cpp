// The gamepad registry fed by the in-memory device, as a program's frames
// see it.
#include "input/input_layer.h"
#include "platform/memory/display_memory.h"
#include "port/port.h"

#include "gamepad_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace memory = pelk::memory_display;
using Lines = std::vector<std::string>;
using Button = PELKGamepadButton;
using Axis = PELKGamepadAxis;

class GamepadDeviceTest : public testing::Test {
protected:
    GamepadDeviceTest()
    {
        memory::Reset();
        OpenDisplay("pads", 320, 200);
        input.gamepad->AddReceiver(&journal, "pads");
    }
    ~GamepadDeviceTest() override { memory::Reset(); }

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
    memory::PostGamepadConnection(8, true);
    memory::PostGamepadButton(8, Button::B, true);
    memory::PostGamepadAxis(8, Axis::LEFT_TRIGGER, 32767);
    memory::PostGamepadAxis(8, Axis::RIGHT_Y, -32768);
    EXPECT_EQ(Frame(), (Lines{"connected 0", "pad 0 down 1", "pad 0 axis 3 -32767", "pad 0 axis 4 32767"}));
    memory::PostGamepadButton(8, Button::B, false);
    memory::PostGamepadButton(8, Button::DPAD_UP, true);
    memory::PostGamepadConnection(8, false);
    EXPECT_EQ(Frame(), (Lines{"pad 0 up 1", "pad 0 down 11", "pad 0 up 11", "disconnected 0"}));
    EXPECT_FALSE(input.gamepad->IsConnected(0));
}

TEST_F(GamepadDeviceTest, LosingTheFocusReleasesThePadsButtons)
{
    memory::PostGamepadConnection(0, true);
    memory::PostGamepadButton(0, Button::LEFT_STICK, true);
    Frame();
    memory::PostActivation(false);
    EXPECT_EQ(Frame(), (Lines{"pad 0 up 6"}));
    EXPECT_TRUE(input.gamepad->IsConnected(0));
}

} // namespace
