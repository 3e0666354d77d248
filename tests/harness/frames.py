"""Frames: the RGB pixels of a window or a canvas as a numpy array, the
colour counts the tests look at, the one count of differing pixels, and the
pictures kept for the reader of a failure."""

import io
import os
import re

import numpy as np
from PIL import Image

DIFF_MARK = (255, 0, 255)  # colour of a differing pixel in a difference picture
DIM_SHIFT = 2              # bits the base picture is shifted down under the marks: 4 times darker


class FrameError(AssertionError):
    """Pixels that do not make a frame."""


def packed_colour(value):
    """(r, g, b) of a colour packed as 0xRRGGBB."""
    value = int(value)
    return value >> 16, (value >> 8) & 0xFF, value & 0xFF


class Frame:
    """The RGB pixels of one capture, 8 bits a channel, rows top down."""

    def __init__(self, width, height, data):
        """A frame from `data`: width * height pixels of three bytes, row by row."""
        if len(data) != width * height * 3:
            raise FrameError("%d bytes for %dx%d RGB pixels" % (len(data), width, height))
        self.rgb = np.frombuffer(bytes(data), np.uint8).reshape(height, width, 3)
        self._packed = None

    @staticmethod
    def from_array(rgb):
        """A frame of a height x width x 3 array of bytes."""
        frame = Frame.__new__(Frame)
        frame.rgb, frame._packed = np.ascontiguousarray(rgb, np.uint8), None
        return frame

    @staticmethod
    def from_png(blob):
        """A frame of an 8-bit PNG; any alpha channel is dropped."""
        with Image.open(io.BytesIO(blob)) as image:
            if image.mode not in ("RGB", "RGBA", "P", "L"):
                raise FrameError("not an 8-bit picture: %s" % image.mode)
            return Frame.from_array(np.asarray(image.convert("RGB")))

    @property
    def width(self):
        return self.rgb.shape[1]

    @property
    def height(self):
        return self.rgb.shape[0]

    @property
    def data(self):
        """The pixels as bytes, three a pixel, row by row."""
        return self.rgb.tobytes()

    def packed(self):
        """Every pixel's colour as one number 0xRRGGBB, height x width."""
        if self._packed is None:
            c = self.rgb.astype(np.uint32)
            self._packed = (c[..., 0] << 16) | (c[..., 1] << 8) | c[..., 2]
        return self._packed

    def pixel(self, x, y):
        return tuple(int(v) for v in self.rgb[y, x])

    def centre(self):
        return self.pixel(self.width // 2, self.height // 2)

    def pixels(self):
        """Every pixel as an (r, g, b) tuple, row by row."""
        return (tuple(p) for p in self.rgb.reshape(-1, 3).tolist())

    def identical(self, other):
        return self.rgb.shape == other.rgb.shape and np.array_equal(self.rgb, other.rgb)

    def lit(self):
        """Which pixels are not black, height x width."""
        return self.packed() != 0

    def lit_count(self):
        return int(np.count_nonzero(self.lit()))

    def lit_height(self):
        """Rows from the first with a lit pixel to the last, both counted; 0 if none is lit."""
        rows = np.flatnonzero(self.lit().any(axis=1))
        return int(rows[-1] - rows[0] + 1) if rows.size else 0

    def colour_counts(self):
        """{(r, g, b): pixels of that colour}, black included."""
        packed = self.packed()
        values, counts = np.unique(packed[packed != 0], return_counts=True)
        found = {packed_colour(v): int(n) for v, n in zip(values, counts)}
        found[(0, 0, 0)] = packed.size - int(counts.sum())
        return found

    def where(self, predicate):
        """Which pixels' colours satisfy the predicate on (r, g, b), height x width."""
        packed = self.packed()
        colours = np.unique(packed[packed != 0]).tolist() + [0]
        chosen = [v for v in colours if predicate(packed_colour(v))]
        return np.isin(packed, np.array(chosen, np.uint32))

    def count(self, predicate):
        """How many pixels satisfy the predicate on (r, g, b)."""
        return sum(n for colour, n in self.colour_counts().items() if predicate(colour))

    def chosen_pixels(self, predicate):
        """The pixels that satisfy the predicate, as an n x 3 array, row by row."""
        return self.rgb[self.where(predicate)]

    def run_length(self, x, y, dx, dy, predicate):
        """How many pixels from (x, y) on, stepping by (dx, dy), satisfy the predicate."""
        n = 0
        while 0 <= x < self.width and 0 <= y < self.height and predicate(self.pixel(x, y)):
            n += 1
            x += dx
            y += dy
        return n

    def differing_pixels(self, other):
        """How many pixels differ between two captures of one window."""
        return int(np.count_nonzero(difference(self, other)))

    def masked(self, keep):
        """A copy in which every pixel that `keep` rejects is black."""
        return Frame.from_array(self.rgb * self.where(keep)[..., None])

    def save(self, path):
        """Write the frame as a PNG."""
        Image.fromarray(self.rgb, "RGB").save(path)


def difference(a, b, fuzz=0):
    """Which pixels differ between two frames, in some channel by more than
    `fuzz` levels, flat in row order; every pixel when the sizes differ."""
    if a.rgb.shape != b.rgb.shape:
        return np.ones(max(a.width * a.height, b.width * b.height), bool)
    if fuzz == 0:
        return np.any(a.rgb != b.rgb, axis=2).ravel()
    apart = np.abs(a.rgb.astype(np.int16) - b.rgb.astype(np.int16))
    return np.any(apart > fuzz, axis=2).ravel()


def differing_indices(a, b, fuzz):
    """Indices of the pixels that differ by more than `fuzz` levels."""
    return np.flatnonzero(difference(a, b, fuzz))


def lit_in_either(a, b):
    """How many pixels are not black in one frame or the other."""
    return int(np.count_nonzero(a.lit() | b.lit()))


def difference_picture(base, indices):
    """The base picture dimmed, with the given pixels marked."""
    rgb = (base.rgb >> DIM_SHIFT).reshape(-1, 3)
    indices = np.asarray(indices, np.int64)
    rgb[indices[indices < len(rgb)]] = DIFF_MARK
    return Frame.from_array(rgb.reshape(base.rgb.shape))


def file_stem(folder, name):
    """A path in `folder` for pictures of `name`, with only safe characters."""
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, re.sub(r"[^A-Za-z0-9_.-]", "_", name))


def save_artifact(folder, name, frame):
    """Keep a frame for the person reading a failure; its path, or '' when
    no folder is given."""
    if not folder or frame is None:
        return ""
    path = file_stem(folder, name) + ".png"
    frame.save(path)
    return path


def save_comparison(folder, name, native, web, indices):
    """Write NAME-native.png, NAME-web.png and NAME-diff.png; their common prefix."""
    if not folder:
        return ""
    prefix = file_stem(folder, name)
    native.save(prefix + "-native.png")
    web.save(prefix + "-web.png")
    difference_picture(native, indices).save(prefix + "-diff.png")
    return prefix
