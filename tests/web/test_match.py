"""The page draws what the native program draws: the canvas against the real
window on Xvfb, both held after the same ticks with the same keys given
first, in each of the camera's views."""

import pictures
import xharness as xh
from webbase import WebTest

MATCH_TICKS = 30     # ticks before the later pictures are taken
# Mesa's and the browser's rasterisers round shading and coverage a little
# differently: a channel within a tenth of its range counts as the same.
FUZZ_LEVELS = 26     # levels of 255
# Beyond the fuzz, a study of the pages saw 0.01 % to 0.1 % of pixels differ,
# on edges and shading; a body out of place, missing or drawn in another
# colour differs on more than this share.
MAX_DIFFERING_SHARE = 0.002  # of the window's pixels
# The pictures must show the scene, so that two black frames cannot pass.
MIN_LIT_SHARE = 0.001        # of the window's pixels


def match_cases(facts, speed_keys):
    """(name, ticks, keys) of each comparison: the first frame, then each
    axis, then the distance and speed keys. `speed_keys` "faster" presses
    come first where the camera would barely move in MATCH_TICKS."""
    keys = facts["keys"]
    faster = keys["faster"] * speed_keys
    return [
        ("first frame", 0, ""),
        ("y view", MATCH_TICKS, faster + "y"),
        ("x view", MATCH_TICKS, faster + "x"),
        ("z view", MATCH_TICKS, faster + "z"),
        ("nearer and faster", MATCH_TICKS, keys["nearer"] * 3 + keys["faster"] * (speed_keys + 2)),
        ("farther and slower", MATCH_TICKS, faster + keys["farther"] * 4 + keys["slower"]),
    ]


class MatchTest(WebTest):
    """Base of the comparisons of one program."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = xh.XServer()
        cls.addClassCleanup(cls.server.stop)

    def test_pictures_match_the_native_program(self):
        for name, ticks, keys in match_cases(self.facts, self.program.view_speed_keys):
            with self.subTest(name, ticks=ticks, keys=keys):
                self.compare(name, ticks, keys)

    def compare(self, name, ticks, keys):
        native, report = self.held_native(self.server, ticks, keys)
        web, ran, drawn = self.held_page(ticks, keys)
        self.assertEqual(report["idle-before-first-frame"], 0,
                         "the native program ticked before its first frame")
        self.assertEqual((ran, drawn), (report["ticks"], report["frames"]),
                         "ticks and frames of the page against the native program's")
        window = self.facts["window"]
        self.assertEqual((native.width, native.height), (window["width"], window["height"]))
        self.assertEqual((web.width, web.height), (native.width, native.height))
        pixels = native.width * native.height
        lit = sum(1 for _ in native.lit_pixels())
        self.assertGreaterEqual(lit, MIN_LIT_SHARE * pixels, "the native picture shows nothing")
        differing = pictures.differing_indices(native, web, FUZZ_LEVELS)
        print("%s, %s: %.3f %% of pixels differ" % (self.PROGRAM, name, 100.0 * len(differing) / pixels))
        if len(differing) > MAX_DIFFERING_SHARE * pixels:
            self.fail("%s: %d of %d pixels (%.3f %%) differ by more than %d levels; at most %.3f %% may%s" % (
                name, len(differing), pixels, 100.0 * len(differing) / pixels, FUZZ_LEVELS,
                100.0 * MAX_DIFFERING_SHARE, self.keep_comparison(name, native, web, differing)))


class OrreryMatch(MatchTest):
    PROGRAM = "orrery"


class FlatorbitsMatch(MatchTest):
    PROGRAM = "flatorbits"


class RingspinMatch(MatchTest):
    PROGRAM = "ringspin"
