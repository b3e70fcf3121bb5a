#!/usr/bin/env python3
"""Runs a program's web page in headless Chromium until the program ends and
prints what the page showed of its output.
    run_page.py <web build folder> <page, relative to the folder>"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Page, check, chromium, main, pages_folder, served  # noqa: E402

PATIENCE = 300.0


def run():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{sys.argv[2]}")
        status = page.wait_exit(PATIENCE)
        print("\n".join(page.output()))
        check(status == "0", f"exit status {status}")


main(run, done=None)
