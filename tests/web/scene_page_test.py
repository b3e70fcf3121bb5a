#!/usr/bin/env python3
"""The scene example's page in headless Chromium: the program runs on the
packed assets; when it opens a display, the scene renders there (a frame of
more than one colour that changes between two screenshots) until a real
Escape; it ends with status 0, and the page lists the log it wrote to the
in-memory file system, equal to the expected listing.
    scene_page_test.py <web build folder> <expected log>"""

import sys

from browser import Page, check, chromium, main, pages_folder, served, wait_until

LOG = "scene.log"


def distinct_colours(frame):
    return len({pixel for row in frame for pixel in row})


def check_renders(page):
    first = wait_until(lambda: (lambda f: f if distinct_colours(f) > 16 else None)(page.screen()[0]),
                       "a rendered frame")
    wait_until(lambda: page.screen()[0] != first, "the scene to move")
    page.press("Escape")


def test():
    with open(sys.argv[2], encoding="latin-1") as expected_file:
        expected = expected_file.read()
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/examples/scene/pelk_scene_example.html")
        opened = wait_until(lambda: page.exit_status() or
                            ("display" if not page.script("return document.getElementById('stage').hidden") else None),
                            "the program to open a display or end")
        if opened == "display":
            check_renders(page)
        status = page.wait_exit()
        check(status == "0", f"exit status {status}")
        output = page.output()
        check(any(line.endswith(f"log written to {LOG}") for line in output), f"the page shows {output!r}")
        listing = page.script("""
            const link = document.querySelector('#files a[download="' + arguments[0] + '"]');
            return link && link.parentElement.querySelector('pre.listing').textContent;""", LOG)
        check(listing is not None, f"the page lists no {LOG}")
        check(listing.splitlines() == expected.splitlines(),
              f"the listed {LOG} differs from the expected one; it reads:\n{listing}")


main(test)
