#!/usr/bin/env python3
"""Pointer positions arrive in frame pixels after the scaling and the bars;
left is button 0, right button 1; the middle button and the wheel only move
the pointer; what is held when the window loses the focus is released;
SIGINT ends the program with status 0.   mouse_test.py <input_echo>"""

import sys

from xsession import XSession, check, main, wait_until

# 1280 x 720 shows the 400 x 300 frame at scale 2 from (240, 60) to (1039, 659).
CLICKS = [
    # (screen x, y, xdotool button, frame x, y, lines the click gives)
    (500, 300, 1, 130, 120, ["button down 0", "button up 0"]),
    (901, 501, 3, 330, 220, ["button down 1", "button up 1"]),
    (240, 60, 1, 0, 0, ["button down 0", "button up 0"]),
    (1039, 659, 3, 399, 299, ["button down 1", "button up 1"]),
    (700, 400, 2, 230, 170, []),   # middle
    (702, 402, 4, 231, 171, []),   # wheel up
    (704, 404, 5, 232, 172, []),   # wheel down
    (5, 5, 1, 0, 0, ["button down 0", "button up 0"]),         # top-left bar
    (1275, 715, 1, 399, 299, ["button down 0", "button up 0"]),  # bottom-right bar
]


def test():
    with XSession(layout="es") as x:
        echo, window = x.start_echo([sys.argv[1]])

        for screen_x, screen_y, button, frame_x, frame_y, expected in CLICKS:
            x.xdotool("mousemove", str(screen_x), str(screen_y))
            echo.wait_line(f"move {frame_x} {frame_y}")
            x.xdotool("click", str(button))
            if not expected:
                # A right click after it shows that the click itself gave nothing.
                x.xdotool("click", "3")
                expected = ["button down 1", "button up 1"]
            got = echo.wait_line(expected[-1]) + expected[-1:]
            check(got == expected, f"button {button} at ({screen_x}, {screen_y}) gave {got}")

        # Shift and the left button held while another window takes the focus.
        x.xdotool("mousemove", "500", "300")
        echo.wait_line("move 130 120")
        x.xdotool("keydown", "50")
        x.xdotool("mousedown", "1")
        echo.wait_line("button down 0")
        other = x.start([sys.argv[1]], log_name="input_echo_other")
        check(other.next_line() == "open 1", "the second display did not open")
        others = wait_until(lambda: [w for w in (x.try_run("xdotool", "search", "--onlyvisible", "--name",
                                                           "pelk input echo") or "").split() if w != window],
                            "the second window")
        x.wait_focus(others[0])
        got = echo.wait_line("button up 0")
        check("key up 16" in got, f"Shift was not released on the focus loss: {got}")
        other.process.terminate()
        other.wait_exit()
        x.xdotool("keyup", "50")
        x.xdotool("mouseup", "1")

        echo.process.send_signal(2)
        status = echo.wait_exit()
        check(status == 0, f"SIGINT ended the program with status {status}")


main(test)
