#!/usr/bin/env python3
"""The widgets example in a real window, under the Spanish layout: a click
gives the text box the focus, a typed line with capitals, ñ, ç, ¡ and AltGr
characters appears in it and Enter leaves it; the arrow keys move the menu's
cursor and Space chooses; the program prints what was typed and chosen.
    widgets_example_test.py <pelk_widgets> [screenshot.png]

The line goes in one burst, as a fast typist (or a paste tool) sends it:
12 ms between key events, each key pressed before the one before it is
released, Shift and AltGr held over the keys they modify; several
characters arrive in every frame, and must come out in the order typed."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sdl"))
from xsession import PATIENCE, SCREEN_HEIGHT, SCREEN_WIDTH, XSession, check, main, wait_until  # noqa: E402
from widgets_layout import (BOX_X, BOX_Y, CELL_HEIGHT, CELL_WIDTH, FIRST_GLYPH, FRAME_HEIGHT,  # noqa: E402
                            FRAME_WIDTH, LAST_GLYPH, PANEL_PROBE, SHEET_WIDTH, TEXT_COLOR, cell_pixels, cursor_at,
                            glyph_x)

# The device centres the frame at the largest whole scale that fits.
SCALE = max(1, min(SCREEN_WIDTH // FRAME_WIDTH, SCREEN_HEIGHT // FRAME_HEIGHT))
ORIGIN_X = (SCREEN_WIDTH - FRAME_WIDTH * SCALE) // 2
ORIGIN_Y = (SCREEN_HEIGHT - FRAME_HEIGHT * SCALE) // 2

# X keycodes of the Spanish layout.
SHIFT, ALTGR = "50", "108"
ENTER, BACKSPACE, SPACE, UP, DOWN = "36", "22", "65", "111", "116"
LETTERS = {letter: first + i for first, row in [(24, "qwertyuiop"), (38, "asdfghjkl"), (52, "zxcvbnm")]
           for i, letter in enumerate(row)}
DIGITS = {str((i + 1) % 10): 10 + i for i in range(10)}

# What to type: (character, X keycode, modifier or None).
def plain(c):
    return (c, LETTERS.get(c) or DIGITS[c], None)


def shifted(c, keycode):
    return (c, keycode, SHIFT)


def altgr(c, keycode):
    return (c, keycode, ALTGR)


def word(text):
    return [shifted(c, LETTERS[c.lower()]) if c.isupper() else plain(c) for c in text]


SPACE_KEY = (" ", 65, None)
TYPED = (
    [("¡", 21, None)] + word("Hola") + [SPACE_KEY, shifted("Ñ", 47)] + word("u") + [shifted("!", 10), SPACE_KEY]
    + [shifted("S", 39)] + word("e") + [("ñ", 47, None)] + word("or") + [SPACE_KEY]
    + [("ç", 51, None), shifted("·", 12), shifted("¿", 21), shifted("?", 20), SPACE_KEY]
    + [altgr("@", 11), altgr("#", 12), SPACE_KEY, altgr("[", 34)] + word("x") + [altgr("]", 35)]
    + [altgr("{", 48)] + word("z") + [altgr("}", 51), SPACE_KEY]
    + [("<", 94, None)] + word("5") + [shifted("*", 35)] + word("3") + [shifted(">", 94), ("´", 48, None)]
)
EXPECTED_TEXT = "".join(c for c, _, _ in TYPED)
CHOSEN = 2


def font_cells(font_sheet):
    """Each Latin-1 character's cell of the font sheet: the set of inked (x, y)."""
    width = SHEET_WIDTH
    raw = subprocess.run(["convert", font_sheet, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                         timeout=PATIENCE).stdout
    check(len(raw) == width * CELL_HEIGHT * 3, f"{font_sheet}: not a {width} x {CELL_HEIGHT} sheet")
    cells = {}
    for code in range(FIRST_GLYPH, LAST_GLYPH + 1):
        x0 = glyph_x(code)
        cells[chr(code)] = {(x, y) for y in range(CELL_HEIGHT) for x in range(CELL_WIDTH)
                            if any(raw[((y * width) + x0 + x) * 3:((y * width) + x0 + x) * 3 + 3])}
    cells[" "] = set()
    return cells


class Screen:
    """Screenshots read in frame pixels."""

    def __init__(self, x, folder):
        self.x = x
        self.folder = folder

    def grab(self, path=None):
        return self.x.screenshot(path or os.path.join(self.folder, "shot.png"))

    @staticmethod
    def pixel(picture, frame_x, frame_y):
        return picture.pixel(ORIGIN_X + frame_x * SCALE, ORIGIN_Y + frame_y * SCALE)

    def inked_cell(self, picture, index):
        """The text colour's pixels in the index-th character cell of the box, from its top left."""
        x0 = BOX_X + index * CELL_WIDTH
        return {(x - x0, y - BOX_Y) for x, y in cell_pixels(index) if self.pixel(picture, x, y) == TEXT_COLOR}

    def wait_cell(self, index, ink, what):
        """Waits until the cell shows ink (a set, or a list of allowed sets)."""
        allowed = ink if isinstance(ink, list) else [ink]
        wait_until(lambda: self.inked_cell(self.grab(), index) in allowed, what)


KEY_EVENT_GAP = "0.012"  # seconds between key events


def typing_events(typed):
    """xdotool keydown/keyup commands that type the characters with rollover:
    each key goes down before the previous one comes up, unless the modifier
    changes or the same key comes again."""
    events = []
    held = None       # modifier down
    pressed = None    # key down, not yet up
    for _, keycode, modifier in typed:
        key = str(keycode)
        if pressed and (modifier != held or key == pressed):
            events.append(("keyup", pressed))
            pressed = None
        if modifier != held:
            if held:
                events.append(("keyup", held))
            if modifier:
                events.append(("keydown", modifier))
            held = modifier
        events.append(("keydown", key))
        if pressed:
            events.append(("keyup", pressed))
        pressed = key
    events += [("keyup", key) for key in (pressed, held) if key]
    return events


def burst(events):
    """The xdotool arguments that send the events with KEY_EVENT_GAP between them."""
    argv = []
    for command, key in events:
        argv += [command, key, "sleep", KEY_EVENT_GAP]
    return argv


def test():
    program = os.path.abspath(sys.argv[1])
    folder = os.path.dirname(program)
    cells = font_cells(os.path.join(folder, "font_8x16.tga"))
    with XSession(layout="es") as x:
        widgets = x.start([program], cwd=folder)
        window = x.window("pelk widgets")
        x.wait_full_screen(window)
        x.wait_focus(window)
        screen = Screen(x, os.getcwd())

        # A whole frame is up once the menu's cursor shows.
        def whole_frame():
            picture = screen.grab()
            return picture if cursor_at_in(picture) == 1 else None
        first = wait_until(whole_frame, "the first frame")
        unfocused_blue = Screen.pixel(first, *PANEL_PROBE) & 0xFF

        def band_is_blue():
            return (Screen.pixel(screen.grab(), *PANEL_PROBE) & 0xFF) > unfocused_blue + 40

        # A click is tested against the pointer position of the frame before,
        # so it is repeated until the band behind the box turns blue.
        x.xdotool("mousemove", str(ORIGIN_X + (BOX_X + 60) * SCALE), str(ORIGIN_Y + (BOX_Y + 8) * SCALE))

        def click_focuses():
            x.xdotool("click", "1")
            return any(band_is_blue() for _ in range(5))
        wait_until(click_focuses, "the text box to take the focus")

        bar = cells["|"]
        x.xdotool(*burst(typing_events(TYPED)))

        def whole_line():
            picture = screen.grab()
            return all(screen.inked_cell(picture, i) == cells[c] for i, (c, _, _) in enumerate(TYPED))
        wait_until(whole_line, f"{EXPECTED_TEXT!r} in the box")

        # A character typed and taken back: its cell shows nothing or the bar.
        x.xdotool("key", str(LETTERS["q"]))
        screen.wait_cell(len(TYPED), cells["q"], "'q' typed")
        x.xdotool("key", BACKSPACE)
        screen.wait_cell(len(TYPED), [set(), bar], "'q' taken back")

        x.xdotool("key", ENTER)
        wait_until(lambda: not band_is_blue(), "the focus to leave the box")

        # Down twice and Up once, each in a frame of its own.
        for key, selection in [(DOWN, 2), (DOWN, 3), (UP, CHOSEN)]:
            x.xdotool("key", key)
            wait_until(lambda: cursor_at_in(screen.grab()) == selection, f"the menu cursor at option {selection}")
        screen.grab(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.getcwd(), "widgets.png"))

        x.xdotool("key", SPACE)
        lines = [widgets.next_line(), widgets.next_line()]
        status = widgets.wait_exit()
        check(lines == [f"text: {EXPECTED_TEXT}", f"choice: {CHOSEN}"],
              f"printed {lines!r}, expected text {EXPECTED_TEXT!r} and choice {CHOSEN}")
        check(status == 0, f"exit status {status}")


def cursor_at_in(picture):
    """The option the cursor image stands at in a screenshot, or None."""
    return cursor_at(lambda x, y: Screen.pixel(picture, x, y))


main(test)
