#!/usr/bin/env python3
"""Includes between the library's folders run one way, from higher layers to
lower ones: no folder includes one above it or beside it.

    check_includes.py <source tree>

Prints every include that breaks that, and exits 1 when there is one."""
import os
import re
import sys

# Folder (or file) -> layer. A folder may include only folders of lower
# layers; folders of one layer do not include each other. Each backend folder
# of platform/ is a folder of its own; port/, the port's contract, sits at the
# bottom.
LAYERS = {
    "port": 0,
    "detail": 1,
    "simd": 2,
    "log": 2,
    "files": 3,
    "drawing": 4,
    "image_files": 5,
    "audio": 5,
    "math3d": 5,
    "text": 5,
    "display": 6,
    "input": 6,
    "scene": 7,
    "widgets": 7,
    "platform/*": 8,
    "app": 9,
}
# A backend reaches the engine's state only through port/: these headers
# hand out the registries and the screen themselves.
PORT_ONLY = ("input/current_registries.h", "display/screen.h")
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def unit(path):
    """The folder a tree-relative path counts in: its top folder, or a
    backend folder of platform/."""
    parts = path.split("/")
    if parts[0] != "platform" or len(parts) < 3:
        return parts[0]
    return "platform/" + parts[1]


def layer(name):
    return LAYERS.get(name, LAYERS["platform/*"] if name.startswith("platform/") else None)


def resolve(root, folder, name):
    """The file an include names, as the compiler finds it: beside the
    including file first, then from the tree's root, which the library's
    include path holds. None when neither exists."""
    for base in (folder, root):
        target = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(target):
            return target
    return None


def main(root):
    tops = [name for name in LAYERS if "/" not in name] + ["platform"]
    wrong = []
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                source = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, folder, match.group(1))
                        if target is None:
                            continue  # generated, or a system header found by a search path
                        included = os.path.relpath(target, root).replace(os.sep, "/")
                        into, outof = unit(included), unit(source)
                        if into == outof:
                            continue
                        if outof.startswith("platform/") and included in PORT_ONLY:
                            wrong.append(f"{source}:{number}: {outof} includes {included}, which a port reaches "
                                         f"only through port/")
                            continue
                        if layer(into) is None or layer(outof) is None:
                            wrong.append(f"{source}:{number}: {into} or {outof} has no layer in LAYERS")
                        elif layer(into) >= layer(outof):
                            wrong.append(f"{source}:{number}: {outof} includes {included}, of a layer "
                                         f"{'beside' if layer(into) == layer(outof) else 'above'} it")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
