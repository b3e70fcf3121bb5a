#include "input/input_layer.h"
#include "port/window_hook_messages.h"

#include "fake_window_hooks.h"
#include "pointer_journal.h"
#include "support/recorder.h"
#include "text_journal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Laid out as the window system's mouse hook data: the position comes first.
struct MouseHookData {
    pelk::detail::MouseHookPoint position;
    void* window;
    unsigned hitTest;
    std::uintptr_t extraInfo;
};

// Passes the data's address as an integer, the form in which the procedure receives it. The data
// dies with this call, so the position has to be taken out during the call and not at the later
// poll.
std::intptr_t MouseMessage(int code, std::uintptr_t message, int x, int y)
{
    MouseHookData data{{x, y}, nullptr, 1, 0};
    return PELKInput::MouseHookProc(code, message, reinterpret_cast<std::intptr_t>(&data));
}

class HookProcTest : public testing::Test {
protected:
    // One receiver serves both devices, so the journal also shows the order between key and mouse
    // events.
    void SetUp() override
    {
        layer.keyboard->AddReceiver(&receiver, "R");
        layer.mouse->AddReceiver(&receiver, "R");
    }

    // Clears the journal first, so the result holds just what this one poll delivered.
    Journal Poll()
    {
        journal.clear();
        layer.Poll();
        return journal;
    }

    fake_hooks::Use hooks; // before the layer, which installs its hooks
    PELKInput layer;
    // Declared before the receiver, which is built on it and writes into it.
    Journal journal;
    Recorder receiver{journal, "R"};
};

// The key is wParam modulo 256: 0x141 is 0x100 + 0x41 and arrives as 65. With no mouse message,
// the closing move reports 0 0.
TEST_F(HookProcTest, KeyIsTheLowByteAndBit31MeansUp)
{
    const struct {
        std::uintptr_t wParam;
        std::intptr_t lParam;
        const char* delivered;
    } cases[] = {
        {0x41, 0x00000001, "R down 65"},
        {0x41, 0x40000001, "R down 65"}, // auto-repeat: previous state down
        {0x141, 0, "R down 65"},
        {0xFFFFFF10, 0, "R down 16"},
        {0x1B, static_cast<std::intptr_t>(0xC0000001u), "R up 27"},
        {0xFF, static_cast<std::intptr_t>(0x80000000u), "R up 255"},
        {0x00, -1, "R up 0"},
        {0x20, 0x7FFFFFFF, "R down 32"},
        // Only the low 32 bits of lParam carry flags.
        {0x20, static_cast<std::intptr_t>(0x100000000LL), "R down 32"},
    };
    for (const auto& c : cases) {
        PELKInput::KeyboardHookProc(0, c.wParam, c.lParam);
        EXPECT_EQ(Poll(), (Journal{c.delivered, "R move 0 0"})) << std::hex << c.wParam << " " << c.lParam;
    }
}

