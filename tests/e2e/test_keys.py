"""Keys as a user types them, in every kind of window (through XTEST to the
Linux and the Windows program, as the browser's key events to the page):
axis keys, distance keys, speed keys and letter case."""

from e2ebase import ProgramTest
from harness.driven import Span

SIZE_SAMPLES = 8       # captures a size is measured on
SIZE_GAP = Span(0.2, 1)  # between them: seconds, and a new frame at least
SIZE_TOLERANCE = 3     # pixels a measured size may differ from the computed one
# A scene seen from 2/3 and from 4/3 of its start distance: its lines grow
# by 3/2 and its discs by (3/2)^2, and shrink by 3/4 and (3/4)^2.
NEARER_GROWTH = 1.3    # lit pixels from 2/3 over lit pixels from the start, at least
# Farther, lit pixels are no measure: how much a ring's lines overlap depends
# on where the eye stopped, and from 4/3 they fell to between 0.50 and 0.87
# of the start's. The scene's height is: its rings stand about the vertical
# axis, so their height on the screen is their diameter at any turn.
FARTHER_SHRINK = 0.8   # the scene's height from 4/3 over its height from the start, at most
FAR_SIDE_LIT = 200     # lit pixels of the scene seen from the far side, at least


# The distance keys from the start distance d, where the eye stops at the
# centre: (role of the key, presses as a share of d / step), in order.
DISTANCE_STEPS = [
    [],
    [("nearer", 1 / 2)],                  # d/2
    [("farther", 1)],                     # 3d/2
    [("nearer", 3 / 4)],                  # 3d/4
    # 3d/4 presses reach the centre and the rest leave the eye there, so d
    # farther bring it back to d (not to d/2).
    [("nearer", 3 / 4 + 1 / 2), ("farther", 1)],
]
# The same with upper-case letters, where they act as lower case, from d.
UPPER_CASE_STEPS = [
    [("farther", 1 / 2)],                 # 3d/2
    [("nearer", 3 / 4)],                  # 3d/4
]
# Where the eye passes through the centre: from d to 2d/3, 4d/3, back to d,
# through the centre to -d, and back to d.
THROUGH_CENTRE = {"nearer": ("nearer", 1 / 3), "farther": ("farther", 2 / 3), "back": ("nearer", 1 / 3),
                  "beyond": ("nearer", 2), "return": ("farther", 2)}


def run_through_centre(frame, test):
    """The longest horizontal or vertical run of pixels through the window
    centre that pass the test."""
    cx, cy = frame.width // 2, frame.height // 2
    across = frame.run_length(cx - 1, cy, -1, 0, test) + frame.run_length(cx, cy, 1, 0, test)
    down = frame.run_length(cx, cy - 1, 0, -1, test) + frame.run_length(cx, cy, 0, 1, test)
    return max(across, down)


def presses(program, share):
    """Presses of a distance key that move the eye by `share` of its start distance."""
    return round(share * program.start_distance / program.distance_step)


def key_burst(program, steps, upper=False):
    """The keys of a list of (role, share) steps."""
    keys = []
    for role, share in steps:
        key = program.nearer if role == "nearer" else program.farther
        keys += [key.upper() if upper else key] * presses(program, share)
    return keys


def distance_after(program, distance, keys):
    """Where the keys put the eye, for a program whose eye stops at the centre."""
    for key in keys:
        if key.lower() == program.nearer:
            distance = max(0, distance - program.distance_step)
        else:
            distance += program.distance_step
    return distance


def size_table(program, steps, upper=False):
    """(keys, the centre body's span in pixels, distance) after each burst."""
    table, distance = [], program.start_distance
    for step in steps:
        keys = key_burst(program, step, upper)
        distance = distance_after(program, distance, keys)
        table.append((keys, program.centre_span(distance), distance))
    return table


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
        if self.program.runs_backwards:
            self.assert_moving(window, why=" after k on a stopped camera")
            window.keys("j", "j")
            self.wait_until_still(window)
        else:
            self.pause(window)
            self.assert_stays(window, settled, why=" after k on a stopped camera")
        self.close_and_expect_success(window)


