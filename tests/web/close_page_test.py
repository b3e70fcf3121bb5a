#!/usr/bin/env python3
"""The program's close handler answers the page: the browser's question
before leaving is declined (the leaving is then left to the user) and the
program runs on; the page's own close call then ends its loop, and the code
after the loop runs before it ends with status 0.
    close_page_test.py <web build folder>"""

from browser import Page, check, chromium, main, pages_folder, served, wait_until

PAGE = "tests/web/close_answer.html"


def test():
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/{PAGE}")
        wait_until(lambda: "abierto 1" in page.output(), "the display to open")
        declined = page.script("""
            const leaving = new Event('beforeunload', {cancelable: true});
            window.dispatchEvent(leaving);
            return leaving.defaultPrevented;""")
        check(declined, "the declined close let the page go")
        wait_until(lambda: "sigue" in page.output(), "a frame after the declined close")
        check(page.exit_status() is None, "the declined close ended the program")
        page.script("Module.pelkClose()")
        status = page.wait_exit()
        output = page.output()
        check(status == "0" and output[-3:] == ["sigue", "cierre 2: fin del bucle", "guardado"],
              f"status {status}:\n" + "\n".join(output))


main(test)
