#!/usr/bin/env python3
"""The pointer and text registries through the input echo page that echoes
them too: the middle button with its place, the wheel both ways in whole
notches, and the characters the keys type, in UTF-8, each after its key's
down.
    input_more_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served, wait_until

PAGE = "tests/web/input_echo_all.html"
FRAME_WIDTH, FRAME_HEIGHT = 400, 300


def wait_for(page, wanted, what):
    """The output's lines up to the first that is wanted; the lines before it."""
    def arrived():
        lines = page.output()
        return (lines[:lines.index(wanted)],) if wanted in lines else None
    return wait_until(arrived, what)[0]


def placed_in_full_screen(page):
    """The stage in full screen and the canvas centred at the largest whole factor in it."""
    if page.script("return document.fullscreenElement && document.fullscreenElement.id") != "stage":
        return False
    stage_width, stage_height = page.stage_size()
    scale = max(1, min(stage_width // FRAME_WIDTH, stage_height // FRAME_HEIGHT))
    box, _ = page.canvas_box()
    return box == [(stage_width - FRAME_WIDTH * scale) // 2, (stage_height - FRAME_HEIGHT * scale) // 2,
                   FRAME_WIDTH * scale, FRAME_HEIGHT * scale]


def test():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{PAGE}")
        wait_for(page, "open 1", "the display to open")
        # The first key brings the stage to full screen, which moves the
        # canvas: the clicks come once it is in place.
        page.press("KeyQ")
        wait_until(lambda: placed_in_full_screen(page), "the frame placed in full screen")

        page.pointer(230, 170, "mouseMoved")
        wait_for(page, "move 230 170", "the move to (230, 170)")
        page.pointer(230, 170, "mousePressed", "middle")
        page.pointer(230, 170, "mouseReleased", "middle")
        wait_for(page, "pointer up 2 at 230 170", "the middle click")
        check("pointer down 2 at 230 170" in page.output(), "the middle button's press did not arrive")

        (x, y, width, _), (frame_width, _) = page.canvas_box()
        scale = width / frame_width
        for delta_x, delta_y, line in [(0, -100, "wheel 0 120 notches 0 1"), (0, 100, "wheel 0 -120 notches 0 -1"),
                                       (100, 0, "wheel 120 0 notches 1 0")]:
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": (x + 100.5 * scale), "y": (y + 100.5 * scale),
                "deltaX": delta_x, "deltaY": delta_y})
            wait_for(page, line, f"the wheel by ({delta_x}, {delta_y})")

        for code, key, character in [("KeyH", 72, "H"), ("Semicolon", 192, "ñ"), ("Digit2", 50, "@"),
                                     ("KeyE", 69, "€")]:
            driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": "keyDown", "code": code, "key": character, "text": character})
            driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "code": code, "key": character})
            before = wait_for(page, f"text {character}", f"the text of {code}")
            check(before[-1] == f"typed key down {key}", f"{character!r} did not follow its key's down: {before[-3:]}")


main(test)
