#!/usr/bin/env python3
"""Writes a unit sphere in the engine's mesh format: an icosahedron whose
faces are split in four `levels` times, every new vertex pushed out onto the
sphere. Faces wind so that their normals point outwards.

    tools/make_sphere_mesh.py [levels] [output]    (defaults: 5, assets/sphere.mesh)

Level 5 gives 10242 vertices and 20480 faces.
"""
import math
import sys


def icosahedron():
    t = (1.0 + math.sqrt(5.0)) / 2.0
    vertices = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0),
                (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
                (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11),
             (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6), (7, 1, 8),
             (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9),
             (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    return [unit(v) for v in vertices], faces


def unit(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def subdivide(vertices, faces):
    midpoints = {}

    def midpoint(i, j):
        key = (min(i, j), max(i, j))
        if key not in midpoints:
            a, b = vertices[i], vertices[j]
            vertices.append(unit(tuple((p + q) / 2 for p, q in zip(a, b))))
            midpoints[key] = len(vertices) - 1
        return midpoints[key]

    result = []
    for i0, i1, i2 in faces:
        m01, m12, m20 = midpoint(i0, i1), midpoint(i1, i2), midpoint(i2, i0)
        result += [(i0, m01, m20), (i1, m12, m01), (i2, m20, m12), (m01, m12, m20)]
    return result


def outward(vertices, face):
    a, b, c = (vertices[i] for i in face)
    e1 = [q - p for p, q in zip(a, b)]
    e2 = [q - p for p, q in zip(a, c)]
    n = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
    return sum(x * y for x, y in zip(n, a)) > 0


def texture_coordinates(vertices, face):
    # File point (a, b, c) is stored as (a, c, -b): c is up.
    corners = []
    for i in face:
        a, b, c = vertices[i]
        pole = abs(a) < 1e-9 and abs(b) < 1e-9
        u = 0.5 + math.atan2(-b, a) / (2 * math.pi)
        v = 0.5 + math.asin(max(-1.0, min(1.0, c))) / math.pi
        corners.append([None if pole else u, v])
    known = [u for u, _ in corners if u is not None]
    if max(known) - min(known) > 0.5:
        for corner in corners:
            if corner[0] is not None and corner[0] < 0.5:
                corner[0] += 1.0
        known = [u for u, _ in corners if u is not None]
    for corner in corners:
        if corner[0] is None:
            corner[0] = sum(known) / len(known)
    return corners


def number(value):
    text = f"{value:.5f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def main():
    levels = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    output = sys.argv[2] if len(sys.argv) > 2 else "assets/sphere.mesh"
    vertices, faces = icosahedron()
    for _ in range(levels):
        faces = subdivide(vertices, faces)
    # The reader stores a file point (a, b, c) as (a, c, -b), a rotation, so
    # a face that winds outwards here still does once read.
    assert all(outward(vertices, face) for face in faces)

    lines = ["mesh Sphere", "textured 1", f"vertices {len(vertices)}"]
    lines += [f"[{number(x)},{number(y)},{number(z)}]" for x, y, z in vertices]
    lines.append(f"faces {len(faces)}")
    lines += [f"[{i0} {i1} {i2}]0" for i0, i1, i2 in faces]
    for face in faces:
        lines += [f"({number(u)},{number(v)})" for u, v in texture_coordinates(vertices, face)]
    with open(output, "w", newline="\n") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