// Of these messages, four give a button event, with 0 for left and 1 for right. 0x10201 has the
// same low 16 bits as 0x201 but is no button message, so the identifier must not be narrowed
// before it is compared.
TEST_F(HookProcTest, EveryMouseMessageSetsThePosition)
{
    const struct {
        std::uintptr_t message;
        const char* recorded; // before the move, if anything
    } cases[] = {
        {0x200, nullptr},           // move
        {0x201, "R button down 0"}, // left down
        {0x202, "R button up 0"},   // left up
        {0x203, nullptr},           // left double click
        {0x204, "R button down 1"}, // right down
        {0x205, "R button up 1"},   // right up
        {0x206, nullptr},           // right double click
        {0x207, nullptr},           // middle down
        {0x208, nullptr},           // middle up
        {0x20A, nullptr},           // wheel
        {0x0A1, nullptr},           // non-client left down
        {0x10201, nullptr},         // only the whole identifier counts
    };
    int x = -40;
    for (const auto& c : cases) {
        // A new position for each case proves that this very message set it. The first is (-27,
        // 627), so negative coordinates are covered too.
        x += 13;
        const int y = 600 - x;
        MouseMessage(0, c.message, x, y);
        Journal expected;
        if (c.recorded) {
            expected.push_back(c.recorded);
        }
        expected.push_back("R move " + std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(Poll(), expected) << std::hex << c.message;
    }
}

// A negative code is passed on to the next hook with the call's own
// arguments; any other code is answered 0. The event is recorded either way.
TEST_F(HookProcTest, NegativeCodesArePassedOn)
{
    // Both ends of the int range are included because the sign alone decides.
    for (int code : {0, 1, 3, INT_MAX, -1, -5, INT_MIN}) {
        fake_hooks::nextHookCalls.clear();
        const std::intptr_t keyAnswer = PELKInput::KeyboardHookProc(code, 0x41, 1);
        const std::intptr_t mouseAnswer = MouseMessage(code, 0x201, 3, 4);
        EXPECT_EQ(Poll(), (Journal{"R down 65", "R button down 0", "R move 3 4"})) << code;

        if (code < 0) {
            EXPECT_EQ(keyAnswer, fake_hooks::NEXT_HOOK_RESULT) << code;
            EXPECT_EQ(mouseAnswer, fake_hooks::NEXT_HOOK_RESULT) << code;
            // Stops the test on a wrong count, since the indexing below would read past the end.
            ASSERT_EQ(fake_hooks::nextHookCalls.size(), 2u) << code;
            const fake_hooks::NextHookCall& key = fake_hooks::nextHookCalls[0];
            EXPECT_EQ(key.handle, fake_hooks::KeyboardHandle());
            EXPECT_EQ(key.code, code);
            EXPECT_EQ(key.wParam, 0x41u);
            EXPECT_EQ(key.lParam, 1);
            const fake_hooks::NextHookCall& mouse = fake_hooks::nextHookCalls[1];
            EXPECT_EQ(mouse.handle, fake_hooks::MouseHandle());
            EXPECT_EQ(mouse.code, code);
            EXPECT_EQ(mouse.wParam, 0x201u);
            // The data inside MouseMessage is gone by now, so the address is merely checked to be
            // non-zero; the mapping test compares it exactly.
            EXPECT_NE(mouse.lParam, 0);
        } else {
            EXPECT_EQ(keyAnswer, 0) << code;
            EXPECT_EQ(mouseAnswer, 0) << code;
            EXPECT_TRUE(fake_hooks::nextHookCalls.empty()) << code;
        }
    }
}

// A windowed device's mapping decides the recorded position; the next hook
// still gets the window system's own data.
TEST_F(HookProcTest, TheDevicesMappingTurnsScreenPositionsIntoFramePixels)
{
    // Turns (140, 90) into ((140 - 100) / 2, (90 - 50) / 2) = (20, 20). The mapping is not part of
    // the fixture's layer, so it is taken back at the end of the test.
    pelk::detail::SetPointerToFrame([](pelk::detail::MouseHookPoint screen) {
        return pelk::detail::MouseHookPoint{(screen.x - 100) / 2, (screen.y - 50) / 2};
    });
    MouseHookData data{{140, 90}, nullptr, 1, 0};
    fake_hooks::nextHookCalls.clear();
    // The negative code makes the procedure call the next hook, which lets the forwarded address
    // be examined.
    PELKInput::MouseHookProc(-1, 0x201, reinterpret_cast<std::intptr_t>(&data));
    EXPECT_EQ(Poll(), (Journal{"R button down 0", "R move 20 20"}));
    ASSERT_EQ(fake_hooks::nextHookCalls.size(), 1u);
    EXPECT_EQ(fake_hooks::nextHookCalls[0].lParam, reinterpret_cast<std::intptr_t>(&data));
    // The mapped position must not be written back, or the next hook would read frame pixels.
    EXPECT_EQ(data.position.x, 140);
    EXPECT_EQ(data.position.y, 90);

    pelk::detail::SetPointerToFrame(nullptr);
    MouseMessage(0, 0x200, 140, 90);
    EXPECT_EQ(Poll(), (Journal{"R move 140 90"}));
}

// Does without the fixture, which would create a layer. With nowhere to record, the sign of the
// code still decides the answer, so two of the four calls reach the next hook.
TEST(HookProcWithoutLayerTest, RecordsNothingAndStillAnswers)
{
    ASSERT_EQ(PELKInput::instance, nullptr);
    const fake_hooks::Use hooks;
    EXPECT_EQ(PELKInput::KeyboardHookProc(0, 0x41, 0), 0);
    EXPECT_EQ(MouseMessage(0, 0x201, 1, 1), 0);
    EXPECT_EQ(PELKInput::KeyboardHookProc(-1, 0x41, 0), fake_hooks::NEXT_HOOK_RESULT);
    EXPECT_EQ(MouseMessage(-1, 0x201, 1, 1), fake_hooks::NEXT_HOOK_RESULT);
    EXPECT_EQ(fake_hooks::nextHookCalls.size(), 2u);
}

} // namespace

