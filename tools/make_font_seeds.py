#!/usr/bin/env python3
"""Writes the font loader fuzzer's seed fonts into fuzz/corpus/font_loader/:
a tiny TrueType font (a box, a triangle, a composite of it, a composite of
composites and the box scaled by half; cmap format 4, kern, GPOS pair
adjustments) and damaged copies.

    make_font_seeds.py <output folder>
"""
import os
import struct
import sys


def simple_glyph(contours):
    """A glyph of on-curve points, each contour a list of (x, y)."""
    points = [p for contour in contours for p in contour]
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([1] * len(points))  # on curve, long coordinates
    px = py = 0
    xdata = ydata = b""
    for x, y in points:
        xdata += struct.pack(">H", (x - px) & 0xFFFF)
        ydata += struct.pack(">H", (y - py) & 0xFFFF)
        px, py = x, y
    return out + xdata + ydata


def composite_glyph(parts, scale=None):
    """A glyph of (glyph, dx, dy) components, word arguments, each scaled by
    `scale` when given."""
    out = struct.pack(">hhhhh", -1, 0, 0, 1000, 1000)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0003 | (0x0020 if i + 1 < len(parts) else 0) | (0x0008 if scale is not None else 0)
        out += struct.pack(">HHhh", flags, glyph, dx, dy)
        if scale is not None:
            out += struct.pack(">h", round(scale * 16384))
    return out


def pad(data):
    return data + b"\0" * (-len(data) % 4)


def font(glyphs, cmap_ranges):
    glyf = b""
    loca = []
    for glyph in glyphs:
        loca.append(len(glyf))
        glyf += pad(glyph)
    loca.append(len(glyf))
    count = len(glyphs)
    tables = {}
    tables[b"head"] = struct.pack(">IIIIHHQQhhhhHHhhh", 0x10000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                                  0, -200, 1000, 900, 0, 8, 2, 1, 0)
    tables[b"hhea"] = struct.pack(">Ihhh", 0x10000, 800, -200, 100) + b"\0" * 22 + struct.pack(">hH", 0, count)
    tables[b"maxp"] = struct.pack(">IH", 0x5000, count)
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", 600 + 50 * i, 0) for i in range(count))
    tables[b"loca"] = b"".join(struct.pack(">I", at) for at in loca)
    tables[b"glyf"] = glyf
    # cmap: one format 4 subtable, (3, 1).
    segments = cmap_ranges + [(0xFFFF, 0xFFFF, 1)]
    seg = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 0, 0, seg * 2, 0, 0, 0)
    sub += b"".join(struct.pack(">H", end) for _, end, _ in segments) + struct.pack(">H", 0)
    sub += b"".join(struct.pack(">H", start) for start, _, _ in segments)
    sub += b"".join(struct.pack(">H", (glyph - start) & 0xFFFF) for start, _, glyph in segments)
    sub += b"\0\0" * seg
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    # kern: one pair (1, 2).
    tables[b"kern"] = struct.pack(">HHHHHHHHHHHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2, -80)
    # GPOS: one pair adjustment lookup, format 1, first glyph 1 against glyph 3.
    coverage = struct.pack(">HHH", 1, 1, 1)
    pair_set = struct.pack(">HHh", 1, 3, -120)
    pair_pos = struct.pack(">HHHHHH", 1, 12, 4, 0, 1, 18) + coverage + pair_set
    lookup = struct.pack(">HHHH", 2, 0, 1, 8) + pair_pos
    lookup_list = struct.pack(">HH", 1, 4) + lookup
    tables[b"GPOS"] = struct.pack(">HHHHH", 1, 0, 10, 10, 10) + lookup_list
    tags = sorted(tables)
    directory = struct.pack(">IHHHH", 0x10000, len(tags), 0, 0, 0)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, 0, offset + len(body), len(data))
        body += pad(data)
    return directory + body


def main(folder):
    box = simple_glyph([[(50, 0), (50, 700), (550, 700), (550, 0)], [(100, 50), (500, 50), (500, 650), (100, 650)]])
    triangle = simple_glyph([[(0, 0), (300, 700), (600, 0)]])
    glyphs = [box, triangle, composite_glyph([(1, 50, 0)]), composite_glyph([(2, 0, 0), (0, 100, 100)]),
              composite_glyph([(0, 0, 0)], scale=0.5)]
    ranges = [(0x41, 0x44, 1), (0xFFFD, 0xFFFD, 0)]
    seeds = {
        "tiny.ttf": font(glyphs, ranges),
        "self_component.ttf": font(glyphs[:3] + [composite_glyph([(3, 0, 0)])], ranges),
        "component_cycle.ttf": font([box, composite_glyph([(2, 0, 0)]), composite_glyph([(1, 0, 0)])], ranges),
        "absurd_coordinates.ttf": font([box, simple_glyph([[(-32000, -32000), (32000, 32000), (32000, -32000)]]),
                                        composite_glyph([(1, 32000, 32000), (1, -32000, 0)])], ranges),
    }
    whole = seeds["tiny.ttf"]
    seeds["cut_short.ttf"] = whole[: len(whole) * 2 // 3]
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
