#!/usr/bin/env python3
"""Writes the sprites example's PNG sprites (needs Pillow: /usr/bin/python3 on
Debian), each with soft edges in its alpha:
    sprite_glow.png   64 x 64 RGBA: a disc of warm light fading to nothing;
    sprite_star.png   96 x 96 RGBA: a five-pointed star, edges smoothed by
                      drawing it 4 times larger and reducing;
    sprite_ring.png   48 x 48 palette with transparency: a ring in 16 colours.

    tools/make_sprite_images.py [folder]    (default: assets)
"""
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw


def glow(size=64):
    image = Image.new("RGBA", (size, size))
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / (size / 2)
            a = max(0.0, 1.0 - d) ** 1.5
            image.putpixel((x, y), (255, int(150 + 100 * a), int(60 + 180 * a * a), int(255 * a)))
    return image


def star(size=96, scale=4):
    big = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    c = size * scale / 2
    points = []
    for i in range(10):
        r = c * (0.95 if i % 2 == 0 else 0.42)
        t = math.pi / 2 + i * math.pi / 5
        points.append((c + r * math.cos(t), c - r * math.sin(t)))
    draw.polygon(points, fill=(70, 160, 255, 255))
    inner = [(c + (x - c) * 0.55, c + (y - c) * 0.55) for x, y in points]
    draw.polygon(inner, fill=(200, 235, 255, 160))
    return big.resize((size, size), Image.LANCZOS)


def ring(size=48, scale=4):
    big = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    draw.ellipse([4 * scale, 4 * scale, (size - 4) * scale, (size - 4) * scale], outline=(60, 220, 110, 255),
                 width=7 * scale)
    small = big.resize((size, size), Image.LANCZOS)
    return small.quantize(colors=16, method=Image.Quantize.FASTOCTREE)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    glow().save(folder / "sprite_glow.png", optimize=True)
    star().save(folder / "sprite_star.png", optimize=True)
    ring().save(folder / "sprite_ring.png", optimize=True)


if __name__ == "__main__":
    main()
