#!/usr/bin/env python3
"""A change of the screen's size through xrandr reaches a full-screen
program as a new display size, fitted again, under a window manager.
Xvfb's screen keeps the size it started with, so the screen changed is a
nested Xephyr's.
screen_change_test.py <display_size>"""

import os
import subprocess
import sys

from xsession import Program, XSession, check, main, wait_until

TITLE = "pelk display size"


def start_xephyr(env):
    """A nested server on the session's display: (process, its display)."""
    read_end, write_end = os.pipe()
    log = open("xephyr.log", "w")
    xephyr = subprocess.Popen(["Xephyr", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                               "-screen", "1024x768"], env=env, pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    # It writes its number once it takes clients; an end before that closes the pipe.
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    check(number, "Xephyr did not start (see xephyr.log)")
    return xephyr, f":{number}"


def run(env, *argv):
    return subprocess.run(argv, env=env, capture_output=True, text=True, timeout=20)


def test():
    with XSession(layout=None, window_manager=False) as x:
        xephyr, display = start_xephyr(x.env)
        env = dict(x.env, DISPLAY=display)
        helpers = [xephyr]
        try:
            helpers.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
            wait_until(lambda: "_NET_CLIENT_LIST(WINDOW)" in run(env, "xprop", "-root", "_NET_CLIENT_LIST").stdout,
                       "the window manager to manage windows")
            program = Program([sys.argv[1]], env, None, "display_size")
            helpers.append(program)
            program.wait_line("medida 1024 768 escala 3")
            for width, height, scale in [(800, 600, 2), (1152, 864, 3)]:
                changed = run(env, "xrandr", "-s", f"{width}x{height}")
                check(changed.returncode == 0, f"xrandr -s {width}x{height}: {changed.stderr}")
                program.wait_line(f"medida {width} {height} escala {scale}")
            check(run(env, "wmctrl", "-c", TITLE).returncode == 0, "no window to close")
            status = program.wait_exit()
            check(status == 0, f"ended with status {status}: {program.stderr()}")
        finally:
            for helper in reversed(helpers):
                if isinstance(helper, Program):
                    helper.stop()
                elif helper.poll() is None:
                    helper.terminate()
                    helper.wait(10)


if __name__ == "__main__":
    main(test)
