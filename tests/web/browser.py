"""The build's web pages in headless Chromium: a local server for the pages,
a driver, and the page's screen read back in frame pixels.

Keys and clicks go through the DevTools protocol's input events, which the
browser handles as a user's: they carry the physical key (KeyboardEvent.code)
whatever layout the machine has.

A test script exits with SKIPPED (77) and says why when the browser cannot
start; any failed check exits 1."""

import contextlib
import functools
import http.server
import io
import os
import shutil
import sys
import tempfile
import threading
import time

SKIPPED = 77
PATIENCE = 20.0  # seconds for anything a page should do
WINDOW = (1024, 768)


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_until(probe, what, timeout=PATIENCE):
    """probe's first truthy result, polled until timeout; a failed check in
    probe counts as not yet, and the last one is reported on timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except Failure as failure:
            last = failure
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}" + (f" ({last})" if last else ""))
        time.sleep(0.05)


def main(test, done="passed"):
    try:
        test()
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    if done:
        print(done)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(root):
    """The folder served on a free port of localhost; yields the base address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(SKIPPED)


def chromium_options(webdriver, profile, pixel_ratio):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", f"--window-size={WINDOW[0]},{WINDOW[1]}",
                 f"--force-device-scale-factor={pixel_ratio}", "--autoplay-policy=no-user-gesture-required"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    for argument in arguments:
        options.add_argument(argument)
    return options


@contextlib.contextmanager
def chromium(pixel_ratio=1):
    """A headless Chromium driven by chromedriver, its screen pixel_ratio device
    pixels per CSS pixel; skips the test when there is none."""
    try:
        from selenium import webdriver
        from selenium.common.exceptions import WebDriverException
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        skip("python3-selenium is not installed")
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        skip("chromium or chromedriver is not installed")
    profile = tempfile.mkdtemp(prefix="pelk-chromium-")
    try:
        try:
            driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                                      options=chromium_options(webdriver, profile, pixel_ratio))
        except WebDriverException as error:
            skip(f"Chromium cannot start: {error.msg}")
        try:
            yield driver
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


class Page:
    """One program's page: its state, its screen in frame pixels, and input."""

    def __init__(self, driver, address):
        self.driver = driver
        driver.get(address)
        wait_until(lambda: self.script("return document.getElementById('status').textContent") != "Cargando…",
                   f"{address} to start")

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def exit_status(self):
        return self.script("return document.body.dataset.exitStatus")

    def wait_exit(self, timeout=PATIENCE):
        return wait_until(self.exit_status, "the program to end", timeout)

    def output(self):
        return self.script("return document.getElementById('output').textContent").splitlines()

    def stage_size(self):
        """The canvas's stage (its full-screen box) in device pixels."""
        return self.script("""
            const stage = document.getElementById('stage'), ratio = window.devicePixelRatio || 1;
            return [Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio)];""")

    def canvas_box(self):
        """The canvas on screen in device pixels (x, y, width, height), and the frame's size."""
        box = self.script("""
            const canvas = document.getElementById('canvas');
            const rect = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
            return [rect.left * ratio, rect.top * ratio, rect.width * ratio, rect.height * ratio,
                    canvas.width, canvas.height];""")
        return [round(value) for value in box[:4]], (box[4], box[5])

    def screenshot(self):
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def screen(self):
        """The frame as shown: one pixel from the middle of each scaled frame pixel,
        as a list of rows of 0xRRGGBB; also the whole screenshot and the canvas box."""
        (x, y, width, height), (frame_width, frame_height) = self.canvas_box()
        picture = self.screenshot()
        scale = width // frame_width
        check(scale >= 1 and width == frame_width * scale and height == frame_height * scale,
              f"the canvas is {width} x {height}, not a whole multiple of the {frame_width} x {frame_height} frame")
        # The page may lay itself out again between the two reads: a box the
        # screenshot does not hold counts as not yet shown, so polls go on.
        check(x >= 0 and y >= 0 and x + width <= picture.width and y + height <= picture.height,
              f"the canvas box {width} x {height} at ({x}, {y}) is outside the "
              f"{picture.width} x {picture.height} screenshot")
        pixels = picture.load()

        def word(px, py):
            red, green, blue = pixels[px, py]
            return red << 16 | green << 8 | blue
        frame = [[word(x + fx * scale + scale // 2, y + fy * scale + scale // 2) for fx in range(frame_width)]
                 for fy in range(frame_height)]
        return frame, picture, (x, y, width, height)

    # ---- input, as the browser's own events

    def key(self, code, down, modifiers=0):
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "rawKeyDown" if down else "keyUp", "code": code, "key": code, "modifiers": modifiers})

    def press(self, code, modifiers=0):
        self.key(code, True, modifiers)
        self.key(code, False, modifiers)

    BUTTON_BITS = {"none": 0, "left": 1, "right": 2, "middle": 4}

    def pointer(self, frame_x, frame_y, action, button="none", held=None):
        """A mouse event at the middle of a frame pixel. held: the buttons down
        after it (default: the button, for a move, which is then a drag)."""
        (x, y, width, _), (frame_width, _) = self.canvas_box()
        scale = width / frame_width
        ratio = self.script("return window.devicePixelRatio || 1")
        if held is None:
            held = [button] if action != "mouseReleased" else []
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": action, "button": button, "buttons": sum(self.BUTTON_BITS[b] for b in held),
            "clickCount": 0 if action == "mouseMoved" else 1,
            "x": (x + (frame_x + 0.5) * scale) / ratio, "y": (y + (frame_y + 0.5) * scale) / ratio})

    def click(self, frame_x, frame_y):
        self.pointer(frame_x, frame_y, "mousePressed", "left")
        self.pointer(frame_x, frame_y, "mouseReleased", "left")


def pages_folder():
    """The web build's folder, from the first argument."""
    check(len(sys.argv) > 1, "usage: <test> <web build folder> [more]")
    return os.path.abspath(sys.argv[1])
