#include "input/input_layer.h"
#include "port/window_hook_messages.h"

#include "fake_window_hooks.h"
#include "input/window_hooks.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr std::uintptr_t LEFT_BUTTON_DOWN = 0x201;
constexpr std::uintptr_t LEFT_BUTTON_UP = 0x202;
// Bit 31 is what tells a release from the press that PressKey sends with 1. The unsigned literal
// keeps the upper half zero where intptr_t has 64 bits.
constexpr std::intptr_t KEY_RELEASE = static_cast<std::intptr_t>(0xC0000001u);

void PressKey(int key)
{
    PELKInput::KeyboardHookProc(0, static_cast<std::uintptr_t>(key), 1);
}

void Click(int x, int y)
{
    // Lives only for the two calls below, so the hook procedure must read the point before it
    // returns.
    pelk::detail::MouseHookPoint point{x, y};
    PELKInput::MouseHookProc(0, LEFT_BUTTON_DOWN, reinterpret_cast<std::intptr_t>(&point));
    PELKInput::MouseHookProc(0, LEFT_BUTTON_UP, reinterpret_cast<std::intptr_t>(&point));
}

class InputLayerTest : public testing::Test {
protected:
    // A layer left over from an earlier test would make the one built here inert.
    void SetUp() override { ASSERT_EQ(PELKInput::instance, nullptr); }

    // Outlives the layers, which are local to the test bodies, so their hook removals are recorded
    // by the fake too.
    fake_hooks::Use hooks;
    std::vector<std::string> journal;
    Recorder receiver{journal, "R"};
};

TEST_F(InputLayerTest, BecomesCurrentAndHooksTheThread)
{
    auto layer = std::make_unique<PELKInput>();
    EXPECT_EQ(PELKInput::instance, layer.get());
    EXPECT_NE(layer->keyboard, nullptr);
    EXPECT_NE(layer->mouse, nullptr);
    EXPECT_EQ(PELKInput::keyboardHook, fake_hooks::KeyboardHandle());
    EXPECT_EQ(PELKInput::mouseHook, fake_hooks::MouseHandle());
    EXPECT_EQ(fake_hooks::calls, (Calls{"install keyboard", "install mouse"}));

    layer.reset();
    EXPECT_EQ(PELKInput::instance, nullptr);
    EXPECT_EQ(fake_hooks::calls, (Calls{"install keyboard", "install mouse", "remove keyboard", "remove mouse"}));
}

TEST_F(InputLayerTest, SecondLayerIsInert)
{
    PELKInput first;
    first.keyboard->AddReceiver(&receiver, "R");
    fake_hooks::calls.clear();

    testing::internal::CaptureStdout();
    auto second = std::make_unique<PELKInput>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Capa de entrada ya inicializada\n");
    EXPECT_EQ(second->keyboard, nullptr) << "an inert layer has no registries";
    EXPECT_EQ(second->mouse, nullptr);
    EXPECT_EQ(PELKInput::instance, &first);
    EXPECT_TRUE(fake_hooks::calls.empty());

    PressKey(65);
    second->Poll();
    EXPECT_TRUE(journal.empty()) << "the inert layer delivers nothing";
    first.Poll();
    EXPECT_EQ(journal, (Calls{"R down 65"}));

    second.reset();
    EXPECT_EQ(PELKInput::instance, &first);
    EXPECT_EQ(PELKInput::keyboardHook, fake_hooks::KeyboardHandle());
    EXPECT_EQ(PELKInput::mouseHook, fake_hooks::MouseHandle());
    EXPECT_TRUE(fake_hooks::calls.empty());
    journal.clear();
    PressKey(66);
    first.Poll();
    EXPECT_EQ(journal, (Calls{"R down 66"}));
}

TEST_F(InputLayerTest, NothingIsDeliveredAfterTheLayerIsGone)
{
    auto layer = std::make_unique<PELKInput>();
    testing::internal::CaptureStdout();
    // Made while layer is current, so it is inert, and it is not promoted when layer goes:
    // instance is null afterwards.
    PELKInput inert;
    testing::internal::GetCapturedStdout();
    layer->keyboard->AddReceiver(&receiver, "R");
    PressKey(65);
    layer.reset();

    inert.Poll();
    PressKey(66); // a late event source finds no layer
    Click(1, 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(PELKInput::instance, nullptr);

    PELKInput next;
    next.keyboard->AddReceiver(&receiver, "R");
    // Key 65 was recorded but never polled when its layer was destroyed, and key 66 found no
    // layer; neither may turn up here.
    next.Poll();
    EXPECT_TRUE(journal.empty()) << "a new layer starts with cleared tables";
}

TEST_F(InputLayerTest, KeyboardIsDeliveredBeforeMouse)
{
    PELKInput layer;
    layer.keyboard->AddReceiver(&receiver, "R");
    layer.mouse->AddReceiver(&receiver, "R");

    // The click comes before the key, yet the journal has the keys first, since Poll serves the
    // keyboard and then the mouse. The click's position follows its buttons as a move.
    Click(30, 40);
    PressKey(65);
    PELKInput::KeyboardHookProc(0, 65, KEY_RELEASE);
    layer.Poll();
    EXPECT_EQ(journal, (Calls{"R down 65", "R up 65", "R button down 0", "R button up 0", "R move 30 40"}));

    journal.clear();
    layer.Poll();
    EXPECT_EQ(journal, (Calls{"R move 30 40"})) << "only the position comes at every poll";
}

TEST(HookSeamTest, TheFakeIsInPlaceOnlyWhileItLives)
{
    {
        // Ends with this block, so the checks after it see the platform's own four operations
        // again.
        const fake_hooks::Use hooks;
        EXPECT_NE(pelk::detail::Hooks().installKeyboardHook, &pelk::detail::InstallKeyboardHook);
    }
    const pelk::detail::HookOperations& hooks = pelk::detail::Hooks();
    EXPECT_EQ(hooks.installKeyboardHook, &pelk::detail::InstallKeyboardHook);
    EXPECT_EQ(hooks.installMouseHook, &pelk::detail::InstallMouseHook);
    EXPECT_EQ(hooks.removeHook, &pelk::detail::RemoveHook);
    EXPECT_EQ(hooks.callNextHook, &pelk::detail::CallNextHook);
}

} // namespace
