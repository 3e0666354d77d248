"""The page draws what the native program draws: the canvas against the real
window on Xvfb, both held after the same ticks with the same keys given
first, in each of the camera's views."""

import time

from harness import frames
from harness import xserver as xh
from webbase import WebTest

MATCH_TICKS = 30     # ticks before the later pictures are taken
# Mesa's and the browser's rasterisers round shading and coverage a little
# differently: a channel within a tenth of its range counts as the same.
FUZZ_LEVELS = 26     # levels of 255
# Beyond the fuzz, pictures of the same tick differed on up to 5.1 % of the
# pixels either of them lights (ringspin's one-pixel lines and band ends;
# flatorbits 1.9 %, orrery 0.3 %): edges and shading. One tick off, they
# differed on 35 % to 145 %; a body out of place, missing or in another
# colour differs on its whole area.
MAX_DIFFERING_SHARE = 0.10   # of the pixels lit in either picture
# The pictures must show the scene, so that two black frames cannot pass.
MIN_LIT_SHARE = 0.001        # of the window's pixels
EXPOSE_SETTLE = 0.5          # seconds for a held program to answer an expose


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
        ("farther and slower", MATCH_TICKS,
         keys["faster"] * (speed_keys + 2) + keys["farther"] * 4 + keys["slower"]),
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

    def test_a_held_window_keeps_its_frame_when_exposed(self):
        # A frame drawn for the window system after the hold (flatorbits'
        # stars are new each frame) must not replace the one compared.
        app, window, _ = self.start_held_native(self.server, 0)
        before = self.settled_capture(window)
        window.expose()
        time.sleep(EXPOSE_SETTLE)
        after = self.settled_capture(window)
        app.stop()
        self.assertTrue(after.identical(before), "the held window changed when it was exposed")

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
        lit = frames.lit_in_either(native, web)
        self.assertGreaterEqual(native.lit_count(), MIN_LIT_SHARE * pixels,
                                "the native picture shows nothing")
        differing = frames.differing_indices(native, web, FUZZ_LEVELS)
        share = len(differing) / lit
        print("%s, %s: %d pixels differ, %.2f %% of the %d lit" % (self.PROGRAM, name, len(differing), 100 * share, lit))
        if share > MAX_DIFFERING_SHARE:
            self.fail("%s: %d of the %d lit pixels (%.2f %%) differ by more than %d levels; at most %.0f %% may%s" % (
                name, len(differing), lit, 100 * share, FUZZ_LEVELS, 100 * MAX_DIFFERING_SHARE,
                self.keep_comparison(name, native, web, differing)))
