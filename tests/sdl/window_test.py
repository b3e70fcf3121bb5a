#!/usr/bin/env python3
"""Where the demo's frame goes, whatever the window system does:
- on a bare X server of 1024 x 768 (no window manager to act on the
  full-screen request) the window covers the screen and the frame sits in
  its middle at scale 2 between black bars;
- windowed (PELK_WINDOWED=1, under a window manager) the frame is centred
  in the window at the largest whole factor that fits, through resizes;
  Alt+Enter switches to full screen and back, and its Enter reaches no
  receiver (the Alt does).
window_test.py <pelk_demo> <input_echo> (ico.tga sits beside the demo)"""

import os
import sys

from demo_frame import FRAME_HEIGHT, FRAME_WIDTH, TITLE, check_presented_frame, load_sprite
from xsession import XSession, check, main, wait_until


def start_demo(x, demo, env=None):
    saved = dict(x.env)
    x.env.update(env or {})
    # From its own folder, where its sprite is.
    program = x.start([demo], cwd=os.path.dirname(demo), log_name="pelk_demo")
    x.env = saved
    return program, x.window(TITLE)


def end_with_escape(x, program, window):
    # A key sent to the window itself (xdotool key --window) is a press and
    # a release sent to it apart: the demo may destroy its window on the press,
    # and sending the release then fails. Pressed on the keyboard, the key
    # goes where the focus is, whatever follows.
    x.xdotool("windowactivate", "--sync", window)
    x.wait_focus(window)
    x.xdotool("key", "Escape")
    status = program.wait_exit(10)
    check(status == 0, f"Escape ended the demo with status {status}: {program.stderr()}")


def bare_server(demo, sprite):
    with XSession(layout=None, window_manager=False, size=(1024, 768)) as x:
        program, window = start_demo(x, demo)
        x.wait_full_screen(window)
        check_presented_frame(x, sprite, 2)
        # Without a window manager the keyboard focus follows the pointer.
        x.xdotool("mousemove", "512", "384")
        x.xdotool("key", "Escape")
        status = program.wait_exit(10)
        check(status == 0, f"Escape ended the demo with status {status}: {program.stderr()}")


def fitting_scale(geometry):
    return max(1, min(geometry[2] // FRAME_WIDTH, geometry[3] // FRAME_HEIGHT))


def windowed(demo, sprite):
    with XSession(layout="es") as x:
        program, window = start_demo(x, demo, {"PELK_WINDOWED": "1"})
        geometry = x.wait_windowed(window)
        check(geometry[2:] == (800, 600), f"the window opened at {geometry[2:]}, not the frame at scale 2")
        x.wait_focus(window)
        check_presented_frame(x, sprite, 2, window)
        # Sizes either side of a whole factor; the frame is then centred at the largest that fits.
        for width, height in [(1000, 640), (799, 650), (600, 300), (430, 330)]:
            x.xdotool("windowsize", "--sync", window, str(width), str(height))
            geometry = wait_until(lambda: (g := x.geometry(window)) and g[2:] == (width, height) and g,
                                  f"the window to be {width}x{height}")
            check_presented_frame(x, sprite, fitting_scale(geometry), window)

        x.xdotool("key", "--window", window, "alt+Return")
        x.wait_full_screen(window)
        check_presented_frame(x, sprite, 2)
        x.xdotool("key", "--window", window, "alt+Return")
        x.wait_windowed(window)
        check(program.process.poll() is None, "Alt+Enter ended the demo")
        end_with_escape(x, program, window)


def switch_key_taken(echo_program):
    with XSession(layout="es") as x:
        x.env["PELK_WINDOWED"] = "1"
        echo = x.start([echo_program])
        check(echo.next_line() == "open 1", "the display did not open")
        window = x.window("pelk input echo")
        x.wait_windowed(window)
        x.wait_focus(window)
        x.xdotool("key", "alt+Return")
        x.wait_full_screen(window)
        x.xdotool("key", "Return")
        got = [line for line in echo.wait_line("key up 13") if line.startswith("key ")]
        check(got == ["key down 18", "key up 18", "key down 13"], f"Alt+Enter, then Enter, delivered {got}")


def test():
    demo = os.path.abspath(sys.argv[1])
    sprite = load_sprite(os.path.join(os.path.dirname(demo), "ico.tga"))
    bare_server(demo, sprite)
    windowed(demo, sprite)
    switch_key_taken(sys.argv[2])


main(test)
