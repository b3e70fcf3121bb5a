#!/usr/bin/env python3
"""The layout check against includes planted in a copy of the library's
folders: each plant must pass or fail as the compiler would resolve it.

    check_includes_test.py <source tree>"""
import contextlib
import io
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# file, include planted at its end, what the check must print (None: nothing)
PLANTS = [
    ("detail/clocks.cpp", "input/keyboard.h",
     "detail/clocks.cpp:{line}: detail includes input/keyboard.h, of a layer above it"),
    ("detail/clocks.cpp", "../input/keyboard.h",
     "detail/clocks.cpp:{line}: detail includes input/keyboard.h, of a layer above it"),
    ("input/keyboard.cpp", "display/screen.h",
     "input/keyboard.cpp:{line}: input includes display/screen.h, of a layer beside it"),
    ("scene/renderer.cpp", "drawing/buffer.h", None),  # downwards, from the root
    ("detail/clocks.cpp", "no/such/header.h", None),  # found by no search path here
    ("platform/sdl/display_sdl.cpp", "../../input/current_registries.h",
     "platform/sdl/display_sdl.cpp:{line}: platform/sdl includes input/current_registries.h, which a port "
     "reaches only through port/"),
    ("platform/sdl/display_sdl.cpp", "../../display/viewport.h", None),  # a platform-free helper
    ("port/port.h", "../detail/clocks.h",
     "port/port.h:{line}: port includes detail/clocks.h, of a layer above it"),
]
# The top folder, which every other one is below.
TOP = "app"
TOP_HEADER = "app/base.h"


def units(root):
    """Each folder the check gives a layer, with one of its files."""
    for name in check_includes.LAYERS:
        folders = [name] if "/" not in name else [
            "platform/" + backend for backend in sorted(os.listdir(os.path.join(root, "platform")))
            if os.path.isdir(os.path.join(root, "platform", backend))]
        for folder in folders:
            files = sorted(n for n in os.listdir(os.path.join(root, folder)) if n.endswith((".h", ".cpp")))
            yield folder, f"{folder}/{files[0]}"


def upward_plants(root):
    """An include of the top folder, from the root and relative, planted in
    every other folder."""
    for folder, file in units(root):
        if folder == TOP:
            continue
        relative = os.path.relpath(TOP_HEADER, folder)
        for include in (TOP_HEADER, relative):
            yield file, include, f"{file}:{{line}}: {folder} includes {TOP_HEADER}, of a layer above it"


def copy_library(tree, into):
    tops = [name for name in check_includes.LAYERS if "/" not in name] + ["platform"]
    for top in tops:
        shutil.copytree(os.path.join(tree, top), os.path.join(into, top),
                        ignore=lambda folder, names: [n for n in names if not (
                            n.endswith((".h", ".cpp")) or os.path.isdir(os.path.join(folder, n)))])


def run_check(root):
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        status = check_includes.main(root)
    return status, printed.getvalue().strip()


def main(tree):
    failures = []
    with tempfile.TemporaryDirectory(prefix="pelk-layout-") as scratch:
        copy = os.path.join(scratch, "tree")
        copy_library(tree, copy)
        status, printed = run_check(copy)
        if status != 0:
            failures.append(f"the unchanged copy fails: {printed}")
        for file, include, expected in PLANTS + list(upward_plants(copy)):
            path = os.path.join(copy, file)
            with open(path, encoding="utf-8") as text:
                original = text.read()
            line = original.count("\n") + 1
            with open(path, "w", encoding="utf-8") as text:
                text.write(original + f'#include "{include}"\n')
            status, printed = run_check(copy)
            with open(path, "w", encoding="utf-8") as text:
                text.write(original)
            wanted = expected.format(line=line) if expected else ""
            if status != (1 if expected else 0) or printed != wanted:
                failures.append(f'{file} with "{include}": status {status}, printed "{printed}", '
                                f'expected "{wanted}"')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
