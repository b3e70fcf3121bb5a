"""An X display of one's own for a window test: Xvfb, with a window manager
or bare, and the Spanish keyboard layout, programs started on it, and the xdotool, wmctrl
and ImageMagick calls the tests make. Everything waits by polling with
generous limits, so a loaded machine makes a test slower, not red."""

import os
import queue
import select
import signal
import subprocess
import threading
import time

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 720
PATIENCE = 30.0  # seconds for anything that should take well under one


class Failure(Exception):
    pass


def wait_until(condition, what, timeout=PATIENCE, interval=0.05):
    """Polls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def _default_sigint():
    # A test started from a shell's background job inherits SIGINT ignored,
    # and SDL leaves an ignored signal alone.
    signal.signal(signal.SIGINT, signal.SIG_DFL)


class Program:
    """A program on the display; its standard output is read line by line."""

    def __init__(self, argv, env, cwd, log_name):
        self.stderr_path = os.path.abspath(log_name + ".stderr")
        with open(self.stderr_path, "w") as stderr:
            self.process = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=stderr, text=True,
                                            preexec_fn=_default_sigint)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def next_line(self, timeout=PATIENCE):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise Failure(f"no output after {self.seen[-5:]}") from None
        self.seen.append(line)
        return line

    def wait_line(self, wanted, timeout=PATIENCE):
        """Reads lines until one equals wanted; returns the lines before it."""
        skipped = []
        deadline = time.monotonic() + timeout
        while True:
            line = self.next_line(max(deadline - time.monotonic(), 0.01))
            if line == wanted:
                return skipped
            skipped.append(line)

    def wait_exit(self, timeout=PATIENCE):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.process.args[0]} still running after {timeout} s") from None

    def stderr(self):
        with open(self.stderr_path) as stderr:
            return stderr.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class XSession:
    """with XSession() as x: ... a fresh Xvfb display, torn down on exit."""

    def __init__(self, layout="es", window_manager=True, size=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self.layout = layout
        self.window_manager = window_manager
        self.width, self.height = size
        self.helpers = []
        self.programs = []

    def __enter__(self):
        try:
            self._start_display()
            if self.layout:
                self.run("setxkbmap", self.layout)
            # A display's first synthetic key moves its keyboard onto the test
            # device, and a window manager redoes its key grabs upon that: a
            # binding pressed meanwhile (Alt+F4) reaches the focused window
            # instead. Pressed before the manager starts, that is behind it.
            self.run("xdotool", "key", "shift")
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for program in self.programs:
            program.stop()
        for helper in reversed(self.helpers):
            if helper.poll() is None:
                helper.terminate()
                try:
                    helper.wait(10)
                except subprocess.TimeoutExpired:
                    helper.kill()
                    helper.wait()
        return False

    def _start_display(self):
        # -displayfd: the server picks a free display and says which once it
        # accepts clients; -noreset keeps the layout when the last client leaves.
        read_end, write_end = os.pipe()
        log = open("xvfb.log", "w")
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                                 "-screen", "0", f"{self.width}x{self.height}x24"],
                                pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        self.helpers.append(xvfb)
        number = b""
        deadline = time.monotonic() + PATIENCE
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 0.1)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
            if xvfb.poll() is not None or time.monotonic() > deadline:
                break
        os.close(read_end)
        if not number.strip():
            raise Failure("Xvfb did not start (see xvfb.log)")
        self.display = ":" + number.decode().strip()
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        self.env["DISPLAY"] = self.display

    def _start_window_manager(self):
        log = open("openbox.log", "w")
        self.helpers.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                             stdout=log, stderr=log))
        # The manager names itself (what wmctrl -m reads) as soon as it owns the
        # screen, but a window mapped before it has also taken stock of the
        # existing windows is never managed and never shown. It publishes the
        # client list only then: on a machine whose font cache is cold that is
        # several tenths of a second later.
        wait_until(lambda: self.try_run("wmctrl", "-m") is not None, "the window manager")
        wait_until(lambda: "_NET_CLIENT_LIST(WINDOW)" in (self.try_run("xprop", "-root", "_NET_CLIENT_LIST") or ""),
                   "the window manager to manage windows")

    def _call(self, argv, timeout):
        """(standard output or None when the command failed, why it failed)."""
        try:
            done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None, f"still running after {timeout} s"
        if done.returncode != 0:
            return None, f"exit status {done.returncode}: {done.stderr.strip()}"
        return done.stdout, ""

    def try_run(self, *argv, timeout=PATIENCE):
        """The command's standard output, or None when it failed."""
        return self._call(argv, timeout)[0]

    def run(self, *argv, timeout=PATIENCE):
        out, why = self._call(argv, timeout)
        if out is None:
            raise Failure(f"failed: {' '.join(argv)} ({why})")
        return out

    def start(self, argv, cwd=None, log_name=None):
        program = Program(argv, self.env, cwd, log_name or os.path.basename(argv[0]))
        self.programs.append(program)
        return program

    def start_echo(self, argv, log_name=None):
        """The input echo started full screen with the keyboard focus:
        (program, window)."""
        echo = self.start(argv, log_name=log_name)
        check(echo.next_line() == "open 1", "the display did not open")
        window = self.window("pelk input echo")
        self.wait_full_screen(window)
        self.wait_focus(window)
        return echo, window

    def window(self, name):
        """The id of the first window with that name, once it is mapped."""
        found = wait_until(lambda: self.try_run("xdotool", "search", "--onlyvisible", "--name", name),
                           f"window {name!r}")
        return found.split()[0]

    def wait_focus(self, window):
        """Until the window has the keyboard focus and, under the window manager, is
        its active window too: its own key bindings (Alt+F4) act on the window it
        takes as active, which it records only once it has seen the focus move."""
        def focused():
            return (self.try_run("xdotool", "getwindowfocus") or "").strip() == window

        def active():
            return not self.window_manager or (self.try_run("xdotool", "getactivewindow") or "").strip() == window

        wait_until(lambda: focused() and active(), f"focus on window {window}")

    def geometry(self, window):
        """(x, y, width, height) of the window's inside on the screen, or None."""
        # xwininfo's absolute position: xdotool's counts a decorated window's offset twice.
        out = self.try_run("xwininfo", "-id", window) or ""
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        try:
            return tuple(int(values[key]) for key in keys)
        except (KeyError, ValueError):
            return None

    def wait_full_screen(self, window):
        whole = (0, 0, self.width, self.height)
        wait_until(lambda: self.geometry(window) == whole, f"window {window} to cover the screen")

    def wait_windowed(self, window):
        """The window's geometry once it is mapped and smaller than the screen."""
        def smaller():
            geometry = self.geometry(window)
            return geometry if geometry and geometry[2] < self.width and geometry[3] < self.height else None
        return wait_until(smaller, f"window {window} to be a window smaller than the screen")

    def xdotool(self, *args):
        self.run("xdotool", *args)

    def screenshot(self, path):
        """Saves the whole screen as a PNG and returns it as a Picture."""
        self.run("import", "-window", "root", path)
        data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                              check=True, timeout=PATIENCE).stdout
        if len(data) != self.width * self.height * 3:
            raise Failure(f"{path}: not a {self.width}x{self.height} picture")
        return Picture(self.width, self.height, data)


class Picture:
    """Rows of 8-bit r, g, b bytes, row 0 at the top."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        """The pixel as 0xRRGGBB."""
        i = (y * self.width + x) * 3
        return self.data[i] << 16 | self.data[i + 1] << 8 | self.data[i + 2]

    def crop(self, left, top, width, height):
        """The part of the picture at (left, top) of that size."""
        rows = [self.data[((top + y) * self.width + left) * 3:((top + y) * self.width + left + width) * 3]
                for y in range(height)]
        return Picture(width, height, b"".join(rows))


def check(condition, message):
    if not condition:
        raise Failure(message)


def main(test):
    """Runs test() and turns a Failure into a message and exit status 1."""
    try:
        test()
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        raise SystemExit(1)
    print("passed", flush=True)