class SizeChecks(ProgramTest):
    """Measuring the centre body as the distance keys move an eye that
    stops at the centre."""

    @classmethod
    def applies(cls, program):
        return program.distance_stops_at_zero and program.centre_radius > 0

    def measure(self, window):
        """The longest run of centre-body pixels through the centre over a
        few frames, once the keys before have been taken."""
        self.pause(window)
        best = 0
        for _ in range(SIZE_SAMPLES):
            best = max(best, run_through_centre(window.capture(), self.program.centre_body))
            self.pause(window, SIZE_GAP)
        return best

    def assert_sizes(self, window, table):
        """After each burst of keys the centre body spans the computed width."""
        for keys, width, distance in table:
            window.keys(*keys)
            with self.subTest(keys=" ".join(keys) or "none", distance=distance):
                measured = self.measure(window)
                self.assertLessEqual(abs(measured - width), SIZE_TOLERANCE,
                                     "centre body %d px across at distance %d, expected %.1f%s" % (
                                         measured, distance, width, self.keep("size", window.capture())))

    def still_camera(self, window):
        """Stop the camera in a clear view; where bodies pass before the
        centre body, set them moving, so that none hides it for long."""
        self.settle(window)
        if self.program.bodies_pass_before_centre:
            window.click(1)


class SizeTests(SizeChecks):
    """The centre body's size from the distances the keys move the eye to."""

    def test_distance_keys_move_the_eye_and_stop_it_at_the_centre(self):
        window = self.open()
        self.still_camera(window)
        self.assert_sizes(window, size_table(self.program, DISTANCE_STEPS))
        self.close_and_expect_success(window)


class UpperCaseTests(SizeChecks):
    """Upper-case letters acting as lower case."""

    @classmethod
    def applies(cls, program):
        return program.upper_case_keys and SizeChecks.applies(program)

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
        self.assert_sizes(window, size_table(self.program, UPPER_CASE_STEPS, upper=True))
        self.close_and_expect_success(window)


class IgnoredUpperCaseTests(ProgramTest):
    """Programs that take lower-case letters only."""

    @classmethod
    def applies(cls, program):
        return not program.upper_case_keys

    def test_upper_case_letters_are_ignored(self):
        window = self.open()
        settled = self.settle(window)
        window.keys("J", "I", "M", "X", "Z")
        self.pause(window)
        self.assert_stays(window, settled, why=" after upper-case J, I, M, X, Z")
        window.keys("j")
        self.assert_moving(window, why=" after j")
        window.keys("K")
        self.assert_moving(window, why=" after K, which stops nothing")
        window.keys("k")
        self.wait_until_still(window)
        self.close_and_expect_success(window)


class ThroughCentreTests(ProgramTest):
    """An eye that passes through the centre to the far side."""

    @classmethod
    def applies(cls, program):
        return not program.distance_stops_at_zero

    def lit(self, frame):
        return frame.lit_count()

    def keys_for(self, move):
        return key_burst(self.program, [THROUGH_CENTRE[move]])

    def test_distance_keys_move_the_eye_through_the_centre(self):
        window = self.open()
        settled = self.settle(window)
        window.keys(*self.keys_for("nearer"))
        nearer = self.wait_until_still(window)
        window.keys(*self.keys_for("farther"))
        farther = self.wait_until_still(window)
        self.assertGreater(self.lit(nearer), NEARER_GROWTH * self.lit(settled), "nearer, the scene looks larger")
        self.assertLess(farther.lit_height(), FARTHER_SHRINK * settled.lit_height(), "farther, it looks smaller")
        window.keys(*self.keys_for("back"))
        self.assertTrue(self.same(self.wait_until_still(window), settled), "back at the start distance")
        # Twice the start distance nearer passes through the centre to minus
        # the start distance: the eye looks from the opposite side of the orbit.
        window.keys(*self.keys_for("beyond"))
        beyond = self.wait_until_still(window)
        self.assertGreaterEqual(self.lit(beyond), FAR_SIDE_LIT, "the scene from the far side" + self.keep("far", beyond))
        self.assertFalse(self.same(beyond, settled), "a different view from the far side")
        window.keys(*self.keys_for("return"))
        self.assertTrue(self.same(self.wait_until_still(window), settled), "back at the start distance from the far side")
        self.close_and_expect_success(window)
