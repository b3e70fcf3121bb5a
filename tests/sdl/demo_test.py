#!/usr/bin/env python3
"""The demo in a real window: the screen shows the 400 x 300 frame scaled by
2 between black bars, white with the sprite, each frame pixel a 2 x 2 block;
a second window taking the focus stops the drawing and giving it back
resumes it; a close request and Escape each end the demo with status 0.
demo_test.py <pelk_demo> (ico.tga sits beside the program)"""

import os
import subprocess
import sys
import time

from demo_frame import TITLE, check_presented_frame, load_sprite
from xsession import XSession, check, main, wait_until


def check_focus_pauses_drawing(x, demo_window):
    # The second window sits in a corner; the rest of the frame stays visible.
    other = x.start(["xmessage", "-geometry", "+0+0", "segunda ventana"], log_name="xmessage")
    other_window = x.window("xmessage")
    x.wait_focus(other_window)

    def still():
        first = x.screenshot("paused.png").data
        time.sleep(0.5)
        return first if x.screenshot("paused.png").data == first else None

    paused = wait_until(still, "drawing to stop without the focus", interval=0.1)
    time.sleep(0.5)
    check(x.screenshot("paused.png").data == paused, "drawing went on without the focus")

    x.xdotool("windowactivate", demo_window)
    x.wait_focus(demo_window)
    wait_until(lambda: x.screenshot("resumed.png").data != paused, "drawing to resume with the focus",
               interval=0.1)
    other.stop()


def start_demo(x, demo):
    program = x.start([demo], cwd=os.path.dirname(demo), log_name="pelk_demo")
    window = x.window(TITLE)
    x.wait_full_screen(window)
    x.wait_focus(window)
    return program, window


def test():
    demo = os.path.abspath(sys.argv[1])
    sprite = load_sprite(os.path.join(os.path.dirname(demo), "ico.tga"))
    with XSession(layout="es") as x:
        program, window = start_demo(x, demo)
        check_presented_frame(x, sprite, 2)
        check_focus_pauses_drawing(x, window)
        x.run("wmctrl", "-c", TITLE)
        status = program.wait_exit(10)
        check(status == 0, f"the close request ended the demo with status {status}: {program.stderr()}")

        program, window = start_demo(x, demo)
        x.xdotool("key", "Escape")
        status = program.wait_exit(10)
        check(status == 0, f"Escape ended the demo with status {status}: {program.stderr()}")


main(test)
