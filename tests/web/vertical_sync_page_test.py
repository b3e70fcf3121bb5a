#!/usr/bin/env python3
"""Frames that wait for the vertical blank on a page are put in the
browser's animation frames, one at most in each, so the display's refresh
paces the program.
    vertical_sync_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served, wait_until

PAGE = "tests/web/vertical_sync.html"
FRAMES = 30


def test():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{PAGE}")
        wait_until(lambda: page.output()[:2] == ["sincronía 1", "refresco 0"], "the display to open")
        # From now on: each animation frame counted, and each put noted
        # with whether an animation frame was running it.
        page.script("""
            const request = window.requestAnimationFrame.bind(window);
            const put = CanvasRenderingContext2D.prototype.putImageData;
            Object.assign(Module, {animationFrames: 0, inAnimationFrame: false, puts: 0, putsOutside: 0,
                                   putsInOneFrame: 0, mostInOneFrame: 0});
            window.requestAnimationFrame = function(callback) {
                return request(function(time) {
                    ++Module.animationFrames;
                    Module.inAnimationFrame = true;
                    Module.putsInOneFrame = 0;
                    try {
                        callback(time);
                    } finally {
                        Module.inAnimationFrame = false;
                    }
                });
            };
            // The animation frame asked before these wrappers is not counted.
            CanvasRenderingContext2D.prototype.putImageData = function() {
                if (!Module.animationFrames)
                    return put.apply(this, arguments);
                ++Module.puts;
                if (!Module.inAnimationFrame)
                    ++Module.putsOutside;
                Module.mostInOneFrame = Math.max(Module.mostInOneFrame, ++Module.putsInOneFrame);
                return put.apply(this, arguments);
            };""")
        wait_until(lambda: page.script("return Module.puts") >= FRAMES, f"{FRAMES} frames")
        outside, most = page.script("return [Module.putsOutside, Module.mostInOneFrame]")
        check(outside == 0, f"{outside} frames were put outside an animation frame")
        check(most == 1, f"{most} frames were put in one animation frame")


main(test)
