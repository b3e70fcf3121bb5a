#!/usr/bin/env python3
"""The widgets example's page in headless Chromium: a click gives the text
box the focus; a typed line with capitals, ñ, ç, ¡ ¿ and AltGr characters,
sent as the physical keys of a Spanish keyboard, appears in the box; Enter
leaves it, Down and Space choose the second option; the page reports the
typed text, the choice and exit status 0.
    widgets_page_test.py <web build folder> <font_8x16.tga>

The line goes in one burst, as a fast typist sends it, Shift and AltGr held
over the keys they modify: several characters arrive in every frame, and
must come out in the order typed."""

import os
import sys

from browser import Page, check, chromium, main, pages_folder, served, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "widgets"))
from widgets_layout import (BOX_X, BOX_Y, CELL_HEIGHT, CELL_WIDTH, FIRST_GLYPH, LAST_GLYPH, PANEL_PROBE,  # noqa: E402
                            SHEET_WIDTH, TEXT_COLOR, cell_pixels, cursor_at, glyph_x)

SHIFT, ALTGR = "ShiftLeft", "AltRight"
MODIFIER_FLAGS = {None: 0, SHIFT: 8, ALTGR: 1}


def plain(character, code=None):
    return (character, code or f"Key{character.upper()}", None)


def shifted(character, code=None):
    return (character, code or f"Key{character}", SHIFT)


def word(text):
    return [shifted(c) if c.isupper() else plain(c) for c in text]


SPACE = (" ", "Space", None)
# (character, KeyboardEvent.code on a Spanish keyboard, modifier held)
TYPED = (
    [plain("¡", "Equal")] + word("Hola") + [SPACE, shifted("Ñ", "Semicolon")] + word("u")
    + [shifted("!", "Digit1"), SPACE, shifted("S")] + word("e") + [plain("ñ", "Semicolon")] + word("or")
    + [SPACE, plain("ç", "Backslash"), shifted("·", "Digit3"), shifted("¿", "Equal"), shifted("?", "Minus")]
    + [SPACE, ("@", "Digit2", ALTGR), ("#", "Digit3", ALTGR)]
)
EXPECTED_TEXT = "".join(c for c, _, _ in TYPED)
CHOSEN = 2


def font_cells(font_sheet):
    """Each Latin-1 character's cell of the font sheet: the set of inked (x, y)."""
    from PIL import Image
    sheet = Image.open(font_sheet).convert("RGB")
    check(sheet.size == (SHEET_WIDTH, CELL_HEIGHT), f"{font_sheet}: not the 8 x 16 sheet")
    pixels = sheet.load()
    cells = {" ": set()}
    for code in range(FIRST_GLYPH, LAST_GLYPH + 1):
        x0 = glyph_x(code)
        cells[chr(code)] = {(x, y) for y in range(CELL_HEIGHT) for x in range(CELL_WIDTH)
                            if any(pixels[x0 + x, y])}
    return cells


def inked_cell(frame, index):
    """The text colour's pixels in the index-th character cell of the box, from its top left."""
    x0 = BOX_X + index * CELL_WIDTH
    return {(x - x0, y - BOX_Y) for x, y in cell_pixels(index) if frame[y][x] == TEXT_COLOR}


def cursor_in(frame):
    return cursor_at(lambda x, y: frame[y][x])


def test():
    cells = font_cells(sys.argv[2])
    with served(pages_folder()) as base, chromium() as driver:
        page = Page(driver, f"{base}/examples/widgets/pelk_widgets.html")

        def frame():
            return page.screen()[0]
        first = wait_until(lambda: (lambda f: f if cursor_in(f) == 1 else None)(frame()), "the first whole frame")
        unfocused_blue = first[PANEL_PROBE[1]][PANEL_PROBE[0]] & 0xFF

        def band_is_blue():
            return (frame()[PANEL_PROBE[1]][PANEL_PROBE[0]] & 0xFF) > unfocused_blue + 40

        # A click is tested against the pointer position of the frame before.
        page.pointer(BOX_X + 60, BOX_Y + 8, "mouseMoved")

        def click_focuses():
            page.click(BOX_X + 60, BOX_Y + 8)
            return any(band_is_blue() for _ in range(5))
        wait_until(click_focuses, "the text box to take the focus")

        held = None
        for character, code, modifier in TYPED:
            if held and held != modifier:
                page.key(held, False)
            if modifier and modifier != held:
                page.key(modifier, True, MODIFIER_FLAGS[modifier])
            held = modifier
            page.press(code, MODIFIER_FLAGS[modifier])
        if held:
            page.key(held, False)

        def whole_line():
            shown = frame()
            return all(inked_cell(shown, i) == cells[c] for i, (c, _, _) in enumerate(TYPED))
        wait_until(whole_line, f"{EXPECTED_TEXT!r} in the box")

        page.press("Enter")
        wait_until(lambda: not band_is_blue(), "the focus to leave the box")
        page.press("ArrowDown")
        wait_until(lambda: cursor_in(frame()) == CHOSEN, f"the menu's cursor at option {CHOSEN}")
        page.press("Space")

        status = page.wait_exit()
        check(status == "0", f"exit status {status}")
        lines = page.output()
        check(lines == [f"text: {EXPECTED_TEXT}", f"choice: {CHOSEN}"],
              f"the page shows {lines!r}, expected text {EXPECTED_TEXT!r} and choice {CHOSEN}")


main(test)
