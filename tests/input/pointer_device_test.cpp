// The pointer registry fed by the in-memory device, beside the mouse
// registry, whose receivers see what they always saw.
#include "input/input_layer.h"
#include "platform/memory/display_memory.h"
#include "port/port.h"

#include "pointer_journal.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace memory = pelk::memory_display;
using Lines = std::vector<std::string>;

class PointerDeviceTest : public testing::Test {
protected:
    PointerDeviceTest()
    {
        memory::Reset();
        OpenDisplay("pointer", 320, 200);
        input.mouse->AddReceiver(&mouse, "mouse");
        input.pointer->AddReceiver(&pointer, "pointer");
    }
    ~PointerDeviceTest() override { memory::Reset(); }

    void Frame()
    {
        ShowFrame(nullptr);
        input.Poll();
    }

    PELKInput input;
    Lines mouseLines;
    Recorder mouse{mouseLines, "mouse"};
    PointerJournal pointer;
};

TEST_F(PointerDeviceTest, ButtonsWheelAndMotionArriveWithTheirPlaces)
{
    memory::PostButton(0, true, 10, 20);
    memory::PostMouseMove(300, 200);
    memory::PostButton(0, false, 50, 60);
    memory::PostButton(2, true, 70, 80);
    memory::PostWheel(-60, 3 * 120);
    memory::PostPointerMotion(4, -5);
    memory::PostButton(2, false, 71, 81);
    memory::PostButton(4, true, 1, 2);
    memory::PostButton(4, false, 1, 2);
    Frame();
    EXPECT_EQ(pointer.lines, (Lines{"down 0 at 10 20", "up 0 at 50 60", "down 2 at 70 80", "wheel -60 360 notches 0 3",
                                    "motion 4 -5", "up 2 at 71 81", "down 4 at 1 2", "up 4 at 1 2"}));
    EXPECT_EQ(mouseLines, (Lines{"mouse button down 0", "mouse button up 0", "mouse move 1 2"}));
}

TEST_F(PointerDeviceTest, DeactivationReleasesEveryHeldButton)
{
    memory::PostButton(3, true, 5, 6);
    memory::PostButton(0, true, 7, 8);
    memory::PostActivation(false);
    Frame();
    EXPECT_EQ(pointer.lines, (Lines{"down 3 at 5 6", "down 0 at 7 8", "up 0 at 7 8", "up 3 at 7 8"}));
    EXPECT_FALSE(input.pointer->IsDown(3));
}

TEST_F(PointerDeviceTest, AWheelFloodInOneFrameKeepsItsTotal)
{
    constexpr int NOTCHES = 100000;
    for (int i = 0; i < NOTCHES; ++i) {
        memory::PostWheel(0, i % 2 == 0 ? 120 : 240);
        memory::PostButton(2, i % 2 == 0, i, i);
    }
    Frame();
    long long units = 0;
    long long notches = 0;
    int transitions = 0;
    for (const std::string& line : pointer.lines) {
        int unitsX = 0, unitsY = 0, notchesX = 0, notchesY = 0;
        if (std::sscanf(line.c_str(), "wheel %d %d notches %d %d", &unitsX, &unitsY, &notchesX, &notchesY) == 4) {
            units += unitsY;
            notches += notchesY;
        } else {
            ++transitions;
        }
    }
    EXPECT_EQ(units, 180LL * NOTCHES);
    EXPECT_EQ(notches, 3LL * NOTCHES / 2);
    EXPECT_GE(transitions, 2);
    EXPECT_EQ(pointer.lines.back().rfind("wheel", 0), 0u);
}

} // namespace

namespace {

// The always full-screen device hides the cursor unless asked to show it,
// and holding the pointer hides it too.
TEST_F(PointerDeviceTest, FollowsTheCursorAndHoldRequestsAtEachFrame)
{
    const struct {
        const char* what;
        void (*request)(cPointer&);
        bool shown;
        bool held;
    } cases[] = {
        {"as the mode has it", [](cPointer&) {}, false, false},
        {"shown", [](cPointer& p) { p.ShowCursor(true); }, true, false},
        {"held", [](cPointer& p) { p.HoldPointer(true); }, false, true},
        {"let go", [](cPointer& p) { p.HoldPointer(false); }, true, false},
        {"hidden", [](cPointer& p) { p.ShowCursor(false); }, false, false},
    };
    for (const auto& c : cases) {
        c.request(*input.pointer);
        Frame();
        EXPECT_EQ(memory::CursorShown(), c.shown) << c.what;
        EXPECT_EQ(memory::PointerHeld(), c.held) << c.what;
    }
    input.pointer->Reset();
    EXPECT_EQ(input.pointer->Cursor(), cPointer::CursorRequest::Hidden);
}

} // namespace
