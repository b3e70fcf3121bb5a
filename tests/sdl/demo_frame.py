"""The demo's frame as a window test sees it: the 400 x 300 frame, white with
the sprite, scaled by a whole factor and centred between black bars in the
picture of where it is laid out (the whole screen, or a window's inside)."""

from xsession import check

TITLE = ":: P E L K ::"
FRAME_WIDTH, FRAME_HEIGHT = 400, 300
WHITE = 0xFFFFFF
COLOR_KEY = 0xFF00FF
SHOT_TRIES = 5  # a screenshot can catch a presentation half-way


def load_sprite(path):
    """The sprite as the demo draws it over white: rows of 0xRRGGBB. Reads
    the uncompressed true-colour TGA the demo ships (ImageMagick turns
    bottom-up TGA files upside down)."""
    with open(path, "rb") as f:
        data = f.read()
    image_type, bits, descriptor = data[2], data[16], data[17]
    width, height = int.from_bytes(data[12:14], "little"), int.from_bytes(data[14:16], "little")
    check(image_type == 2 and bits in (24, 32), f"{path}: not an uncompressed 24/32-bit TGA")
    size = bits // 8
    pixels = data[18 + data[0]:]
    top_down = descriptor & 0x20
    rows = []
    for y in range(height):
        stored = y if top_down else height - 1 - y
        row = []
        for x in range(width):
            i = (stored * width + x) * size
            pixel = pixels[i + 2] << 16 | pixels[i + 1] << 8 | pixels[i]
            row.append(WHITE if pixel == COLOR_KEY else pixel)
        rows.append(row)
    return rows


def bounding_box(pixel, width, height):
    """(left, top) of the pixels that are not white, or None."""
    left = top = None
    for y in range(height):
        for x in range(width):
            if pixel(x, y) != WHITE:
                left = x if left is None else min(left, x)
                top = y if top is None else top
    return None if left is None else (left, top)


def frame_problem(shot, sprite, scale):
    """What is wrong with the picture as a presented frame at that scale,
    centred in it, or None."""
    check(shot.width >= FRAME_WIDTH * scale and shot.height >= FRAME_HEIGHT * scale,
          f"a {shot.width}x{shot.height} picture cannot hold the frame at scale {scale}")
    left_edge = (shot.width - FRAME_WIDTH * scale) // 2
    top_edge = (shot.height - FRAME_HEIGHT * scale) // 2
    for y in range(shot.height):
        inside_rows = top_edge <= y < top_edge + FRAME_HEIGHT * scale
        for x in range(shot.width):
            inside = inside_rows and left_edge <= x < left_edge + FRAME_WIDTH * scale
            if not inside and shot.pixel(x, y) != 0:
                return f"bar pixel ({x}, {y}) is {shot.pixel(x, y):06X}, not black"

    def frame(x, y):
        return shot.pixel(left_edge + x * scale, top_edge + y * scale)

    for y in range(FRAME_HEIGHT):
        for x in range(FRAME_WIDTH):
            for dy in range(scale):
                for dx in range(scale):
                    if shot.pixel(left_edge + x * scale + dx, top_edge + y * scale + dy) != frame(x, y):
                        return f"frame pixel ({x}, {y}) is not a uniform {scale}x{scale} block"

    sprite_width, sprite_height = len(sprite[0]), len(sprite)
    in_frame = bounding_box(frame, FRAME_WIDTH, FRAME_HEIGHT)
    in_sprite = bounding_box(lambda x, y: sprite[y][x], sprite_width, sprite_height)
    if in_frame is None:
        return "the frame is all white: no sprite"
    left, top = in_frame[0] - in_sprite[0], in_frame[1] - in_sprite[1]
    for y in range(FRAME_HEIGHT):
        for x in range(FRAME_WIDTH):
            sx, sy = x - left, y - top
            inside = 0 <= sx < sprite_width and 0 <= sy < sprite_height
            expected = sprite[sy][sx] if inside else WHITE
            if frame(x, y) != expected:
                return (f"frame pixel ({x}, {y}) is {frame(x, y):06X}, expected {expected:06X} "
                        f"(sprite at {left}, {top})")
    return None


def check_presented_frame(x, sprite, scale, window=None):
    """The frame at that scale, centred on the whole screen or, given a
    window, in the window's inside."""
    problem = None
    for attempt in range(SHOT_TRIES):
        shot = x.screenshot(f"demo{attempt}.png")
        if window:
            shot = shot.crop(*x.geometry(window))
        problem = frame_problem(shot, sprite, scale)
        if problem is None:
            return
    check(False, f"demo{SHOT_TRIES - 1}.png: {problem}")
