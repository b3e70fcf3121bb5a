#!/usr/bin/env python3
"""The sound example on SDL's disk audio driver: what SDL was handed (its
SDL_DISKAUDIOFILE) is exactly the engine's own mix (the program's capture),
sample for sample, between the blocks of silence SDL plays while the device is
paused, and the mix is not silence; with no driver that opens,
the program runs silent, says so once, and ends with status 0.
sound_test.py <pelk_sound>"""

import os
import struct
import sys
import tempfile

from xsession import XSession, check, main

FRAMES = 60
BLOCK_BYTES = 512 * 4  # the device's block: 512 stereo frames of 16 bits


def wav_data(path):
    """The data chunk of a WAV file the engine wrote, and its rate."""
    with open(path, "rb") as file:
        data = file.read()
    check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", f"{path} is not a WAV file")
    rate = struct.unpack_from("<I", data, 24)[0]
    check(data[36:40] == b"data", f"{path}: no data chunk where the engine writes it")
    size = struct.unpack_from("<I", data, 40)[0]
    return data[44:44 + size], rate


def run(x, program, folder, name, extra_env):
    capture = os.path.join(folder, name + ".wav")
    env_before = dict(x.env)
    x.env.update(extra_env)
    try:
        sound = x.start([program, str(FRAMES), capture], log_name=name)
    finally:
        x.env.clear()
        x.env.update(env_before)
    status = sound.wait_exit(60)
    check(status == 0, f"{name}: the example ended with status {status}: {sound.stderr()}")
    return capture, sound.stderr()


def test():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder, XSession(window_manager=False) as x:
        disk = os.path.join(folder, "disk.raw")
        capture, said = run(x, program, folder, "disk",
                            {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": disk, "SDL_DISKAUDIODELAY": "0"})
        mixed, rate = wav_data(capture)
        with open(disk, "rb") as file:
            handed = file.read()
        check(rate == 48000, f"the capture's rate is {rate}")
        check(len(mixed) >= 4 * 48000 * FRAMES // 30 // 2, f"only {len(mixed)} bytes mixed in {FRAMES} frames")
        # SDL's thread plays blocks of silence, the callback never asked, while
        # the device is paused: from its opening until the engine starts it, and
        # one block it has begun when the close pauses it before ending it. So:
        # whole blocks of zeros, the engine's mix, then at most one block of zeros.
        before = 0
        while (handed[before:before + len(mixed)] != mixed and before + BLOCK_BYTES <= len(handed) - len(mixed)
               and not any(handed[before:before + BLOCK_BYTES])):
            before += BLOCK_BYTES
        played, after = handed[before:before + len(mixed)], handed[before + len(mixed):]
        check(played == mixed and len(after) <= BLOCK_BYTES and not any(after),
              f"SDL was handed {len(handed)} bytes, the engine mixed {len(mixed)}: after {before} bytes of "
              f"silence they differ at byte {next((i for i, (a, b) in enumerate(zip(played, mixed)) if a != b), min(len(played), len(mixed)))}")
        samples = struct.unpack(f"<{len(mixed) // 2}h", mixed)
        check(max(abs(s) for s in samples) > 3000, "the mix is silence")
        check("salida de sonido" not in said, f"the disk driver was said to fail: {said}")

        capture, said = run(x, program, folder, "none", {"SDL_AUDIODRIVER": "no-such-driver"})
        check(said.count("el sonido se mezcla en silencio") == 1, f"silence not said once: {said!r}")
        check(os.path.exists(capture), "the silent run wrote no capture")


main(test)
