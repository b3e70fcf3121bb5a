#!/usr/bin/env python3
"""Writes the sound reader fuzzer's small Ogg Vorbis seeds into
fuzz/corpus/sound_reader/: a mono and a stereo stream of 8 kHz with the
smallest setup a stream can have (two codebooks, one floor without
partitions, one residue, one mapping, one mode, 64-sample blocks), so a
decoder reads them in a fraction of the time an encoder's tables take, and
the fuzzer's mutations reach the audio packets' decoding quickly. The test
fixtures' folder gets the mono one too, and the mono one again with a large
unused codebook, whose tables outgrow a small decoder arena (too slow to
build for a seed), and the mono one with its mapping split into 15 and into
16 submaps (all alike), the most a stream may have and the most stb_vorbis
keeps room for.

    make_sound_seeds.py <seed folder> <fixture folder>
"""
import os
import struct
import sys

class Bits:
    """Vorbis packs values from each byte's lowest bit up."""
    def __init__(self): self.out = bytearray(); self.acc = 0; self.n = 0
    def put(self, value, count):
        for i in range(count):
            self.acc |= ((value >> i) & 1) << self.n; self.n += 1
            if self.n == 8: self.out.append(self.acc); self.acc = 0; self.n = 0
    def bytes(self, data):
        for b in data: self.put(b, 8)
    def done(self):
        if self.n: self.out.append(self.acc); self.acc = 0; self.n = 0
        return bytes(self.out)

def crc(data):
    """The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, not reflected."""
    c = 0
    for b in data:
        c ^= b << 24
        for _ in range(8):
            c = ((c << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if c & 0x80000000 else (c << 1) & 0xFFFFFFFF
    return c

def page(packets, flags, granule, seq):
    lacing = bytearray()
    for p in packets:
        lacing += bytes([255]) * (len(p) // 255) + bytes([len(p) % 255])
    head = b'OggS' + bytes([0, flags]) + struct.pack('<qII', granule, 0x5EED, seq) + b'\0\0\0\0' + bytes([len(lacing)]) + lacing
    body = b''.join(packets)
    whole = bytearray(head + body)
    whole[22:26] = struct.pack('<I', crc(whole))
    return bytes(whole)

def vfloat(mantissa, exponent, negative=False):
    """A Vorbis float: mantissa * 2^(exponent - 788)."""
    return mantissa | (exponent << 21) | (0x80000000 if negative else 0)

def stream(channels, packets, large_tables=False, submaps=1):
    ident = b'\x01vorbis' + struct.pack('<IBIiii', 0, channels, 8000, 0, 0, 0) + bytes([0x66, 1])
    comment = b'\x03vorbis' + struct.pack('<II', 0, 0) + b'\x01'
    b = Bits(); b.bytes(b'\x05vorbis')
    b.put(2 if large_tables else 1, 8)  # two codebooks, or three
    # 0: two entries of one bit, no values (the residue's classes)
    b.put(0x564342, 24); b.put(1, 16); b.put(2, 24); b.put(0, 1); b.put(0, 1)
    for _ in range(2): b.put(0, 5)
    b.put(0, 4)
    # 1: four entries of two bits, pairs of -1 or 1 (the residue's values)
    b.put(0x564342, 24); b.put(2, 16); b.put(4, 24); b.put(0, 1); b.put(0, 1)
    for _ in range(4): b.put(1, 5)
    b.put(1, 4); b.put(vfloat(1, 788, True), 32); b.put(vfloat(1, 789), 32); b.put(1, 4); b.put(0, 1)
    b.put(0, 2); b.put(1, 2)
    if large_tables:
        # 2: 65536 entries of 16 bits, which no part of the stream uses, so
        # the samples are those of the stream without it
        b.put(0x564342, 24); b.put(1, 16); b.put(65536, 24); b.put(1, 1); b.put(15, 5); b.put(65536, 17)
        b.put(0, 4)
    b.put(0, 6); b.put(0, 16)  # time domain
    b.put(0, 6); b.put(1, 16)  # one floor of type 1: no partitions, multiplier 1, 2^6 wide
    b.put(0, 5); b.put(0, 2); b.put(6, 4)
    b.put(0, 6); b.put(2 if channels == 2 else 1, 16)  # one residue
    b.put(0, 24); b.put(32 * channels if channels == 2 else 32, 24); b.put(15, 24); b.put(1, 6); b.put(0, 8)
    b.put(0, 3); b.put(0, 1)  # class 0: silent
    b.put(1, 3); b.put(0, 1)  # class 1: one pass
    b.put(1, 8)
    b.put(0, 6); b.put(0, 16)  # one mapping
    if submaps > 1:
        b.put(1, 1); b.put(submaps - 1, 4)
    else:
        b.put(0, 1)
    if channels == 2:
        b.put(1, 1); b.put(0, 8); b.put(0, 1); b.put(1, 1)  # one coupling step: magnitude 0, angle 1
    else:
        b.put(0, 1)
    b.put(0, 2)
    if submaps > 1:
        for _ in range(channels): b.put(0, 4)  # every channel in submap 0
    for _ in range(submaps): b.put(0, 8); b.put(0, 8); b.put(0, 8)
    b.put(0, 6); b.put(0, 1); b.put(0, 16); b.put(0, 16); b.put(0, 8)  # one mode
    b.put(1, 1)
    setup = b.done()
    # Packets of one short block each: floor points, then residue classes
    # and values from a fixed pseudo-random sequence.
    audio = []
    seed = 12345
    for n in range(packets):
        p = Bits(); p.put(0, 1)
        for _ in range(channels):
            p.put(1, 1); p.put((40 + 7 * n) % 256, 8); p.put((90 + 13 * n) % 256, 8)
        for _ in range(2 * channels):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            cls = (seed >> 16) & 1
            p.put(cls, 1)
            if cls:
                p.put((seed >> 3) & 0xFFFF, 16)
        audio.append(p.done())
    return (page([ident], 0x02, 0, 0) + page([comment, setup], 0, 0, 1)
            + page(audio, 0x04, 32 * (packets - 1), 2))

for folder, name, channels, large_tables, submaps in (
        (sys.argv[1], "small_mono.ogg", 1, False, 1), (sys.argv[1], "small_stereo.ogg", 2, False, 1),
        (sys.argv[2], "small_mono.ogg", 1, False, 1), (sys.argv[2], "large_tables_mono.ogg", 1, True, 1),
        (sys.argv[2], "fifteen_submaps_mono.ogg", 1, False, 15),
        (sys.argv[2], "sixteen_submaps_mono.ogg", 1, False, 16)):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(stream(channels, 12, large_tables, submaps))
