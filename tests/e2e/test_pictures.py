"""What each program draws: still scenes repeat, bodies show in their colours,
the camera looks at the sun in every axis mode, orrery's light shades it."""

import time

from e2ebase import ProgramTest
from harness import driven

MIN_DRAWN = 200        # pixels a drawn scene shows at least
MIN_BODY_PIXELS = 8    # pixels that count as a body found in a frame
CENTRE_SAMPLES = 5     # captures looked at in each axis mode
CENTRE_GAP = driven.Span(0.2, 1)  # between them: seconds, and a new frame at least
ORBIT_WATCH = driven.Span(40.0, 720)  # seconds and frames to watch a fast camera's orbit: a whole one at the start step
LEVEL_WATCH = 3.0      # seconds to watch the centre while the eye stays level
FAST_ORBIT_KEYS = 20   # "j" presses that make ringspin's camera orbit in seconds

# orrery's sun, 20 across at 100 away, covers about pi * 51^2 = 8170 pixels.
SUN_PIXELS = 5000      # pixels of the sun at least, when nothing is before it
SHADE_SPREAD = 60      # levels of red between the sun's darkest and brightest 2%
SHADE_LEVELS = 40      # distinct levels of red on the sun at least
AMBIENT_RED = 45       # red of the sun's darkest pixel at least: 0.2 of 255, less rounding
STAR_PIXELS = 100      # white pixels flatorbits' star field shows at least


class PictureTests(ProgramTest):
    """Picture checks that hold for every program."""

    def test_still_scene_gives_the_same_picture_in_its_own_colours(self):
        window = self.open()
        still = self.settle(window)
        self.assert_stays(window, still, why=" with the camera and the scene stopped")
        frame = window.capture()
        drawn = frame.lit_count()
        self.assertGreaterEqual(drawn, MIN_DRAWN, "lit pixels" + self.keep("empty", frame))
        strange = frame.count(lambda p: not self.program.in_palette(p))
        self.assertEqual(strange, 0, "pixels in none of the scene's colours" + self.keep("colours", frame))
        self.close_and_expect_success(window)

    def test_named_bodies_show_in_their_colours(self):
        window = self.open()
        # Steer so that every named body comes into sight before long.
        window.keys(*self.program.bodies_keys)
        missing = set(self.program.bodies)

        def found_all(frame):
            counts = frame.colour_counts()
            for name in list(missing):
                test = self.program.bodies[name]
                if sum(n for c, n in counts.items() if test(c)) >= MIN_BODY_PIXELS:
                    missing.discard(name)
            return not missing

        self.wait_for_frame(window, found_all, lambda: "every named body (missing: %s)" % ", ".join(sorted(missing)))
        self.close_and_expect_success(window)


class CentreTests(ProgramTest):
    """The programs whose sun stands at the origin the camera looks at."""

    @classmethod
    def applies(cls, program):
        return program.sun_at_centre

    def test_sun_stands_at_the_centre_in_every_axis_mode(self):
        window = self.open()
        # Steer so that nothing can come between the eye and the sun, and
        # let the keys be taken before the first look.
        window.keys(*self.program.centre_keys)
        self.pause(window)
        for mode in "yxzy":
            window.keys(mode)
            centres = []
            for _ in range(CENTRE_SAMPLES):
                self.pause(window, CENTRE_GAP)
                centres.append(window.capture().centre())
            # A flat sun seen edge-on for a tick or two may miss the centre pixel.
            shown = sum(1 for c in centres if self.program.centre_body(c))
            self.assertGreaterEqual(shown, CENTRE_SAMPLES - 1,
                                    "centre pixels in %s mode: %s" % (mode, centres))
        self.close_and_expect_success(window)


class ShadingTests(ProgramTest):
    """A scene shaded by a light, with a sun at the centre of the view."""

    @classmethod
    def applies(cls, program):
        return program.shaded

    def test_sun_is_shaded_by_its_light(self):
        window = self.open()
        window.keys("k")
        self.pause(window)  # the key taken, and the ticks begun that place the light
        # The sun whole: the frame of a few where it shows most (Earth, Mars
        # and the moons pass before it).
        frames = []
        for _ in range(CENTRE_SAMPLES):
            self.pause(window, CENTRE_GAP)
            frames.append(window.capture())
        sun = self.program.centre_body
        frame = max(frames, key=lambda f: f.count(sun))
        reds = sorted(frame.chosen_pixels(sun)[:, 0].tolist())
        self.assertGreater(len(reds), SUN_PIXELS, "sun pixels" + self.keep("sun", frame))
        # Lit by a directional light plus ambient light: from the ambient-only
        # side (0.2 of full red) up to where the light falls straight on.
        spread = reds[-len(reds) // 50] - reds[len(reds) // 50]
        self.assertGreaterEqual(spread, SHADE_SPREAD, "red levels across the sun" + self.keep("flat", frame))
        self.assertGreaterEqual(len(set(reds)), SHADE_LEVELS, "distinct red levels on the sun")
        self.assertGreaterEqual(reds[0], AMBIENT_RED, "the darkest sun pixel still has its ambient light")
        self.close_and_expect_success(window)


class TwinkleTests(ProgramTest):
    """A star field drawn with new sizes on every frame."""

    @classmethod
    def applies(cls, program):
        return program.twinkles

    def test_stars_twinkle_while_everything_else_stands_still(self):
        window = self.open()
        still = self.settle(window)
        first = window.capture()
        changed = self.wait_for_frame(
            window, lambda f: not f.identical(first), "new star sizes on a later frame")
        stars = changed.count(self.program.bodies["stars"])
        self.assertGreater(stars, STAR_PIXELS, "white star pixels" + self.keep("stars", changed))
        self.assertTrue(self.same(self.program.view(changed), still),
                        "only the stars changed" + self.keep("changed", changed))
        self.close_and_expect_success(window)


class AxisDiscTests(ProgramTest):
    """A disc floating on the axis above the centre of the scene."""

    @classmethod
    def applies(cls, program):
        return program.axis_disc

    def test_yellow_disc_on_the_axis_comes_to_the_centre_only_when_the_eye_passes_above(self):
        # The yellow disc floats on the axis above the centre. Orbiting about
        # the X or Y axis, the eye passes over it and sees it at the centre;
        # orbiting about Z it stays level with the scene and sees nothing there.
        window = self.open()
        window.keys(*["j"] * FAST_ORBIT_KEYS)
        disc = self.program.centre_body
        for mode in "yx":
            window.keys(mode)
            self.wait_for_frame(window, lambda f: disc(f.centre()),
                                "the yellow disc at the centre in %s mode" % mode, timeout=ORBIT_WATCH)
        window.keys("z")
        self.pause(window)
        level = []
        end = time.monotonic() + LEVEL_WATCH
        while time.monotonic() < end:
            level.append(window.capture())
        centres = {frame.centre() for frame in level}
        self.assertEqual(centres, {(0, 0, 0)}, "centre pixels in z mode" + self.keep("z", level[-1]))
        self.assertFalse(self.same(level[0], level[-1]), "the eye orbits in z mode all the while")
        self.close_and_expect_success(window)
