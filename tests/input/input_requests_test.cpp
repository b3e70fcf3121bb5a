// What a device reads of the program's requests, with and without a current
// input layer.
#include "input/input_layer.h"
#include "port/input_recording.h"
#include "port/input_requests.h"

#include <gtest/gtest.h>

namespace {

using pelk::detail::CursorRequest;

// Without a layer nothing is asked: the mode decides the cursor, the pointer
// is free and text input stays on, and recording is harmless.
TEST(InputRequestsTest, WithoutALayerNothingIsAsked)
{
    ASSERT_EQ(PELKInput::instance, nullptr);
    EXPECT_EQ(pelk::detail::RequestedCursor(), CursorRequest::AsTheModeHasIt);
    EXPECT_TRUE(pelk::detail::CursorToShow(true));
    EXPECT_FALSE(pelk::detail::CursorToShow(false));
    EXPECT_FALSE(pelk::detail::PointerHoldRequested());
    EXPECT_TRUE(pelk::detail::TextInputRequested());
    pelk::detail::RecordWheel(120, 0);
    pelk::detail::RecordMotion(3, 4);
    pelk::detail::RecordTypedText("a", 1);
}

struct CursorCase {
    bool ask;
    bool shown;
    CursorRequest request;
    bool inAWindow;
    bool inFullScreen;
};

// The registry's cursor request, and what it means in either mode.
TEST(InputRequestsTest, TheCursorIsAsTheRegistryAsksOrAsTheModeHasIt)
{
    const CursorCase cases[] = {
        {false, false, CursorRequest::AsTheModeHasIt, true, false},
        {true, true, CursorRequest::Shown, true, true},
        {true, false, CursorRequest::Hidden, false, false},
    };
    for (const CursorCase& c : cases) {
        PELKInput input;
        if (c.ask) {
            input.pointer->ShowCursor(c.shown);
        }
        EXPECT_EQ(pelk::detail::RequestedCursor(), c.request);
        EXPECT_EQ(pelk::detail::CursorToShow(true), c.inAWindow);
        EXPECT_EQ(pelk::detail::CursorToShow(false), c.inFullScreen);
    }
}

TEST(InputRequestsTest, HoldAndTextInputFollowTheRegistries)
{
    PELKInput input;
    EXPECT_FALSE(pelk::detail::PointerHoldRequested());
    EXPECT_TRUE(pelk::detail::TextInputRequested());
    input.pointer->HoldPointer(true);
    input.text->StopTextInput();
    EXPECT_TRUE(pelk::detail::PointerHoldRequested());
    EXPECT_FALSE(pelk::detail::TextInputRequested());
    input.pointer->HoldPointer(false);
    input.text->StartTextInput();
    EXPECT_FALSE(pelk::detail::PointerHoldRequested());
    EXPECT_TRUE(pelk::detail::TextInputRequested());
}

} // namespace
