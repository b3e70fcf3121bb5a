#!/usr/bin/env python3
"""The scripted mix of tests/audio/sound_script.cpp as a page in headless
Chromium with autoplay allowed: the checksum of the samples the page handed
to the browser's audio equals the one the in-memory device gives natively
(sound_script.expected), sound starts at once (the audio context is
running), and the program ends with status 0.
    sound_page_test.py <web build folder> <sound_script.expected>"""

import sys
from pathlib import Path

from browser import Page, check, chromium, main, pages_folder, served, wait_until


def test():
    expected = Path(sys.argv[2]).read_text().strip()
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/tests/web/sound_script.html")
        lines = wait_until(lambda: [line for line in page.output() if line.startswith("sound checksum")],
                           "the page's checksum")
        check(lines[0] == expected, f"the page handed {lines[0]!r} to the browser, natively {expected!r}")
        status = page.wait_exit()
        check(status == "0", f"exit status {status}")
        started = driver.execute_script("return Module.pelkAudio ? Module.pelkAudio.startedAs : null")
        check(started == "running", f"with autoplay allowed the audio context was made {started}")


main(test)
