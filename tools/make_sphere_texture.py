#!/usr/bin/env python3
"""Writes the sphere's texture, an uncompressed 24-bit TGA: a longitude-latitude
checkerboard of 16 x 8 cells in two warm and two cool colours, with darker
lines between the cells.

    tools/make_sphere_texture.py [output]    (default: assets/sphere.tga)
"""
import struct
import sys

WIDTH, HEIGHT = 256, 128
CELL = 16
COLOURS = [(0xE8, 0x9A, 0x3C), (0xF4, 0xE2, 0xB0), (0x3C, 0x7A, 0xC8), (0xA8, 0xD4, 0xF0)]
LINE = (0x30, 0x28, 0x20)


def texel(x, y):
    if x % CELL == 0 or y % CELL == 0:
        return LINE
    checker = (x // CELL + y // CELL) % 2
    northern = y < HEIGHT // 2
    return COLOURS[(0 if northern else 2) + checker]


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "assets/sphere.tga"
    # Type 2, 24 bits, origin at the top left (descriptor bit 5).
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, WIDTH, HEIGHT, 24, 0x20)
    body = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            r, g, b = texel(x, y)
            body += bytes((b, g, r))
    with open(output, "wb") as file:
        file.write(header + bytes(body))


if __name__ == "__main__":
    main()
