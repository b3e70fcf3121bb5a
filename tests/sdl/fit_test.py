#!/usr/bin/env python3
"""A frame larger than the screen is shrunk to fit it, full screen, its shape
kept between black bars, never cropped: 1920 x 1080 on a bare 1280 x 800
server shows at 1280 x 720 with bars of 40 rows above and below.
fit_test.py <big_frame>"""

import sys

from xsession import XSession, check, main, wait_until

WIDTH, HEIGHT = 1280, 800
BLACK, RED, BLUE = 0x000000, 0xFF0000, 0x0000FF

# (x, y, colour) on the screen: the bars, the frame's red border on every
# side (8 frame pixels, 5 on the screen) and its blue inside.
EXPECTED = [
    (640, 20, BLACK), (640, 780, BLACK),
    (640, 42, RED), (640, 757, RED), (2, 400, RED), (1277, 400, RED),
    (640, 400, BLUE), (10, 50, BLUE), (1269, 749, BLUE),
]


def shown(x):
    picture = x.screenshot("fit.png")
    wrong = [(px, py, colour, picture.pixel(px, py)) for px, py, colour in EXPECTED
             if picture.pixel(px, py) != colour]
    return None if wrong else picture


def test():
    with XSession(layout=None, window_manager=False, size=(WIDTH, HEIGHT)) as x:
        program = x.start([sys.argv[1], "1920", "1080"])
        check(program.next_line() == "abierto 1", f"the display did not open: {program.stderr()}")
        x.wait_full_screen(x.window("pelk big frame"))
        wait_until(lambda: shown(x), "the frame shrunk to 1280 x 720 between bars (see fit.png)")
        program.process.terminate()
        status = program.wait_exit()
        check(status == 0, f"SIGTERM ended the program with status {status}: {program.stderr()}")


if __name__ == "__main__":
    main(test)
