#!/usr/bin/env python3
"""A program's close handler answers the window manager's closes (wmctrl -c
and Alt+F4 under openbox): one declined keeps it running and the next one
still reaches it, one that ends the loop lets the code after the loop run,
and one that lets the close go on ends the process with status 0. The
program is told its window's size, the last one of a burst of resizes too,
and switched to full screen at run time and back, the window comes back at
the size it had.
close_test.py <close_answer>"""

import signal
import sys

from xsession import XSession, check, main, wait_until

TITLE = "pelk close answer"


def start(x, program, mode):
    answer = x.start([program, mode], log_name=f"close_answer_{mode}")
    check(answer.next_line() == "abierto 1", f"the display did not open: {answer.stderr()}")
    window = x.window(TITLE)
    x.wait_focus(window)
    return answer, window


def declined_then_ended(x, program):
    answer, window = start(x, program, "decline")
    x.run("wmctrl", "-c", TITLE)
    answer.wait_line("cierre 1 rechazado")
    answer.wait_line("sigue")
    check(answer.process.poll() is None, "the declined close ended the program")
    for width, height in [(700, 500), (500, 400), (650, 430), (610, 420)]:
        x.xdotool("windowsize", window, str(width), str(height))
    answer.wait_line("medida 610 420")
    geometry = wait_until(lambda: (g := x.geometry(window)) and g[2:] == (610, 420) and g, "the window at 610x420")
    # Full screen at run time, then back at the window's own size.
    answer.process.send_signal(signal.SIGUSR1)
    answer.wait_line("pantalla completa 1")
    x.wait_full_screen(window)
    answer.process.send_signal(signal.SIGUSR1)
    answer.wait_line("pantalla completa 0")
    back = x.wait_windowed(window)
    check(back[2:] == geometry[2:], f"the window came back at {back[2:]}, not at {geometry[2:]}")
    answer.wait_line("medida 610 420")
    # Through openbox's own Alt+F4 binding, which the focused window gets as a close.
    x.wait_focus(window)
    x.xdotool("key", "alt+F4")
    answer.wait_line("cierre 2: fin del bucle")
    answer.wait_line("guardado")
    status = answer.wait_exit()
    check(status == 0, f"the program ended with status {status}: {answer.stderr()}")


def accepted(x, program):
    answer, _ = start(x, program, "accept")
    x.run("wmctrl", "-c", TITLE)
    answer.wait_line("cierre 1 aceptado")
    status = answer.wait_exit()
    check(status == 0, f"the accepted close ended the program with status {status}: {answer.stderr()}")
    rest = list(answer.process.stdout) if answer.process.stdout else []
    check("guardado" not in answer.seen + rest, "the code after the loop ran after an accepted close")


def test():
    program = sys.argv[1]
    with XSession(layout="es") as x:
        declined_then_ended(x, program)
        accepted(x, program)


if __name__ == "__main__":
    main(test)
