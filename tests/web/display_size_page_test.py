#!/usr/bin/env python3
"""What the page tells a program of its display: the stage's size in device
pixels, at Open and after each change, through the resize handler with the
scale the frame is shown at; a window resized through the driver reaches
it, and so does a new size at a pixel ratio of 2, told in device pixels. Without a key or click
the browser refuses full screen; a key's gesture lets the program switch to full screen and back through the Fullscreen API.
    display_size_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served, wait_until

PAGE = "tests/web/display_size_page.html"
FRAME_WIDTH, FRAME_HEIGHT = 320, 200


def told(page, width, height):
    """The last size told is width x height, with the scale that fits it."""
    lines = [line for line in page.output() if line.startswith("medida ")]
    whole = min(width // FRAME_WIDTH, height // FRAME_HEIGHT)
    scale = whole if whole >= 1 else min(width / FRAME_WIDTH, height / FRAME_HEIGHT)
    expected = f"medida {width} {height} escala {scale:g}"
    check(lines and lines[-1] == expected, f"told {lines[-1:]}, not {expected}")
    return True


def full_screen(page):
    return page.script("return document.fullscreenElement && document.fullscreenElement.id") == "stage"


def switched(page, count, on):
    check(page.output().count(f"pantalla completa {1 if on else 0}") == count, "no answer yet")
    check(full_screen(page) == on, "the page is not in the mode told")
    return True


def test():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{PAGE}")
        wait_until(lambda: told(page, *page.stage_size()), "the size at Open")
        wait_until(lambda: "sin gesto 0" in page.output(), "full screen refused without a gesture")
        check(not full_screen(page), "full screen without a gesture")

        driver.set_window_size(700, 500)
        wait_until(lambda: page.stage_size() != [0, 0] and told(page, *page.stage_size()), "the resized window")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 600, "height": 400, "deviceScaleFactor": 2, "mobile": False})
        wait_until(lambda: page.script("return window.devicePixelRatio") == 2, "the pixel ratio of 2")
        wait_until(lambda: told(page, *page.stage_size()), "the size at a pixel ratio of 2")
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

        # The first key also asks for full screen by itself; the second
        # leaves it by the program's call alone, the third enters it so.
        page.press("KeyF")
        wait_until(lambda: switched(page, 1, True), "full screen")
        page.press("KeyF")
        wait_until(lambda: switched(page, 1, False), "the way back")
        page.press("KeyF")
        wait_until(lambda: switched(page, 2, True), "full screen asked by the program")
        wait_until(lambda: told(page, *page.stage_size()), "the full-screen size")
        check("sin cambio de modo" not in page.output(), "a switch was refused:\n" + "\n".join(page.output()))

        page.press("Escape")
        status = page.wait_exit()
        check(status == "0" and page.output()[-1] == "fin", f"status {status}:\n" + "\n".join(page.output()))


main(test)
