#!/usr/bin/env python3
"""What the canvas's DOM events deliver to the receivers, through the input
echo program's page: the first key asks for full screen, where the frame is
placed again at the largest whole factor, centred; keys by their physical
position as the Spanish layout's virtual keys; the pointer in frame pixels,
left button 0, right button 1, the middle button only a move, a button
pressed while another is held; a drag out of the canvas keeps its release
and is clamped to the frame's edge; a burst of keys in one script task
loses none; what is held when the window loses the focus or the page is
hidden is released.
    input_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served, wait_until

PAGE = "tests/web/input_echo.html"
FRAME_WIDTH, FRAME_HEIGHT = 400, 300

KEYS = [
    # (KeyboardEvent.code, virtual key)
    ("KeyA", 65), ("Digit0", 48), ("Semicolon", 192), ("Backslash", 191), ("Equal", 221),
    ("ShiftRight", 16), ("AltRight", 18), ("Escape", 27), ("NumpadEnter", 13),
    ("Numpad7", 36),  # Num Lock off
    ("F11", 122),
]

CLICKS = [
    # (frame x, y, button, lines the click gives)
    (130, 120, "left", ["button down 0", "button up 0"]),
    (330, 220, "right", ["button down 1", "button up 1"]),
    (0, 0, "left", ["button down 0", "button up 0"]),
    (399, 299, "right", ["button down 1", "button up 1"]),
    (230, 170, "middle", []),
]


def check_placed(page):
    """The canvas at the largest whole factor that fits its stage, centred."""
    stage_width, stage_height = page.stage_size()
    scale = max(1, min(stage_width // FRAME_WIDTH, stage_height // FRAME_HEIGHT))
    expected = [(stage_width - FRAME_WIDTH * scale) // 2, (stage_height - FRAME_HEIGHT * scale) // 2,
                FRAME_WIDTH * scale, FRAME_HEIGHT * scale]
    box, _ = page.canvas_box()
    check(box == expected, f"the canvas is at {box} on the {stage_width} x {stage_height} stage, not at {expected}")
    return True


def full_screen(page):
    return page.script("return document.fullscreenElement && document.fullscreenElement.id") == "stage"


class Echo:
    """The page's output lines, read in order."""

    def __init__(self, page):
        self.page = page
        self.read = 0

    def wait_lines(self, expected, what):
        def arrived():
            lines = self.page.output()[self.read:]
            return lines[:len(expected)] if len(lines) >= len(expected) else None
        got = wait_until(arrived, what)
        self.read += len(expected)
        check(got == expected, f"{what}: got {got}, expected {expected}")


def test_at(base, pixel_ratio):
    with chromium(pixel_ratio) as driver:
        page = Page(driver, f"{base}/{PAGE}")
        echo = Echo(page)
        # The first poll delivers the pointer's start, (0, 0).
        echo.wait_lines(["open 1", "move 0 0"], "the display to open and the first poll")
        check(driver.title == "pelk input echo niño", f"the Latin-1 title reads {driver.title!r}")

        check_placed(page)
        check(not full_screen(page), "the page is in full screen before any key")
        window_stage = page.stage_size()
        for code, key in KEYS:
            page.press(code)
            echo.wait_lines([f"key down {key}", f"key up {key}"], code)
        check(full_screen(page), "the first key did not bring the stage to full screen")
        wait_until(lambda: page.stage_size() != window_stage and check_placed(page), "the frame placed in full screen")

        for frame_x, frame_y, button, expected in CLICKS:
            page.pointer(frame_x, frame_y, "mouseMoved")
            echo.wait_lines([f"move {frame_x} {frame_y}"], f"the move to ({frame_x}, {frame_y})")
            page.pointer(frame_x, frame_y, "mousePressed", button)
            page.pointer(frame_x, frame_y, "mouseReleased", button)
            if not expected:
                # A right click after it shows that the click itself gave nothing.
                page.pointer(frame_x, frame_y, "mousePressed", "right")
                page.pointer(frame_x, frame_y, "mouseReleased", "right")
                expected = ["button down 1", "button up 1"]
            echo.wait_lines(expected, f"the {button} click at ({frame_x}, {frame_y})")

        # Pressed inside, released over the bar left of and above the frame.
        page.pointer(5, 5, "mouseMoved")
        echo.wait_lines(["move 5 5"], "the move to (5, 5)")
        page.pointer(5, 5, "mousePressed", "left")
        echo.wait_lines(["button down 0"], "the press at (5, 5)")
        page.pointer(-20, -4, "mouseMoved", "left")
        echo.wait_lines(["move 0 0"], "the drag over the bars")
        page.pointer(-20, -4, "mouseReleased", "left")
        echo.wait_lines(["button up 0"], "the release over the bars")

        # A chord: right pressed and released while left is held.
        page.pointer(50, 50, "mouseMoved")
        echo.wait_lines(["move 50 50"], "the move to (50, 50)")
        for action, button, held in [("mousePressed", "left", ["left"]), ("mousePressed", "right", ["left", "right"]),
                                     ("mouseReleased", "right", ["left"]), ("mouseReleased", "left", [])]:
            page.pointer(50, 50, action, button, held)
        echo.wait_lines(["button down 0", "button down 1", "button up 1", "button up 0"], "the chord")

        # 2,000 transitions in one script task, then Escape: all arrive, in order.
        page.script("""
            const canvas = document.getElementById('canvas');
            const send = (type, code) => canvas.dispatchEvent(new KeyboardEvent(type, {code: code}));
            for (let i = 0; i < 1000; ++i) { send('keydown', 'KeyA'); send('keyup', 'KeyA'); }
            send('keydown', 'Escape');
            send('keyup', 'Escape');""")
        echo.wait_lines(["key down 65", "key up 65"] * 1000 + ["key down 27", "key up 27"], "the burst of keys")

        # Held while the window loses the focus, and while the page is hidden.
        page.key("ShiftLeft", True)
        page.pointer(50, 50, "mousePressed", "left")
        echo.wait_lines(["key down 16", "button down 0"], "Shift and the left button held")
        page.script("window.dispatchEvent(new Event('blur'))")
        echo.wait_lines(["key up 16", "button up 0"], "the releases on the window's blur")
        page.pointer(50, 50, "mouseReleased", "left")
        echo.wait_lines(["button up 0"], "the late release")
        page.key("ShiftLeft", True)
        echo.wait_lines(["key down 16"], "Shift held again")
        page.script("""
            Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
            document.dispatchEvent(new Event('visibilitychange'));
            delete document.visibilityState;""")
        echo.wait_lines(["key up 16"], "the release when the page is hidden")
        page.key("ShiftLeft", False)
        page.press("KeyB")
        echo.wait_lines(["key up 16", "key down 66", "key up 66"], "keys after the page is shown again")


def test():
    """On a plain screen and on one of two device pixels per CSS pixel, where
    whole-factor scaling and the pointer work in device pixels."""
    with served(pages_folder()) as base:
        for pixel_ratio in (1, 2):
            test_at(base, pixel_ratio)


main(test)
