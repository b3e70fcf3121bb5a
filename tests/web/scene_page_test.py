#!/usr/bin/env python3
"""The scene example's page in headless Chromium: the program runs on the
packed mesh and path, ends with status 0, and the page lists the log it
wrote to the in-memory file system, equal to the expected listing.
    scene_page_test.py <web build folder> <expected log>"""

import sys

from browser import Page, check, chromium, main, pages_folder, served

LOG = "scene.log"


def test():
    with open(sys.argv[2], encoding="latin-1") as expected_file:
        expected = expected_file.read()
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/examples/scene/pelk_scene_example.html")
        status = page.wait_exit()
        check(status == "0", f"exit status {status}")
        output = page.output()
        check(output and output[-1].endswith(f"log written to {LOG}"), f"the page shows {output!r}")
        listing = page.script("""
            const link = document.querySelector('#files a[download="' + arguments[0] + '"]');
            return link && link.parentElement.querySelector('pre.listing').textContent;""", LOG)
        check(listing is not None, f"the page lists no {LOG}")
        check(listing.splitlines() == expected.splitlines(),
              f"the listed {LOG} differs from the expected one; it reads:\n{listing}")


main(test)
