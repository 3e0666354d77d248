"""Keys as a user types them, through XTEST: axis keys, distance keys,
speed keys and letter case."""

import time

from e2ebase import KEY_SETTLE, ProgramTest
from programs import FLATORBITS, ORRERY, RINGSPIN

SIZE_SAMPLES = 8       # captures a size is measured on
SIZE_GAP = 0.2         # seconds between them
SIZE_TOLERANCE = 3     # pixels a measured size may differ from the computed one
# ringspin from 60 and from 120 instead of 90: its lines grow by 90/60 and
# its discs by (90/60)^2, and shrink by 90/120 and (90/120)^2.
NEARER_GROWTH = 1.3    # lit pixels from 60 over lit pixels from 90, at least
FARTHER_SHRINK = 0.8   # lit pixels from 120 over lit pixels from 90, at most
FAR_SIDE_LIT = 200     # lit pixels of the scene seen from the far side, at least


def run_through_centre(frame, test):
    """The longest horizontal or vertical run of pixels through the window
    centre that pass the test."""
    cx, cy = frame.width // 2, frame.height // 2
    across = frame.run_length(cx - 1, cy, -1, 0, test) + frame.run_length(cx, cy, 1, 0, test)
    down = frame.run_length(cx, cy - 1, 0, -1, test) + frame.run_length(cx, cy, 0, 1, test)
    return max(across, down)


class KeyTests(ProgramTest):
    """Key checks that hold for every program."""

    def test_axis_keys_change_the_view_and_y_brings_it_back(self):
        window = self.open()
        about_y = self.settle(window)
        window.keys("x")
        about_x = self.wait_until_still(window)
        window.keys("z")
        about_z = self.wait_until_still(window)
        window.keys("y")
        back = self.wait_until_still(window)
        self.assertFalse(self.same(about_x, about_y), "x changes the view" + self.keep("x", about_x))
        self.assertFalse(self.same(about_z, about_y), "z changes the view" + self.keep("z", about_z))
        self.assertFalse(self.same(about_z, about_x), "z and x give different views")
        self.assertTrue(self.same(back, about_y), "y brings back the first view" + self.keep("y", back))
        self.close_and_expect_success(window)

    def test_slowing_a_stopped_camera(self):
        window = self.open()
        settled = self.settle(window)
        window.keys("k", "k")
        if self.PROGRAM.runs_backwards:
            self.assert_moving(window, why=" after k on a stopped camera")
            window.keys("j", "j")
            self.wait_until_still(window)
        else:
            time.sleep(KEY_SETTLE)
            self.assert_stays(window, settled, why=" after k on a stopped camera")
        self.close_and_expect_success(window)

    def ignored_upper_case(self, window):
        """flatorbits and ringspin take lower-case letters only."""
        settled = self.settle(window)
        window.keys("J", "I", "M", "X", "Z")
        time.sleep(KEY_SETTLE)
        self.assert_stays(window, settled, why=" after upper-case J, I, M, X, Z")
        window.keys("j")
        self.assert_moving(window, why=" after j")
        window.keys("K")
        self.assert_moving(window, why=" after K, which stops nothing")
        window.keys("k")
        self.wait_until_still(window)

    def measure(self, window, test):
        """The longest run of `test` pixels through the centre over a few
        frames, once the keys before have been taken."""
        time.sleep(KEY_SETTLE)
        best = 0
        for _ in range(SIZE_SAMPLES):
            best = max(best, run_through_centre(window.capture(), test))
            time.sleep(SIZE_GAP)
        return best

    def assert_sizes(self, window, steps, test):
        """After each burst of keys the sun spans the computed width."""
        for keys, width, distance in steps:
            window.keys(*keys)
            with self.subTest(keys=" ".join(keys) or "none", distance=distance):
                measured = self.measure(window, test)
                self.assertLessEqual(abs(measured - width), SIZE_TOLERANCE,
                                     "sun width %d px at distance %d, expected %.1f%s" % (
                                         measured, distance, width, self.keep("size", window.capture())))


