#!/usr/bin/env python3
"""The text registry gives what the layout types: the same string typed
under the US, Spanish and German layouts arrives as the same UTF-8, while
the keys differ.   typed_text_test.py <input_echo>"""

import sys

from xsession import XSession, check, main

TYPED = "Hi; it's [ok]/?@ {x} <y>"
# Typed last; it is nowhere in TYPED, so its line ends what the string gave.
MARKER = "."


def test():
    for layout in ("us", "es", "de"):
        with XSession(layout=layout) as x:
            echo, _ = x.start_echo([sys.argv[1], "--text"], log_name=f"input_echo_{layout}")
            x.xdotool("type", TYPED + MARKER)
            lines = echo.wait_line(f"text {MARKER}")
            got = "".join(line[len("text "):] for line in lines if line.startswith("text "))
            check(got == TYPED, f"under the {layout} layout the text registry got {got!r}, not {TYPED!r}")
            echo.process.send_signal(2)
            check(echo.wait_exit() == 0, "SIGINT did not end the program with status 0")


main(test)
