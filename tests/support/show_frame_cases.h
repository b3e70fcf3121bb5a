#pragma once

// What every display device's ShowFrame does, as one table run against each
// device by its own test (memory in ctest, SDL under Xvfb, the canvas in a
// browser, DirectDraw under Wine): events waiting when it is called are
// processed first; then the frame is shown while the display is open and
// the application active; the result is 1, or 0 only when the frame could
// not be written into the display's buffer. A device's probe says how to
// reach it; a case needing what a probe lacks is left out for that device.
#include "input/input_layer.h"
#include "port/port.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace show_frame_cases {

constexpr int WIDTH = 8;
constexpr int HEIGHT = 5;
constexpr int KEY = 65; // 'A', the one key a probe must be able to post

struct Probe {
    // OpenDisplay for a WIDTH x HEIGHT frame; the application is active by
    // the next ShowFrame (a probe may post the activation for it).
    std::function<int()> open;
    // A transition of KEY waiting in the device's events, as the window
    // system delivers it.
    std::function<void(bool down)> postKey;
    // The application switched away from (false) or back to (true), waiting
    // in the device's events.
    std::function<void(bool active)> postActivation;
    // Frames that reached the display so far.
    std::function<int()> framesShown;
    // The next frame's buffer cannot be locked.
    std::function<void()> failNextLock;
    // Whether an event was still waiting in the device when the last frame
    // was drawn (where the device's code does not show the order plainly).
    std::function<bool()> waitingAtLastFrame;
};

// The failures, each naming its case; empty when the device keeps to the table.
inline std::vector<std::string> Run(const Probe& probe)
{
    std::vector<std::string> failures;
    auto expect = [&failures](bool holds, const std::string& what) {
        if (!holds) {
            failures.push_back(what);
        }
    };
    PELKInput input;
    if (!input.keyboard) {
        return {"another input layer is current"};
    }
    const std::vector<std::uint32_t> frame(static_cast<std::size_t>(WIDTH) * HEIGHT, 0x00123456);
    auto shown = [&probe] { return probe.framesShown ? probe.framesShown() : 0; };
    // ShowFrame with pixels (or none): its result and whether the frame was shown.
    auto show = [&](const char* what, const std::uint32_t* pixels, int result, bool reaches) {
        const int before = shown();
        expect(ShowFrame(pixels) == result, std::string(what) + ": ShowFrame returns " + std::to_string(result));
        if (probe.framesShown) {
            expect(shown() - before == (reaches ? 1 : 0),
                   std::string(what) + (reaches ? ": the frame reaches the display" : ": nothing is shown"));
        }
    };

    show("never opened", frame.data(), 1, false);
    show("never opened, no frame", nullptr, 1, false);

    if (probe.open() != 1) {
        failures.push_back("the display did not open");
        return failures;
    }
    show("open", frame.data(), 1, true);
    show("open, no frame", nullptr, 1, false);

    if (probe.postKey) {
        probe.postKey(true);
        show("a key's press waiting", frame.data(), 1, true);
        expect(input.keyboard->IsDown(KEY), "a key's press waiting: recorded by the ShowFrame that finds it");
        if (probe.waitingAtLastFrame) {
            expect(!probe.waitingAtLastFrame(), "a key's press waiting: recorded before the frame is drawn");
        }
        probe.postKey(false);
        show("a key's release waiting", frame.data(), 1, true);
        expect(!input.keyboard->IsDown(KEY), "a key's release waiting: recorded by the ShowFrame that finds it");
    }
    if (probe.postActivation) {
        if (probe.postKey) {
            probe.postKey(true);
        }
        probe.postActivation(false);
        show("a switch away waiting", frame.data(), 1, false);
        expect(!input.keyboard->IsDown(KEY), "a switch away waiting: what is held is let go");
        show("inactive", frame.data(), 1, false);
        probe.postActivation(true);
        show("a switch back waiting", frame.data(), 1, true);
    }
    if (probe.failNextLock) {
        probe.failNextLock();
        show("the buffer cannot be locked", frame.data(), 0, false);
        show("after a failed lock", frame.data(), 1, true);
    }
    input.Poll();

    CloseDisplay();
    show("closed", frame.data(), 1, false);
    show("closed, no frame", nullptr, 1, false);
    CloseDisplay();
    show("closed twice", frame.data(), 1, false);
    return failures;
}

} // namespace show_frame_cases
