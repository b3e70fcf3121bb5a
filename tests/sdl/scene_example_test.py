#!/usr/bin/env python3
"""The scene example in a real window: after writing its log it shows the
textured sphere and the orange cube, moving from frame to frame, and Escape
ends it with status 0.   scene_example_test.py <pelk_scene_example>
(its assets sit beside the program)"""

import os
import sys

from xsession import SCREEN_HEIGHT, SCREEN_WIDTH, XSession, check, main, wait_until

TITLE = ":: P E L K :: escena"
BACKGROUND = 0x101820


def orange(pixel):
    r, g, b = pixel >> 16, pixel >> 8 & 0xFF, pixel & 0xFF
    return r > 120 and r > g + 40 and g > b + 20


def blue(pixel):
    r, g, b = pixel >> 16, pixel >> 8 & 0xFF, pixel & 0xFF
    return b > 120 and b > r + 40


def census(shot):
    """How many sampled pixels are orange and blue, and a signature of the frame."""
    counts = [0, 0]
    signature = []
    for y in range(0, SCREEN_HEIGHT, 4):
        for x in range(0, SCREEN_WIDTH, 4):
            pixel = shot.pixel(x, y)
            counts[0] += orange(pixel)
            counts[1] += blue(pixel)
            signature.append(pixel != BACKGROUND and pixel != 0)
    return counts, signature


def test():
    example = os.path.abspath(sys.argv[1])
    with XSession(layout="es") as x:
        program = x.start([example], cwd=os.path.dirname(example), log_name="pelk_scene_example")
        program.wait_line("40 frames rendered; log written to scene.log")
        window = x.window(TITLE)
        x.wait_full_screen(window)
        x.wait_focus(window)

        def drawn():
            counts, signature = census(x.screenshot("scene.png"))
            return signature if counts[0] > 20 and counts[1] > 5 else None

        first = wait_until(drawn, "the sphere (blue texels) and the cube (orange)")
        wait_until(lambda: (drawn() or first) != first, "the objects to move")
        x.xdotool("key", "Escape")
        status = program.wait_exit(10)
        check(status == 0, f"Escape ended the example with status {status}: {program.stderr()}")


main(test)
