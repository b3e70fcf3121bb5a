// The SDL2 device against the table of what every device's ShowFrame does,
// on whatever display the session gives it (show_frame_test.py runs it on an
// Xvfb display of its own). Key and focus events are put in SDL's queue as
// the window system's would arrive; the frames shown are not seen here.
#include "input/input_layer.h"
#include "support/show_frame_cases.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

namespace cases = show_frame_cases;

void PushFocus(bool gained)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

void PushKey(bool down)
{
    static_assert(cases::KEY == 'A', "the key's scancode below");
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_A;
    event.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&event);
}

TEST(SdlDeviceTest, ShowFrameKeepsToTheDevicesTable)
{
    cases::Probe probe;
    // Active from the first frame, whether or not a window manager has
    // given the window the focus yet.
    probe.open = [] {
        const int opened = OpenDisplay("pelk show frame", cases::WIDTH, cases::HEIGHT);
        if (opened) {
            PushFocus(true);
        }
        return opened;
    };
    probe.postKey = PushKey;
    probe.postActivation = PushFocus;
    EXPECT_EQ(cases::Run(probe), std::vector<std::string>{});
}

TEST(SdlDeviceTest, TextInputStopsAndStartsAsTheTextRegistryAsks)
{
    ASSERT_EQ(OpenDisplay("pelk text input", cases::WIDTH, cases::HEIGHT), 1);
    PELKInput input;
    ShowFrame(nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive());
    input.text->StopTextInput();
    ShowFrame(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    input.text->StartTextInput();
    ShowFrame(nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // A display opened again, whose video SDL starts with text input on,
    // follows the registry too.
    input.text->StopTextInput();
    CloseDisplay();
    ASSERT_EQ(OpenDisplay("pelk text input", cases::WIDTH, cases::HEIGHT), 1);
    ShowFrame(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    CloseDisplay();
}

} // namespace
