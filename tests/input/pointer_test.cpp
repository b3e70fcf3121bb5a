/*
 * Drives a cPointer through its Record calls and checks what Dispatch hands to the receivers, as
 * the text lines a PointerJournal writes. The fixture registers the journal once; a test then
 * records events and calls Poll, which returns the lines of that one dispatch. The order, the
 * places and the sums in those lines are what the tests compare. Two tests add a local receiver as
 * well and must forget it before it goes out of scope, because the pointer outlives it.
 */
#include "input/pointer.h"

#include "pointer_journal.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class PointerTest : public testing::Test {
protected:
    PointerTest() { pointer.AddReceiver(&journal, "journal"); }

    // Clears the journal before dispatching, so a second Poll in the same test shows only what was
    // still waiting or was recorded since.
    Lines Poll()
    {
        journal.lines.clear();
        pointer.Dispatch();
        return journal.lines;
    }

    void Click(int button, int x, int y)
    {
        // RecordButton takes no place of its own: an event gets the position set last before it,
        // so this has to come first.
        pointer.SetPosition(x, y);
        pointer.RecordButton(button, true);
        pointer.RecordButton(button, false);
    }

    // Declared before pointer so that it is destroyed after it; the registration made in the
    // constructor is never taken back.
    PointerJournal journal;
    cPointer pointer;
};

// Each transition keeps the place it happened, whatever the pointer did
// after it in the same poll.
TEST_F(PointerTest, EveryButtonEventKeepsItsPlace)
{
    Click(0, 10, 20);
    pointer.SetPosition(300, 200);
    Click(2, 50, 60);
    Click(4, 7, 8);
    EXPECT_EQ(Poll(), (Lines{"down 0 at 10 20", "up 0 at 10 20", "down 2 at 50 60", "up 2 at 50 60", "down 4 at 7 8",
                             "up 4 at 7 8"}));
    EXPECT_EQ(Poll(), Lines{});
}

TEST_F(PointerTest, IgnoresButtonsOutsideItsFiveAndRepeatedTransitions)
{
    pointer.SetPosition(1, 2);
    // -1 and 5 lie just outside the valid codes 0 to 4.
    for (const int button : {-1, 5, INT_MAX, INT_MIN}) {
        pointer.RecordButton(button, true);
        EXPECT_FALSE(pointer.IsDown(button));
    }
    pointer.RecordButton(3, true);
    pointer.RecordButton(3, true);
    // Button 1 was never down, so this release changes nothing and, like the second press of 3,
    // leaves no line.
    pointer.RecordButton(1, false);
    EXPECT_TRUE(pointer.IsDown(3));
    EXPECT_EQ(Poll(), Lines{"down 3 at 1 2"});
    // Delivering the press did not let go of button 3, so this is still a repeat.
    pointer.RecordButton(3, true);
    EXPECT_EQ(Poll(), Lines{});
}

TEST_F(PointerTest, ReleasesHeldButtonsWhereThePointerIs)
{
    pointer.SetPosition(1, 2);
    pointer.RecordButton(4, true);
    pointer.RecordButton(1, true);
    pointer.SetPosition(5, 6);
    // The releases come in code order, 1 before 4, though 4 was pressed first, and they carry the
    // current place 5 6.
    pointer.ReleaseHeldButtons();
    EXPECT_EQ(Poll(), (Lines{"down 4 at 1 2", "down 1 at 1 2", "up 1 at 5 6", "up 4 at 5 6"}));
    EXPECT_FALSE(pointer.IsDown(1));
    EXPECT_FALSE(pointer.IsDown(4));
}

// Turns in a row add up; parts of a notch count towards the next whole one.
TEST_F(PointerTest, WheelTurnsAddUpIntoUnitsAndWholeNotches)
{
    // Split, the turns arrive one by one and the notch remainder is carried between them: 40, 80,
    // then 120 gives one notch and starts again from 0, so the fourth 40 gives none. Unsplit, 120
    // + 120 - 120 arrives as a single 120. A turn of 0 leaves no line.
    const struct {
        std::vector<int> turnsY; // each followed by a click when split
        bool split;
        Lines delivered;
    } cases[] = {
        {{120, 120, -120}, false, {"wheel 0 120 notches 0 1"}},
        {{40, 40, 40}, false, {"wheel 0 120 notches 0 1"}},
        {{40, 40, 40, 40},
         true,
         {"wheel 0 40 notches 0 0", "wheel 0 40 notches 0 0", "wheel 0 40 notches 0 1", "wheel 0 40 notches 0 0"}},
        {{-60, -60, -60}, true, {"wheel 0 -60 notches 0 0", "wheel 0 -60 notches 0 -1", "wheel 0 -60 notches 0 0"}},
        {{0}, false, {}},
    };
    for (const auto& c : cases) {
        // Drops the remainder of the case before. The four 40s leave 40 over; with it the -60s
        // would add up to -20, -80, -140, and the notch would come on the third turn instead of
        // the second.
        pointer.Reset();
        for (const int units : c.turnsY) {
            pointer.RecordWheel(0, units);
            if (c.split) {
                // Turns button 2 over each time, since a repeated press would be ignored and would
                // not part the turns.
                pointer.RecordButton(2, !pointer.IsDown(2));
            }
        }
        Lines wheel;
        for (const std::string& line : Poll()) {
            if (line.rfind("wheel", 0) == 0) {
                wheel.push_back(line);
            }
        }
        EXPECT_EQ(wheel, c.delivered) << c.turnsY.size() << (c.split ? " split" : "");
    }
}

