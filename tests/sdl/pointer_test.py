#!/usr/bin/env python3
"""The pointer registry: the middle button with its place, and the wheel's
four directions in whole notches, beside the mouse registry's buttons; with
the pointer held in the window, its motion.   pointer_test.py <input_echo>"""

import sys

from xsession import XSession, check, main

# 1280 x 720 shows the 400 x 300 frame at scale 2 from (240, 60) to (1039, 659).
CLICKS = [
    # (screen x, y, xdotool button, frame x, y, pointer lines the click gives)
    (700, 400, 2, 230, 170, ["pointer down 2 at 230 170", "pointer up 2 at 230 170"]),
    (500, 300, 1, 130, 120, ["pointer down 0 at 130 120", "pointer up 0 at 130 120"]),
    (702, 402, 4, 231, 171, ["wheel 0 120 notches 0 1"]),
    (704, 404, 5, 232, 172, ["wheel 0 -120 notches 0 -1"]),
    (706, 406, 6, 233, 173, ["wheel -120 0 notches -1 0"]),
    (708, 408, 7, 234, 174, ["wheel 120 0 notches 1 0"]),
]


def test():
    with XSession(layout="es") as x:
        echo, _ = x.start_echo([sys.argv[1], "--pointer"])

        for screen_x, screen_y, button, frame_x, frame_y, expected in CLICKS:
            x.xdotool("mousemove", str(screen_x), str(screen_y))
            echo.wait_line(f"move {frame_x} {frame_y}")
            x.xdotool("click", str(button))
            # A right click after it closes what the click gave.
            x.xdotool("click", "3")
            marker = f"pointer up 1 at {frame_x} {frame_y}"
            got = [line for line in echo.wait_line(marker)
                   if line.startswith(("pointer ", "wheel "))]
            want = expected + [f"pointer down 1 at {frame_x} {frame_y}"]
            check(got == want, f"button {button} at ({screen_x}, {screen_y}) gave {got}, not {want}")

        echo.process.send_signal(2)
        status = echo.wait_exit()
        check(status == 0, f"SIGINT ended the program with status {status}")

    with XSession(layout="es") as x:
        echo, _ = x.start_echo([sys.argv[1], "--pointer", "--hold"], log_name="input_echo_held")
        # The marker click comes once the motions before it were delivered.
        x.xdotool("mousemove_relative", "--", "30", "-20")
        x.xdotool("click", "3")
        lines = []
        while not (line := echo.next_line()).startswith("pointer up 1 at "):
            lines.append(line)
        moved = [tuple(map(int, line.split()[1:])) for line in lines if line.startswith("motion ")]
        total = (sum(dx for dx, _ in moved), sum(dy for _, dy in moved))
        check(total == (30, -20), f"the held pointer moved by {total}, not (30, -20)")
        echo.process.send_signal(2)
        check(echo.wait_exit() == 0, "SIGINT did not end the program with status 0")


main(test)
