#!/usr/bin/env python3
"""The fonts example's page in headless Chromium: the frame it shows is the
committed reference picture, pixel for pixel (the same as on the in-memory
device, text_reference_test), and Escape ends the program with status 0.
    fonts_page_test.py <web build folder> <reference.png>"""

import sys

from browser import Page, check, chromium, main, pages_folder, served, wait_until


def reference_rows(path):
    from PIL import Image
    image = Image.open(path).convert("RGB")
    pixels = list(image.getdata())
    return [[red << 16 | green << 8 | blue for red, green, blue in pixels[y * image.width:(y + 1) * image.width]]
            for y in range(image.height)]


def test_fonts(driver, base, reference):
    page = Page(driver, f"{base}/examples/fonts/pelk_fonts.html")
    expected = reference_rows(reference)

    def reference_shown():
        frame, _, _ = page.screen()
        check(len(frame) == len(expected) and len(frame[0]) == len(expected[0]),
              f"the frame is {len(frame[0])} x {len(frame)}, not {len(expected[0])} x {len(expected)}")
        wrong = sum(1 for got, want in zip(frame, expected) for a, b in zip(got, want) if a != b)
        check(wrong == 0, f"{wrong} pixels differ from {reference}")
        return True
    wait_until(reference_shown, "the reference frame")
    check(page.exit_status() is None, "the program ended before Escape")
    page.press("Escape")
    status = page.wait_exit()
    check(status == "0", f"exit status {status} after Escape")


def test():
    with served(pages_folder()) as base, chromium() as driver:
        test_fonts(driver, base, sys.argv[2])


main(test)
