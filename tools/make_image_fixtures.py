#!/usr/bin/env python3
"""Writes the PNG and JPEG fixtures of the image reader tests, with their
expected pixels, into tests/image_files/images/ (run by hand: it needs Pillow and
numpy; /usr/bin/python3 on Debian).

The PNG files are written here byte by byte, so that every colour type, depth,
filter type and interlacing can be chosen; their expected pixels follow from
the samples by the format's rules and are checked against Pillow's decoding
of the same file wherever Pillow decodes the case. The JPEG files are Pillow's,
their expected pixels Pillow's decoding (libjpeg's default settings).

Each case is a line of images.tsv: name, width, height, has alpha, and the
file the pixels are in: <name>.argb, width x height little-endian 32-bit
words 0xAARRGGBB (0x00RRGGBB without alpha)."""

import struct
import sys
import zlib
from pathlib import Path

import numpy as np
from PIL import Image

OUT = Path(__file__).resolve().parent.parent / "tests" / "image_files" / "images"
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filter_row(kind, row, prior, bpp):
    out = bytearray(len(row))
    for i in range(len(row)):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        predicted = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out[i] = (row[i] - predicted) & 0xFF
    return bytes(out)


def pack_row(samples, depth):
    """samples: 1-D array of one row's samples in file order."""
    if depth == 16:
        return b"".join(struct.pack(">H", int(v)) for v in samples)
    if depth == 8:
        return bytes(int(v) for v in samples)
    bits = "".join(format(int(v), "0%db" % depth) for v in samples)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def write_png(path, samples, color_type, depth, palette=None, trns=None, interlace=False, first_filter=0):
    """samples: height x width x channels array of sample values."""
    height, width = samples.shape[:2]
    bpp = max(1, CHANNELS[color_type] * depth // 8)
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    raw = bytearray()
    filter_kind = first_filter
    for x0, y0, dx, dy in passes:
        sub = samples[y0::dy, x0::dx]
        if sub.shape[0] == 0 or sub.shape[1] == 0:
            continue
        prior = bytes(len(pack_row(sub[0].reshape(-1), depth)))
        for row in sub:
            packed = pack_row(row.reshape(-1), depth)
            raw += bytes([filter_kind]) + filter_row(filter_kind, packed, prior, bpp)
            prior = packed
            filter_kind = (filter_kind + 1) % 5
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0,
                                                                 1 if interlace else 0))
    if palette is not None:
        data += chunk(b"PLTE", bytes(np.asarray(palette, dtype=np.uint8).reshape(-1)))
    if trns is not None:
        data += chunk(b"tRNS", trns)
    compressed = zlib.compress(bytes(raw), 9)
    # Two image data chunks, so that the reader must join them.
    data += chunk(b"IDAT", compressed[:len(compressed) // 2]) + chunk(b"IDAT", compressed[len(compressed) // 2:])
    path.write_bytes(data + chunk(b"IEND", b""))


def words(rgba, has_alpha):
    r, g, b, a = (rgba[..., i].astype(np.uint32) for i in range(4))
    return (np.where(has_alpha, a, 0) << 24 | r << 16 | g << 8 | b).astype("<u4")


def expected_png(samples, color_type, depth, palette, trns):
    """RGBA bytes by the format's rules: 16-bit samples give their high byte,
    smaller grey samples are scaled, tRNS makes one value or palette entries
    transparent."""
    h, w = samples.shape[:2]
    if color_type == 3:
        pal = np.asarray(palette, dtype=np.uint8)
        alpha = np.full(len(pal), 255, np.uint8)
        if trns is not None:
            alpha[:len(trns)] = np.frombuffer(trns, np.uint8)
        idx = samples[..., 0]
        return np.dstack([pal[idx], alpha[idx]])
    top = samples >> 8 if depth == 16 else samples * 255 // ((1 << depth) - 1)
    top = top.astype(np.uint8)
    if color_type in (0, 4):
        grey = top[..., 0]
        alpha = top[..., 1] if color_type == 4 else np.full((h, w), 255, np.uint8)
        rgba = np.dstack([grey, grey, grey, alpha])
    else:
        alpha = top[..., 3] if color_type == 6 else np.full((h, w), 255, np.uint8)
        rgba = np.dstack([top[..., :3], alpha])
    if trns is not None:
        key = np.array(struct.unpack(">%dH" % (len(trns) // 2), trns))
        rgba[..., 3] = np.where((samples == key).all(axis=-1), 0, 255)
    return rgba


def pillow_rgba(path, color_type, depth):
    """Pillow's decoding as RGBA bytes, or None where Pillow does not take
    the case the same way (16-bit grey, keys of 16-bit samples)."""
    image = Image.open(path)
    image.load()
    if image.mode in ("I;16", "I;16B", "I"):
        return None
    if depth == 16 and "transparency" in image.info:
        return None
    return np.asarray(image.convert("RGBA"))


def png_cases(rng):
    w, h = 13, 11
    cases = []
    for depth in (1, 2, 4, 8, 16):
        cases.append(("grey%d" % depth, 0, depth, rng.integers(0, 1 << depth, (h, w, 1)), None, None))
    grey = rng.integers(0, 256, (h, w, 1))
    grey[2, 3] = grey[7, 8] = 77
    cases.append(("grey8_trns", 0, 8, grey, None, struct.pack(">H", 77)))
    grey16 = rng.integers(0, 65536, (h, w, 1))
    grey16[1, 1] = 0x1234
    grey16[1, 2] = 0x12FF  # same high byte: stays opaque
    cases.append(("grey16_trns", 0, 16, grey16, None, struct.pack(">H", 0x1234)))
    cases.append(("grey_alpha8", 4, 8, rng.integers(0, 256, (h, w, 2)), None, None))
    cases.append(("grey_alpha16", 4, 16, rng.integers(0, 65536, (h, w, 2)), None, None))
    cases.append(("rgb8", 2, 8, rng.integers(0, 256, (h, w, 3)), None, None))
    cases.append(("rgb16", 2, 16, rng.integers(0, 65536, (h, w, 3)), None, None))
    rgb = rng.integers(0, 256, (h, w, 3))
    rgb[0, 0] = rgb[5, 6] = (10, 20, 30)
    rgb[5, 7] = (10, 20, 31)
    cases.append(("rgb8_trns", 2, 8, rgb, None, struct.pack(">3H", 10, 20, 30)))
    rgb16 = rng.integers(0, 65536, (h, w, 3))
    rgb16[3, 3] = (0x0102, 0x0304, 0x0506)
    rgb16[3, 4] = (0x0102, 0x0304, 0x0507)
    cases.append(("rgb16_trns", 2, 16, rgb16, None, struct.pack(">3H", 0x0102, 0x0304, 0x0506)))
    cases.append(("rgba8", 6, 8, rng.integers(0, 256, (h, w, 4)), None, None))
    cases.append(("rgba16", 6, 16, rng.integers(0, 65536, (h, w, 4)), None, None))
    for depth in (1, 2, 4, 8):
        count = min(1 << depth, 200)
        palette = rng.integers(0, 256, (count, 3))
        cases.append(("palette%d" % depth, 3, depth, rng.integers(0, count, (h, w, 1)), palette, None))
    palette = rng.integers(0, 256, (16, 3))
    trns = bytes(rng.integers(0, 256, 10).astype(np.uint8))  # fewer entries than the palette: the rest opaque
    cases.append(("palette4_trns", 3, 4, rng.integers(0, 16, (h, w, 1)), palette, trns))
    return cases


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    rng = np.random.default_rng(7)
    manifest = []
    for name, color_type, depth, samples, palette, trns in png_cases(rng):
        for interlace in (False, True):
            if interlace and name not in ("grey1", "grey16_trns", "rgb8", "rgba16", "palette2", "palette4_trns",
                                          "grey_alpha8"):
                continue
            case = name + ("_interlaced" if interlace else "")
            path = OUT / (case + ".png")
            write_png(path, samples, color_type, depth, palette, trns, interlace, first_filter=len(manifest) % 5)
            expected = expected_png(samples, color_type, depth, palette, trns)
            decoded = pillow_rgba(path, color_type, depth)
            if decoded is not None and not np.array_equal(decoded, expected):
                sys.exit("%s: Pillow decodes other pixels than expected" % case)
            has_alpha = color_type in (4, 6) or trns is not None
            (OUT / (case + ".argb")).write_bytes(words(expected, has_alpha).tobytes())
            manifest.append((case + ".png", samples.shape[1], samples.shape[0], int(has_alpha)))
    # Sizes whose Adam7 passes are partly empty.
    for w, h in ((1, 1), (3, 2), (9, 1)):
        case = "rgb8_interlaced_%dx%d" % (w, h)
        samples = rng.integers(0, 256, (h, w, 3))
        write_png(OUT / (case + ".png"), samples, 2, 8, interlace=True)
        expected = expected_png(samples, 2, 8, None, None)
        assert np.array_equal(pillow_rgba(OUT / (case + ".png"), 2, 8), expected)
        (OUT / (case + ".argb")).write_bytes(words(expected, False).tobytes())
        manifest.append((case + ".png", w, h, 0))

    # JPEG: smooth colour with edges, sizes off the 8 and 16 pixel blocks.
    y, x = np.mgrid[0:19, 0:35]
    photo = np.dstack([(x * 7) % 256, (y * 13) % 256, ((x + y) * 5) % 256]).astype(np.uint8)
    for case, mode, options in (("baseline420.jpg", "RGB", {}),
                                ("baseline444.jpg", "RGB", {"subsampling": 0}),
                                ("progressive.jpg", "RGB", {"progressive": True}),
                                ("grey.jpg", "L", {})):
        image = Image.fromarray(photo).convert(mode)
        image.save(OUT / case, quality=90, **options)
        decoded = np.asarray(Image.open(OUT / case).convert("RGBA"))
        stem = case.rsplit(".", 1)[0]
        (OUT / (stem + ".argb")).write_bytes(words(decoded, False).tobytes())
        manifest.append((case, 35, 19, 0))

    # A colour model the reader leaves out (not in the manifest).
    Image.fromarray(photo).convert("CMYK").save(OUT / "cmyk.jpg", quality=90)

    with open(OUT / "images.tsv", "w") as file:
        file.write("# file\twidth\theight\thas alpha (pixels in <file stem>.argb); made by tools/make_image_fixtures.py\n")
        for row in manifest:
            file.write("\t".join(str(v) for v in row) + "\n")


if __name__ == "__main__":
    main()
