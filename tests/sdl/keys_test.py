#!/usr/bin/env python3
"""Under the Spanish layout every key of the table reaches the input layer as
the virtual-key code Windows reports for it; a held key repeats; SIGTERM ends
the program with status 0.   keys_test.py <input_echo>"""

import sys

from xsession import XSession, check, main

# (X keycode of the physical key, what it is, virtual-key code); xdotool reads
# a number below 10 as a key name, so Escape (keycode 9) goes by its name.
KEYS = [
    (20, "' ?", 219), (21, "¡ ¿", 221), (34, "dead ` ^", 186), (35, "+ *", 187),
    (47, "ñ", 192), (48, "dead ´ ¨", 222), (51, "ç", 191), (94, "< >", 226),
    (59, ", ;", 188), (60, ". :", 190), (61, "- _", 189), (49, "º ª", 220),
    (50, "left Shift", 16), (62, "right Shift", 16), (37, "left Ctrl", 17),
    (105, "right Ctrl", 17), (64, "Alt", 18), (108, "AltGr", 18),
    ("Escape", "Escape", 27), (36, "Enter", 13), (22, "Backspace", 8), (23, "Tab", 9),
    (65, "Space", 32), (113, "Left", 37), (111, "Up", 38), (114, "Right", 39),
    (116, "Down", 40), (118, "Insert", 45), (119, "Delete", 46), (110, "Home", 36),
    (115, "End", 35), (112, "Page Up", 33), (117, "Page Down", 34),
]
KEYS += [(10 + i, str((i + 1) % 10), 0x30 + (i + 1) % 10) for i in range(10)]  # 1..9, 0
KEYS += [(67 + i, f"F{i + 1}", 0x70 + i) for i in range(10)] + [(95, "F11", 0x7A), (96, "F12", 0x7B)]
LETTER_ROWS = [(24, "QWERTYUIOP"), (38, "ASDFGHJKL"), (52, "ZXCVBNM")]
KEYS += [(first + i, letter, ord(letter)) for first, row in LETTER_ROWS for i, letter in enumerate(row)]

HELD_KEYCODE, HELD_KEY = 38, ord("A")


def key_lines(lines):
    return [line for line in lines if line.startswith("key ")]


def test():
    with XSession(layout="es") as x:
        echo = x.start([sys.argv[1]])
        check(echo.next_line() == "open 1", "the display did not open")
        window = x.window("pelk input echo")
        x.wait_focus(window)
        # The Latin-1 title reaches the window manager as UTF-8 (xprop may
        # print the bytes as octal escapes).
        title = x.run("xprop", "-id", window, "-notype", "_NET_WM_NAME")
        check("niño" in title or r"ni\303\261o" in title, f"window title: {title}")

        wrong = []
        for keycode, what, key in KEYS:
            x.xdotool("key", str(keycode))
            got = key_lines(echo.wait_line(f"key up {key}"))
            if got != [f"key down {key}"]:
                wrong.append(f"{what} (keycode {keycode}): {got + [f'key up {key}']}")
        check(not wrong, "keys not delivered as expected:\n  " + "\n  ".join(wrong))

        # A held key repeats: one key down per poll while repeats arrive.
        x.xdotool("keydown", str(HELD_KEYCODE))
        for _ in range(3):
            echo.wait_line(f"key down {HELD_KEY}")
        x.xdotool("keyup", str(HELD_KEYCODE))
        echo.wait_line(f"key up {HELD_KEY}")

        echo.process.terminate()
        status = echo.wait_exit()
        check(status == 0, f"SIGTERM ended the program with status {status}")


main(test)
