#!/usr/bin/env python3
"""Pads through the page's Gamepad API, from a stand-in of
navigator.getGamepads that the test scripts: a pad with the standard mapping
connects in its slot, presses, moves its sticks and triggers, and goes with
a button held, which is released; a pad without the standard mapping is
left out.
    gamepad_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served, wait_until

PAGE = "tests/web/gamepad_echo.html"

# The stand-in: slots the test fills, each a pad as the Gamepad API gives it.
STAND_IN = """
window.testPads = [null, null, null, null];
Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => window.testPads});
window.setTestPad = (slot, mapping, pressed, axes, triggers) => {
  const buttons = [];
  for (let index = 0; index < 17; ++index)
    buttons.push({pressed: pressed.includes(index), value: pressed.includes(index) ? 1 : 0});
  buttons[6].value = triggers[0];
  buttons[7].value = triggers[1];
  window.testPads[slot] = {index: slot, connected: true, mapping: mapping, buttons: buttons, axes: axes};
};
"""

# (script, the lines it gives, in order); buttons by their standard index.
STEPS = [
    ("setTestPad(1, 'standard', [], [0, 0, 0, 0], [0, 0])", ["connected 0"]),
    ("setTestPad(1, 'standard', [0], [0, 0, 0, 0], [0, 0])", ["pad 0 down 0"]),
    ("setTestPad(1, 'standard', [0, 16], [0, 0, 0, 0], [0, 0])", ["pad 0 down 10"]),
    ("setTestPad(1, 'standard', [16], [-1, 0.5, 0, 0], [0, 1])",
     ["pad 0 up 0", "pad 0 axis 0 -32767", "pad 0 axis 1 11092", "pad 0 axis 5 32767"]),
    ("setTestPad(2, '', [0, 1], [1, 1, 1, 1], [1, 1])", []),
    ("setTestPad(1, 'standard', [16, 12, 15], [-1, 0.5, 0, 0], [0, 1])", ["pad 0 down 11", "pad 0 down 14"]),
    ("testPads[1] = null", ["pad 0 up 10", "pad 0 up 11", "pad 0 up 14", "disconnected 0"]),
    ("setTestPad(3, 'standard', [5], [0, 0, 0, -1], [0, 0])", ["connected 0", "pad 0 down 5", "pad 0 axis 3 -32767"]),
]


def pad_lines(page):
    return [line for line in page.output() if line.startswith(("pad ", "connected ", "disconnected "))]


def test():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{PAGE}")
        wait_until(lambda: "open 1" in page.output(), "the display to open")
        page.script(STAND_IN)
        expected = []
        for script, lines in STEPS:
            page.script(script)
            expected += lines
            if lines:
                wait_until(lambda: len(pad_lines(page)) >= len(expected), f"the lines of {script}")
            # A step that gives nothing is seen by the next one's poll.
            check(pad_lines(page)[:len(expected)] == expected,
                  f"after {script}: {pad_lines(page)}, not {expected}")
        check(pad_lines(page) == expected, f"more lines than asked for: {pad_lines(page)}")


main(test)