namespace {

// As the window system's hook hands a message with its mouseData.
void ExtendedMouseMessage(std::uintptr_t message, int x, int y, std::uint32_t mouseData)
{
    MouseMessage(0, message, x, y);
    pelk::detail::RecordMouseHookData(message, mouseData);
}

// Every button and the wheel both ways reach the pointer registry with their
// places; the mouse registry's receivers see only left and right, as before.
TEST_F(HookProcTest, ThePointerRegistryGetsEveryButtonAndTheWheel)
{
    PointerJournal pointer;
    layer.pointer->AddReceiver(&pointer, "P");
    using namespace pelk::detail;
    const struct {
        std::uintptr_t message;
        std::uint32_t mouseData;
        const char* delivered; // to the pointer receiver; null: nothing
        const char* button;    // to the mouse receiver; null: only the move
    } cases[] = {
        {LEFT_BUTTON_DOWN_MESSAGE, 0, "down 0 at 5 6", "R button down 0"},
        {RIGHT_BUTTON_UP_MESSAGE, 0, nullptr, "R button up 1"}, // not held
        {MIDDLE_BUTTON_DOWN_MESSAGE, 0, "down 2 at 5 6", nullptr},
        {MIDDLE_BUTTON_UP_MESSAGE, 0, "up 2 at 5 6", nullptr},
        {EXTRA_BUTTON_DOWN_MESSAGE, 0x00010000, "down 3 at 5 6", nullptr},
        {EXTRA_BUTTON_DOWN_MESSAGE, 0x00020000, "down 4 at 5 6", nullptr},
        {EXTRA_BUTTON_UP_MESSAGE, 0x00030000, nullptr, nullptr},
        {WHEEL_MESSAGE, 0x00780000, "wheel 0 120 notches 0 1", nullptr},
        {WHEEL_MESSAGE, 0xFF880000, "wheel 0 -120 notches 0 -1", nullptr},
        {WHEEL_MESSAGE, 0x80000000, "wheel 0 -32768 notches 0 -273", nullptr},
        {HORIZONTAL_WHEEL_MESSAGE, 0x003C0000, "wheel 60 0 notches 0 0", nullptr},
        {0x200, 0, nullptr, nullptr}, // a move
    };
    for (const auto& c : cases) {
        ExtendedMouseMessage(c.message, 5, 6, c.mouseData);
        pointer.lines.clear();
        Journal mouse = c.button ? Journal{c.button} : Journal{};
        mouse.push_back("R move 5 6");
        EXPECT_EQ(Poll(), mouse) << std::hex << c.message;
        EXPECT_EQ(pointer.lines, c.delivered ? Journal{c.delivered} : Journal{}) << std::hex << c.message;
    }
    layer.pointer->ForgetReceiver(&pointer);
}

} // namespace

namespace {

TEST_F(HookProcTest, KeysReachTheTextRegistryToo)
{
    TextJournal text;
    layer.text->AddReceiver(&text, "T");
    PELKInput::KeyboardHookProc(0, 0x41, 0);
    PELKInput::KeyboardHookProc(0, 0x41, static_cast<std::intptr_t>(0xC0000001u));
    EXPECT_EQ(Poll(), (Journal{"R down 65", "R up 65", "R move 0 0"}));
    EXPECT_EQ(text.lines, (Journal{"down 65", "up 65"}));
    layer.text->ForgetReceiver(&text);
}

} // namespace
