#!/usr/bin/env python3
"""Pads through SDL's game controller layer: a virtual joystick, made a game
controller by a mapping in SDL's database, connects, presses, moves its
axes, is unplugged with a button held (which is released) and plugged in
again.   gamepad_test.py <virtual_pad_echo>"""

import sys

from xsession import XSession, check, main

# The virtual joystick's identifier, as SDL forms it from the virtual bus,
# the name "pelk virtual pad" and its plain joystick type; the raw buttons
# and axes are mapped out of order, so only the mapping explains the lines.
MAPPING = ("ff00000070656c6b2076697274007600,pelk virtual pad,"
           "a:b3,b:b2,x:b1,y:b0,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
           "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
           "leftx:a1,lefty:a0,rightx:a2,righty:a3,lefttrigger:+a5,righttrigger:+a4,")

# (xdotool action, key, the lines it gives, in order)
STEPS = [
    ("key", "c", ["attached 1", "connected 0"]),
    ("keydown", "3", ["pad 0 down 0"]),
    ("keyup", "3", ["pad 0 up 0"]),
    ("keydown", "0", ["pad 0 down 3"]),
    ("keyup", "0", ["pad 0 up 3"]),
    ("keydown", "l", ["pad 0 axis 0 -32767"]),
    ("keyup", "l", ["pad 0 axis 0 0"]),
    ("keydown", "t", ["pad 0 axis 5 32767"]),
    ("keyup", "t", ["pad 0 axis 5 0"]),
    ("keydown", "2", ["pad 0 down 1"]),
    ("key", "d", ["pad 0 up 1", "disconnected 0"]),
    ("keyup", "2", []),
    ("key", "c", ["attached 1", "connected 0"]),
    ("keydown", "9", ["pad 0 down 4"]),
    ("keyup", "9", ["pad 0 up 4"]),
]


def test():
    with XSession(layout="us") as x:
        x.env["SDL_GAMECONTROLLERCONFIG"] = MAPPING
        echo, _ = x.start_echo([sys.argv[1]])
        for action, key, expected in STEPS:
            x.xdotool(action, key)
            x.xdotool("key", "m")
            got = echo.wait_line("mark")
            check(got == expected, f"{action} {key} gave {got}, not {expected}")
        echo.process.send_signal(2)
        check(echo.wait_exit() == 0, "SIGINT did not end the program with status 0")


main(test)
