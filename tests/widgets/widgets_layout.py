"""Where the widgets example (examples/widgets/main.cpp) draws what its tests
read back from the screen, in frame pixels, and its font sheet's geometry."""

FRAME_WIDTH, FRAME_HEIGHT = 640, 480
BOX_X, BOX_Y = 40, 60
PANEL_PROBE = (38, 58)  # inside the band behind the box
TEXT_COLOR = 0xFFFFFF
CELL_WIDTH, CELL_HEIGHT = 8, 17
CURSOR_X, FIRST_OPTION_Y, OPTION_STEP = 48, 212, 32
CURSOR_PROBE = (8, 7)  # a yellow pixel inside the cursor image

# The font sheet: a marker column, then the glyphs of codes 33 to 255 with a
# one-pixel gap after each.
FIRST_GLYPH, LAST_GLYPH = 33, 255
SHEET_WIDTH = 2 + (LAST_GLYPH - FIRST_GLYPH + 1) * (CELL_WIDTH + 1) + 1


def glyph_x(code):
    """The left column of a character code's glyph in the font sheet."""
    return 2 + (code - FIRST_GLYPH) * (CELL_WIDTH + 1)


def cell_pixels(index):
    """The frame pixels (x, y) of the index-th character cell of the box."""
    x0 = BOX_X + index * CELL_WIDTH
    return [(x0 + x, BOX_Y + y) for y in range(CELL_HEIGHT) for x in range(CELL_WIDTH)]


def cursor_at(pixel):
    """The option the menu's cursor image stands at, or None; pixel(x, y)
    reads the frame as 0xRRGGBB."""
    for option in range(1, 4):
        color = pixel(CURSOR_X + CURSOR_PROBE[0], FIRST_OPTION_Y + (option - 1) * OPTION_STEP + CURSOR_PROBE[1])
        red, green, blue = color >> 16, color >> 8 & 0xFF, color & 0xFF
        if red > 200 and green > 120 and blue < 120:
            return option
    return None
