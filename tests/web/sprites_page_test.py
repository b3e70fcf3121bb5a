#!/usr/bin/env python3
"""The sprites example's page in headless Chromium: the PNG sprites read in
the page give the pixels Pillow decodes from the same files (the program
prints a checksum of each); the 640 x 400 frame shows them blended by their
soft alpha edges and moving; Escape ends the program with status 0.
    sprites_page_test.py <web build folder> <assets folder>"""

import sys
from pathlib import Path

from browser import Page, check, chromium, main, pages_folder, served, wait_until

SPRITES = ("sprite_glow.png", "sprite_star.png", "sprite_ring.png")
# The background alone has fewer colours than this; the sprites' soft edges
# mix many more.
FEWEST_COLOURS = 1500


def expected_line(path):
    """'<file> <w>x<h> <checksum>' as the program prints it: FNV-1a over the
    0xAARRGGBB words, low byte first, of Pillow's RGBA decoding."""
    from PIL import Image
    image = Image.open(path).convert("RGBA")
    digest = 2166136261
    for red, green, blue, alpha in image.getdata():
        for byte in (blue, green, red, alpha):
            digest = ((digest ^ byte) * 16777619) & 0xFFFFFFFF
    return f"{path.name} {image.width}x{image.height} {digest:x}"


def test_sprites(driver, base, assets):
    page = Page(driver, f"{base}/examples/sprites/pelk_sprites.html")
    lines = wait_until(lambda: (lambda out: out if len(out) >= len(SPRITES) else None)(page.output()),
                       "the sprites' checksums")
    printed = lines[:len(SPRITES)]
    expected = [expected_line(assets / name) for name in SPRITES]
    check(printed == expected, f"the page read {printed}, Pillow {expected}")

    def frame_shown():
        frame, _, _ = page.screen()
        check(len(frame) == 400 and len(frame[0]) == 640, "the frame is not 640 x 400")
        colours = len({pixel for row in frame for pixel in row})
        check(colours >= FEWEST_COLOURS, f"only {colours} colours: no soft sprites")
        return frame
    first = wait_until(frame_shown, "a frame with the sprites")
    wait_until(lambda: frame_shown() != first or None, "the sprites to move")
    check(page.exit_status() is None, "the program ended before Escape")
    page.press("Escape")
    status = page.wait_exit()
    check(status == "0", f"exit status {status} after Escape")


def test():
    assets = Path(sys.argv[2])
    with served(pages_folder()) as base, chromium() as driver:
        test_sprites(driver, base, assets)


main(test)
