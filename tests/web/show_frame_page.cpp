// The canvas device against the table of what every device's ShowFrame
// does, as a page: prints each failure, then "passed" or "failed", and ends
// with status 0 when none failed. Keys go to the canvas as DOM events; the
// application is inactive while the page is hidden; a frame shown is a
// putImageData on the canvas, which notes whether the device's queue of the
// page's events was empty then.
#include "support/show_frame_cases.h"

#include <emscripten.h>

#include <cstdio>

namespace {

namespace cases = show_frame_cases;

void CountFramesPut()
{
    EM_ASM({
        const put = CanvasRenderingContext2D.prototype.putImageData;
        Module.framesPut = 0;
        Module.waitingAtPut = false;
        CanvasRenderingContext2D.prototype.putImageData = function()
        {
            ++Module.framesPut;
            Module.waitingAtPut = PelkCanvas.events.length > 0;
            return put.apply(this, arguments);
        };
    });
}

void PostKey(bool down)
{
    static_assert(cases::KEY == 'A', "the key's DOM code below");
    EM_ASM(
        {
            const canvas = Module['canvas'] || document.getElementById('canvas');
            canvas.dispatchEvent(new KeyboardEvent($0 ? 'keydown' : 'keyup', {code : 'KeyA'}));
        },
        down);
}

// The page hidden, as the browser tells it when the user switches away, or
// shown again.
void PostVisibility(bool visible)
{
    EM_ASM(
        {
            if ($0) {
                delete document.visibilityState;
            } else {
                Object.defineProperty(document, 'visibilityState', {value : 'hidden', configurable : true});
            }
            document.dispatchEvent(new Event('visibilitychange'));
        },
        visible);
}

} // namespace

int main()
{
    CountFramesPut();
    cases::Probe probe;
    probe.open = [] { return OpenDisplay("pelk show frame", cases::WIDTH, cases::HEIGHT); };
    probe.postKey = PostKey;
    probe.postActivation = PostVisibility;
    probe.framesShown = [] { return EM_ASM_INT({ return Module.framesPut; }); };
    probe.waitingAtLastFrame = [] { return EM_ASM_INT({ return Module.waitingAtPut ? 1 : 0; }) != 0; };
    const std::vector<std::string> failures = cases::Run(probe);
    for (const std::string& failure : failures) {
        std::printf("%s\n", failure.c_str());
    }
    std::printf("%s\n", failures.empty() ? "passed" : "failed");
    return failures.empty() ? 0 : 1;
}
