#!/usr/bin/env python3
"""The demo in a real window: the screen shows the 400 x 300 frame scaled by
2 between black bars, white with the sprite, each frame pixel a 2 x 2 block;
a second window taking the focus stops the drawing and giving it back
resumes it; a close request and Escape each end the demo with status 0.
demo_test.py <pelk_demo> (ico.tga sits beside the program)"""

import os
import subprocess
import sys
import time

from xsession import SCREEN_HEIGHT, SCREEN_WIDTH, XSession, check, main, wait_until

TITLE = ":: P E L K ::"
FRAME_WIDTH, FRAME_HEIGHT = 400, 300
SCALE = 2
LEFT = (SCREEN_WIDTH - FRAME_WIDTH * SCALE) // 2
TOP = (SCREEN_HEIGHT - FRAME_HEIGHT * SCALE) // 2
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


def frame_problem(shot, sprite):
    """What is wrong with the screenshot as a presented frame, or None."""
    for y in range(SCREEN_HEIGHT):
        inside_rows = TOP <= y < TOP + FRAME_HEIGHT * SCALE
        for x in range(SCREEN_WIDTH):
            inside = inside_rows and LEFT <= x < LEFT + FRAME_WIDTH * SCALE
            if not inside and shot.pixel(x, y) != 0:
                return f"bar pixel ({x}, {y}) is {shot.pixel(x, y):06X}, not black"

    def frame(x, y):
        return shot.pixel(LEFT + x * SCALE, TOP + y * SCALE)

    for y in range(FRAME_HEIGHT):
        for x in range(FRAME_WIDTH):
            for dy in range(SCALE):
                for dx in range(SCALE):
                    if shot.pixel(LEFT + x * SCALE + dx, TOP + y * SCALE + dy) != frame(x, y):
                        return f"frame pixel ({x}, {y}) is not a uniform {SCALE}x{SCALE} block"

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


def check_presented_frame(x, sprite):
    problem = None
    for attempt in range(SHOT_TRIES):
        problem = frame_problem(x.screenshot(f"demo{attempt}.png"), sprite)
        if problem is None:
            return
    check(False, f"demo{SHOT_TRIES - 1}.png: {problem}")


def check_focus_pauses_drawing(x, demo_window):
    # The second window sits in a corner; the rest of the frame stays visible.
    other = x.start(["xmessage", "-geometry", "+0+0", "segunda ventana"], log_name="xmessage")
    other_window = x.window("xmessage")
    x.wait_focus(other_window)

    def still():
        first = x.screenshot("paused.png").data
        time.sleep(0.5)
        return first if x.screenshot("paused.png").data == first else None

    paused = wait_until(still, "drawing to stop without the focus", interval=0.1)
    time.sleep(0.5)
    check(x.screenshot("paused.png").data == paused, "drawing went on without the focus")

    x.xdotool("windowactivate", demo_window)
    x.wait_focus(demo_window)
    wait_until(lambda: x.screenshot("resumed.png").data != paused, "drawing to resume with the focus",
               interval=0.1)
    other.stop()


def start_demo(x, demo):
    program = x.start([demo], cwd=os.path.dirname(demo), log_name="pelk_demo")
    window = x.window(TITLE)
    x.wait_full_screen(window)
    x.wait_focus(window)
    return program, window


def test():
    demo = os.path.abspath(sys.argv[1])
    sprite = load_sprite(os.path.join(os.path.dirname(demo), "ico.tga"))
    with XSession(layout="es") as x:
        program, window = start_demo(x, demo)
        check_presented_frame(x, sprite)
        check_focus_pauses_drawing(x, window)
        x.run("wmctrl", "-c", TITLE)
        status = program.wait_exit(10)
        check(status == 0, f"the close request ended the demo with status {status}: {program.stderr()}")

        program, window = start_demo(x, demo)
        x.xdotool("key", "Escape")
        status = program.wait_exit(10)
        check(status == 0, f"Escape ended the demo with status {status}: {program.stderr()}")


main(test)
