#!/usr/bin/env python3
"""The demo's page in headless Chromium: the white 400 x 300 frame with the
sprite, scaled by a whole factor over black bars; the sprite moves between
two screenshots; the frame saved from the page is a 400 x 300 TGA file; a
real Escape ends the program with exit status 0; leaving the page while it
runs ends it with status 0 as well.
    demo_page_test.py <web build folder> [screenshot.png]"""

import base64
import sys

from browser import Page, check, chromium, main, pages_folder, served, wait_until

WHITE, BLACK = 0xFFFFFF, 0x000000
SPRITE_SIZE = 48
# The sprite's top-left corner stays inside these bounds (app/base.cpp).
LEFTMOST, RIGHTMOST, HIGHEST, LOWEST = 0, 348, 160, 250


def sprite_box(frame):
    """The bounding box (left, top, right, bottom) of the frame's non-white pixels."""
    points = [(x, y) for y, row in enumerate(frame) for x, pixel in enumerate(row) if pixel != WHITE]
    check(points, "the frame is all white: no sprite")
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def check_frame(page):
    """One screenshot's frame: white, the sprite inside its bounds, black bars around."""
    frame, picture, (x, y, width, height) = page.screen()
    check(len(frame) == 300 and len(frame[0]) == 400, "the frame is not 400 x 300")
    left, top, right, bottom = sprite_box(frame)
    check(right - left < SPRITE_SIZE and bottom - top < SPRITE_SIZE,
          f"the non-white pixels span {right - left + 1} x {bottom - top + 1}, more than the sprite")
    check(LEFTMOST <= left and right < RIGHTMOST + SPRITE_SIZE and HIGHEST <= top and bottom < LOWEST + SPRITE_SIZE,
          f"the sprite at ({left}, {top}) is outside its bounds")
    stage_width, stage_height = page.stage_size()
    check(abs(2 * x + width - stage_width) <= 1 and abs(2 * y + height - stage_height) <= 1,
          f"the {width} x {height} frame at ({x}, {y}) is not centred on the {stage_width} x {stage_height} stage")
    if x > 0:
        check(picture.getpixel((x - 1, y + height // 2)) == (0, 0, 0), "the bar left of the frame is not black")
    return left, top


def saved_frame(page):
    """The bytes of the file that the page's button saves, read through its download link."""
    page.script("document.getElementById('save-frame').click()")
    link = wait_until(lambda: page.script("return document.querySelector('#files a[download$=\".tga\"]')"),
                      "the saved frame's download link")
    encoded = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch(arguments[0].href).then(r => r.arrayBuffer()).then(buffer => {
            let text = ''; new Uint8Array(buffer).forEach(b => text += String.fromCharCode(b)); done(btoa(text));
        });""", link)
    return base64.b64decode(encoded)


def test_plays_and_ends_on_escape(driver, base):
    page = Page(driver, f"{base}/app/pelk_demo.html")
    check(driver.title == ":: P E L K ::", f"the page's title is {driver.title!r}")
    first = wait_until(lambda: check_frame(page), "the first frame")
    if len(sys.argv) > 2:
        page.driver.save_screenshot(sys.argv[2])
    moved = wait_until(lambda: (lambda now: now if now != first else None)(check_frame(page)),
                       "the sprite to move")
    check(moved != first, "the sprite did not move")

    tga = saved_frame(page)
    check(len(tga) == 18 + 400 * 300 * 4, f"the saved frame has {len(tga)} bytes")
    check(tga[2] == 2 and tga[12:16] == bytes([144, 1, 44, 1]) and tga[16] == 32,
          "the saved frame's header is not a 400 x 300 32-bit TGA header")
    check(tga[18:22] == bytes([255, 255, 255, 0]), "the saved frame's bottom-left pixel is not white")

    check(page.exit_status() is None, "the program ended before Escape")
    page.press("Escape")
    status = page.wait_exit()
    check(status == "0", f"exit status {status} after Escape")


def test_leaving_the_page_ends_it(driver, base):
    """The demo in a frame of another page; taking it away must end the
    program with status 0, which the demo's page posts to its parent."""
    driver.get(f"{base}/")
    driver.execute_script("""
        window.messages = [];
        window.addEventListener('message', event => window.messages.push(event.data));
        const frame = document.createElement('iframe');
        frame.id = 'demo'; frame.width = 640; frame.height = 480; frame.src = arguments[0];
        document.body.appendChild(frame);""", f"{base}/app/pelk_demo.html")
    wait_until(lambda: driver.execute_script(
        "const d = document.getElementById('demo').contentDocument;"
        "return d && d.getElementById('status') && d.getElementById('status').textContent === 'En marcha'"),
        "the demo to run in its frame")
    driver.execute_script("document.getElementById('demo').src = 'about:blank'")
    messages = wait_until(lambda: driver.execute_script("return window.messages"), "the demo to report its end")
    check(messages == [{"exitStatus": 0}], f"the demo's page posted {messages!r}")


def test():
    with served(pages_folder()) as base, chromium() as driver:
        test_plays_and_ends_on_escape(driver, base)
        test_leaving_the_page_ends_it(driver, base)


main(test)
