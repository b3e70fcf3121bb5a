#!/usr/bin/env python3
"""The canvas device keeps the table of what every device's ShowFrame does,
through its page.   show_frame_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served

PAGE = "tests/web/show_frame_page.html"


def test():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{PAGE}")
        status = page.wait_exit()
        output = page.output()
        check(status == "0" and output[-1:] == ["passed"], f"status {status}:\n" + "\n".join(output))


main(test)
