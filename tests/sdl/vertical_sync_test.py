#!/usr/bin/env python3
"""Frames that wait for the vertical blank come no faster than the display
refreshes, with no pacing of the program's own: at the rate the device
reports, or, where the display reports none (Xvfb), the 60 Hz SDL then
assumes.
vertical_sync_test.py <vertical_sync>"""

import sys

from xsession import XSession, check, main

TITLE = "pelk vertical sync"
ASSUMED_RATE = 60
BATCH = 60


def test():
    with XSession() as x:
        program = x.start([sys.argv[1]])
        check(program.next_line() == "sincronía 1", f"no vertical sync: {program.stderr()}")
        reported = float(program.next_line().split()[1])
        rate = reported if reported > 0 else ASSUMED_RATE
        window = x.window(TITLE)
        # Frames are shown, and so wait, only while the window has the focus:
        # the batch under way when it came may have been partly unshown.
        x.wait_focus(window)
        program.next_line()
        seconds = float(program.next_line().split()[1])
        # A lower bound on the time alone: a loaded machine only slows frames down.
        check(BATCH / seconds <= rate * 1.1, f"{BATCH} frames in {seconds} s on a display of {rate} Hz")
        x.run("wmctrl", "-c", TITLE)
        status = program.wait_exit()
        check(status == 0, f"ended with status {status}: {program.stderr()}")


if __name__ == "__main__":
    main(test)
