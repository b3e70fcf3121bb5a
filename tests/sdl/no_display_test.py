#!/usr/bin/env python3
"""Without an X11 or Wayland display OpenDisplay fails and says why in one
line on standard error, instead of opening an invisible window; a driver the
user chose is used as chosen.   no_display_test.py <input_echo>"""

import os
import subprocess
import sys

from xsession import check, main

SESSION = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")


def run(extra, *args):
    env = {k: v for k, v in os.environ.items() if k not in SESSION}
    env.update(extra)
    done = subprocess.run([sys.argv[1], *args], env=env, capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout.splitlines(), done.stderr.splitlines()


def unused_display():
    number = 4242
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def test():
    for case, extra in [("no display at all", {}), ("a display nobody serves", {"DISPLAY": unused_display()})]:
        status, out, err = run(extra)
        check(status == 2 and out == ["open 0"], f"{case}: status {status}, output {out}")
        check(len(err) == 1 and err[0].startswith("pelk: "), f"{case}: standard error {err}")

    status, out, err = run({"SDL_VIDEODRIVER": "dummy"}, "3")
    check(status == 0 and out[:1] == ["open 1"], f"chosen dummy driver: status {status}, output {out}, {err}")


main(test)
