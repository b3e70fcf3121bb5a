#!/usr/bin/env python3
"""The SDL2 device keeps the table of what every device's ShowFrame does, on
an X display of its own.   show_frame_test.py <show_frame_sdl_test>"""

import sys

from xsession import XSession, check, main


def test():
    with XSession() as x:
        cases = x.start([sys.argv[1]])
        status = cases.wait_exit()
        output = []
        while not cases.lines.empty():
            output.append(cases.lines.get())
        check(status == 0, f"status {status}:\n" + "\n".join(output) + cases.stderr())


main(test)