TEST_F(PointerTest, MotionInARowAddsUpAndKeepsItsPlaceAmongButtons)
{
    pointer.RecordMotion(1, 2);
    pointer.RecordMotion(3, -4);
    pointer.RecordButton(0, true);
    // An empty motion gets no line. The motions do not move the position either: the button is
    // still at 0 0.
    pointer.RecordMotion(0, 0);
    pointer.RecordMotion(-5, 0);
    EXPECT_EQ(Poll(), (Lines{"motion 4 -2", "down 0 at 0 0", "motion -5 0"}));
}

// The units stop at int's range; the notches count every unit turned.
TEST_F(PointerTest, SumsStopAtIntsRange)
{
    pointer.RecordWheel(INT_MAX, INT_MIN);
    pointer.RecordWheel(INT_MAX, INT_MIN);
    pointer.RecordMotion(INT_MAX, INT_MIN);
    pointer.RecordMotion(1, -1);
    const Lines lines = Poll();
    ASSERT_EQ(lines.size(), 2u);
    // With a 32-bit int the units stop at 2147483647, but the notches come from twice that,
    // 4294967294 / 120 = 35791394. The 2LL keeps the expected product itself from overflowing.
    EXPECT_EQ(lines[0], "wheel " + std::to_string(INT_MAX) + " " + std::to_string(INT_MIN) + " notches " +
                            std::to_string(2LL * INT_MAX / 120) + " " + std::to_string(2LL * INT_MIN / 120));
    EXPECT_EQ(lines[1], "motion " + std::to_string(INT_MAX) + " " + std::to_string(INT_MIN));
}

// A flood of turns between clicks, far more than wait in order: every
// notch and every click arrives, each button ending in its true state.
TEST_F(PointerTest, AFloodLosesNoNotchAndNoClick)
{
    constexpr int NOTCHES = 100000;
    for (int i = 0; i < NOTCHES; ++i) {
        pointer.RecordWheel(0, -PELKWheel::UNITS_PER_NOTCH);
        // The same button comes back three steps later, when i has changed parity, so its calls
        // alternate: button 0 goes down at 0, up at 3, down at 6. Only the first release of button
        // 1, at step 1, changes nothing.
        pointer.RecordButton(i % 3, i % 2 == 0);
    }
    long long units = 0;
    long long notches = 0;
    int transitions[cPointer::BUTTON_COUNT] = {};
    bool down[cPointer::BUTTON_COUNT] = {};
    journal.lines.clear();
    // A local class cannot use the function's automatic variables, so the totals are reached
    // through pointers, which must be set before Dispatch.
    struct Counter : iPointerReceiver {
        void OnPointerButton(int button, bool isDown, int, int) override
        {
            ++(*transitions)[button];
            (*down)[button] = isDown;
        }
        void OnWheel(const PELKWheel& wheel) override
        {
            *units += wheel.unitsY;
            *notches += wheel.notchesY;
        }
        long long* units;
        long long* notches;
        int (*transitions)[cPointer::BUTTON_COUNT];
        bool (*down)[cPointer::BUTTON_COUNT];
    } counter;
    counter.units = &units;
    counter.notches = &notches;
    counter.transitions = &transitions;
    counter.down = &down;
    pointer.AddReceiver(&counter, "counter");
    pointer.Dispatch();
    EXPECT_EQ(units, -120LL * NOTCHES);
    EXPECT_EQ(notches, -NOTCHES);
    for (int button = 0; button < 3; ++button) {
        // Only a press and a release are asked for, as a flood does not deliver every transition;
        // the last one must still match IsDown.
        EXPECT_GE(transitions[button], 2) << button;
        EXPECT_EQ(down[button], pointer.IsDown(button)) << button;
    }
    pointer.ForgetReceiver(&counter);
}

// What a receiver records while it is called waits for the next poll, and
// a poll from inside a delivery delivers nothing.
TEST_F(PointerTest, WhatReceiversDoDuringADeliveryWaitsForTheNextPoll)
{
    struct Echo : iPointerReceiver {
        void OnPointerButton(int button, bool down, int, int) override
        {
            // Answers only the press of button 0, so the press of 1 it records does not set off
            // another.
            if (button == 0 && down) {
                pointer->Dispatch();
                pointer->RecordButton(1, true);
            }
        }
        cPointer* pointer;
    } echo;
    echo.pointer = &pointer;
    pointer.AddReceiver(&echo, "echo");
    pointer.RecordButton(0, true);
    EXPECT_EQ(Poll(), Lines{"down 0 at 0 0"});
    EXPECT_EQ(Poll(), Lines{"down 1 at 0 0"});
    pointer.ForgetReceiver(&echo);
}

} // namespace
