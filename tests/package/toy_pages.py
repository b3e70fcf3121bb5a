#!/usr/bin/env python3
"""The toys' web pages, made by an outside project from the installed
package, in headless Chromium: each opens its display, draws a frame of many
colours there, and a real Escape ends it with status 0.
    toy_pages.py <folder of the pages>"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))

from browser import Page, check, chromium, main, served, wait_until  # noqa: E402


def test():
    with served(sys.argv[1]) as base, chromium() as driver:
        for toy in ("toy2d", "toy3d"):
            page = Page(driver, f"{base}/{toy}.html")
            wait_until(lambda: not page.script("return document.getElementById('stage').hidden"),
                       f"{toy} to open its display")
            wait_until(lambda: len({pixel for row in page.screen()[0] for pixel in row}) > 16,
                       f"{toy} to draw its frame")
            page.press("Escape")
            status = page.wait_exit()
            check(status == "0", f"{toy} ended with status {status}: {page.output()}")


main(test)
