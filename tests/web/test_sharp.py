"""On a screen of 2 device pixels to each CSS pixel the canvas's backing
store is twice its size on the page, and the picture is the one at a ratio
of 1 drawn with twice the pixels: the same scene, its lines as wide to the
eye. At a ratio of 1 the backing store is the program's window."""

import numpy as np

import pagetools as pt
from harness import frames
from webbase import WebTest

RATIO = 2            # device pixels to a CSS pixel on the screen tried
SHARP_TICKS = 30     # ticks before the later pictures are taken
# Rasterising at twice the resolution moves an edge by up to half a pixel of
# the ratio-1 picture: each pixel is compared with the other picture's pixels
# within one device pixel of it.
NEIGHBOURHOOD = 1    # device pixels either way
FUZZ_LEVELS = 26     # levels of 255 a channel may differ by, as the native comparisons allow
# Pictures of the same tick differed on up to 3.9 % of the pixels either
# lights (flatorbits' smallest stars, whose shape the finer pixels change);
# one tick apart, on 6.6 % (ringspin's slowly turning camera) to 99 %.
MAX_DIFFERING_SHARE = 0.05   # of the pixels lit in either picture
# A line one pixel wide at a ratio of 1 covers RATIO x RATIO as many pixels
# at RATIO, as any area does (the pictures grew 3.99 to 4.01 times); lines
# left one device pixel wide would grow about RATIO times.
MIN_LIT_GROWTH = 0.75 * RATIO * RATIO

CANVAS_SIZES = """(() => { const c = document.getElementById("canvas"); const r = c.getBoundingClientRect();
  return [c.width, c.height, r.width, r.height, window.devicePixelRatio]; })()"""


def scaled_up(frame):
    """The ratio-1 picture seen at RATIO: each pixel RATIO x RATIO times."""
    return frames.Frame.from_array(np.repeat(np.repeat(frame.rgb, RATIO, axis=0), RATIO, axis=1))


def unmatched(a, b):
    """Which lit pixels of a (a flat mask in row order) have no pixel of b
    within NEIGHBOURHOOD of them that is within the fuzz in every channel."""
    height, width, _ = a.rgb.shape
    matched = np.zeros((height, width), bool)
    padded = np.pad(b.rgb.astype(np.int16), ((NEIGHBOURHOOD,) * 2, (NEIGHBOURHOOD,) * 2, (0, 0)),
                    constant_values=-1024)  # off the picture: matches nothing
    colours = a.rgb.astype(np.int16)
    span = 2 * NEIGHBOURHOOD + 1
    for dy in range(span):
        for dx in range(span):
            near = padded[dy:dy + height, dx:dx + width]
            matched |= np.all(np.abs(colours - near) <= FUZZ_LEVELS, axis=2)
    return (a.lit() & ~matched).ravel()


def sharp_cases(facts, speed_keys):
    """(name, ticks, keys) of each comparison: the first frame and a moved view."""
    keys = facts["keys"]
    return [("first frame", 0, ""), ("y view", SHARP_TICKS, keys["faster"] * speed_keys + "y")]


class SharpTest(WebTest):
    """Base of one program's pictures at a ratio of 1 and of RATIO."""

    def held_at(self, ratio, ticks, keys):
        """(picture, canvas sizes) of the page held after `ticks` at the ratio."""
        pt.emulate_screen(self, self.pinned["width"], self.pinned["height"], ratio)
        picture, _, _ = self.held_page(ticks, keys)
        return picture, self.page.evaluate(CANVAS_SIZES)

    def test_twice_the_pixels_show_the_same_picture(self):
        window = self.facts["window"]
        for name, ticks, keys in sharp_cases(self.facts, self.program.view_speed_keys):
            with self.subTest(name, ticks=ticks, keys=keys):
                low, sizes = self.held_at(1, ticks, keys)
                self.assertEqual(sizes, [window["width"], window["height"], window["width"], window["height"], 1],
                                 "at a ratio of 1 the backing store is the window")
                high, sizes = self.held_at(RATIO, ticks, keys)
                self.assertEqual(sizes, [RATIO * window["width"], RATIO * window["height"],
                                         window["width"], window["height"], RATIO],
                                 "the backing store is RATIO times the canvas's size on the page")
                self.assertEqual((high.width, high.height), (RATIO * low.width, RATIO * low.height))
                self.compare(name, low, high)

    def compare(self, name, low, high):
        scaled = scaled_up(low)
        lit = frames.lit_in_either(scaled, high)
        lit_low = low.lit_count()
        self.assertGreater(lit_low, 0, "the picture shows nothing")
        differing = np.flatnonzero(unmatched(high, scaled) | unmatched(scaled, high))
        share = len(differing) / lit
        growth = high.lit_count() / lit_low
        print("%s, %s: %d of %d lit pixels differ (%.2f %%), lit pixels grew %.2f times" % (
            self.PROGRAM, name, len(differing), lit, 100 * share, growth))
        self.assertGreaterEqual(growth, MIN_LIT_GROWTH, "%s: lines and edges did not widen with the pixels" % name)
        if share > MAX_DIFFERING_SHARE:
            self.fail("%s: %.2f %% of the lit pixels differ from the ratio-1 picture scaled up; at most %.0f %% may%s"
                      % (name, 100 * share, 100 * MAX_DIFFERING_SHARE,
                         self.keep_comparison(name, scaled, high, differing)))
