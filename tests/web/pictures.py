"""Compares two pictures of one scene, the native window's and the page's
canvas, pixel by pixel with a fuzz, and keeps both and their difference for
the reader of a failure."""

import os
import re

import xharness as xh

DIFF_MARK = b"\xff\x00\xff"  # colour of a differing pixel in a difference picture
DIM_SHIFT = 2                # bits the native picture is shifted down under the marks: 4 times darker


def differing_indices(a, b, fuzz):
    """Indices of the pixels where some channel differs by more than `fuzz`
    levels; every pixel when the sizes differ."""
    if (a.width, a.height) != (b.width, b.height):
        return list(range(max(a.width * a.height, b.width * b.height)))
    row = 3 * a.width
    found = []
    for start in range(0, len(a.data), row):
        ra, rb = a.data[start:start + row], b.data[start:start + row]
        if ra == rb:
            continue
        for i in range(0, row, 3):
            if (abs(ra[i] - rb[i]) > fuzz or abs(ra[i + 1] - rb[i + 1]) > fuzz
                    or abs(ra[i + 2] - rb[i + 2]) > fuzz):
                found.append((start + i) // 3)
    return found


def difference_picture(base, indices):
    """The base picture dimmed, with the given pixels marked."""
    data = bytearray(c >> DIM_SHIFT for c in base.data)
    for i in indices:
        if 3 * i < len(data):
            data[3 * i:3 * i + 3] = DIFF_MARK
    return xh.Frame(base.width, base.height, bytes(data))


def save_comparison(folder, name, native, web, indices):
    """Write NAME-native.png, NAME-web.png and NAME-diff.png; their common prefix."""
    if not folder:
        return ""
    os.makedirs(folder, exist_ok=True)
    prefix = os.path.join(folder, re.sub(r"[^A-Za-z0-9_.-]", "_", name))
    native.save(prefix + "-native.png")
    web.save(prefix + "-web.png")
    difference_picture(native, indices).save(prefix + "-diff.png")
    return prefix