class OrreryKeys(KeyTests):
    PROGRAM = ORRERY

    # The sun (radius 20) seen from distance d spans 2 * 250 * 20 / sqrt(d^2 - 20^2)
    # pixels of the 500-pixel window under the 90-degree view.
    SUN_WIDTH = {100: 102.1, 150: 67.3, 75: 138.3}

    def test_distance_keys_move_the_eye_and_stop_it_at_the_centre(self):
        window = self.open()
        window.keys("k")  # the camera stops; the bodies go on, so none hides the sun for long
        self.assert_sizes(window, [
            ([], self.SUN_WIDTH[100], 100),
            (["m"] * 10, self.SUN_WIDTH[150], 150),
            (["i"] * 15, self.SUN_WIDTH[75], 75),
            # 15 presses reach the centre and the rest leave the eye there, so
            # 20 farther bring it back to 100 (not to 75).
            (["i"] * 25 + ["m"] * 20, self.SUN_WIDTH[100], 100),
        ], ORRERY.centre_body)
        self.close_and_expect_success(window)

    def test_upper_case_letters_act_as_lower_case(self):
        window = self.open()
        self.settle(window)
        window.keys("J")
        self.assert_moving(window, why=" after J")
        window.keys("K")
        before_x = self.wait_until_still(window)
        window.keys("X")
        about_x = self.wait_until_still(window)
        self.assertFalse(self.same(about_x, before_x), "X changes the view")
        window.keys("Y")
        self.assertTrue(self.same(self.wait_until_still(window), before_x), "Y brings the view back")
        window.click(1)  # bodies moving again, so none hides the sun for long
        self.assert_sizes(window, [
            (["M"] * 10, self.SUN_WIDTH[150], 150),
            (["I"] * 15, self.SUN_WIDTH[75], 75),
        ], ORRERY.centre_body)
        self.close_and_expect_success(window)


class FlatorbitsKeys(KeyTests):
    PROGRAM = FLATORBITS

    # The flat sun (radius 11) lies across the Y axis, which stays upright and
    # square to the view in y mode: it spans 2 * 400 * 11 / d pixels of the
    # 800-pixel window from distance d.
    SUN_HEIGHT = {120: 73.3, 60: 146.7, 180: 48.9}

    def test_distance_keys_move_the_eye_and_stop_it_at_the_centre(self):
        window = self.open()
        self.settle(window)
        self.assert_sizes(window, [
            ([], self.SUN_HEIGHT[120], 120),
            (["m"] * 12, self.SUN_HEIGHT[60], 60),
            (["i"] * 24, self.SUN_HEIGHT[180], 180),
            # 36 presses reach the centre and the rest leave the eye there, so
            # 24 farther bring it to 120 (not to 100).
            (["m"] * 40 + ["i"] * 24, self.SUN_HEIGHT[120], 120),
        ], FLATORBITS.centre_body)
        self.close_and_expect_success(window)

    def test_upper_case_letters_are_ignored(self):
        window = self.open()
        self.ignored_upper_case(window)
        self.close_and_expect_success(window)


class RingspinKeys(KeyTests):
    PROGRAM = RINGSPIN

    def lit(self, frame):
        return frame.count(lambda p: p != (0, 0, 0))

    def test_distance_keys_move_the_eye_through_the_centre(self):
        window = self.open()
        settled = self.settle(window)
        window.keys(*["m"] * 30)
        nearer = self.wait_until_still(window)
        window.keys(*["i"] * 60)
        farther = self.wait_until_still(window)
        self.assertGreater(self.lit(nearer), NEARER_GROWTH * self.lit(settled), "nearer, the scene looks larger")
        self.assertLess(self.lit(farther), FARTHER_SHRINK * self.lit(settled), "farther, it looks smaller")
        window.keys(*["m"] * 30)
        self.assertTrue(self.same(self.wait_until_still(window), settled), "back at 90")
        # 180 nearer from 90 pass through the centre to -90: the eye looks from
        # the opposite side of the orbit.
        window.keys(*["m"] * 180)
        beyond = self.wait_until_still(window)
        self.assertGreaterEqual(self.lit(beyond), FAR_SIDE_LIT, "the scene from the far side" + self.keep("far", beyond))
        self.assertFalse(self.same(beyond, settled), "a different view from the far side")
        window.keys(*["i"] * 180)
        self.assertTrue(self.same(self.wait_until_still(window), settled), "back at 90 from -90")
        self.close_and_expect_success(window)

    def test_upper_case_letters_are_ignored(self):
        window = self.open()
        self.ignored_upper_case(window)
        self.close_and_expect_success(window)
