"""What each program draws: still scenes repeat, bodies show in their colours,
the camera looks at the sun in every axis mode, orrery's light shades it."""

import time

from e2ebase import KEY_SETTLE, ProgramTest
from programs import FLATORBITS, ORRERY, RINGSPIN

MIN_DRAWN = 200        # pixels a drawn scene shows at least
MIN_BODY_PIXELS = 8    # pixels that count as a body found in a frame
CENTRE_SAMPLES = 5     # captures looked at in each axis mode
CENTRE_GAP = 0.2       # seconds between them
ORBIT_WATCH = 40.0     # seconds to watch a fast camera's orbit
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
        drawn = frame.count(lambda p: p != (0, 0, 0))
        self.assertGreaterEqual(drawn, MIN_DRAWN, "lit pixels" + self.keep("empty", frame))
        strange = frame.count(lambda p: not self.PROGRAM.in_palette(p))
        self.assertEqual(strange, 0, "pixels in none of the scene's colours" + self.keep("colours", frame))
        self.close_and_expect_success(window)

    def prepare_for_bodies(self, window):
        """Steer so that every named body comes into sight before long."""

    def test_named_bodies_show_in_their_colours(self):
        window = self.open()
        self.prepare_for_bodies(window)
        missing = set(self.PROGRAM.bodies)

        def found_all(frame):
            counts = frame.colour_counts()
            for name in list(missing):
                test = self.PROGRAM.bodies[name]
                if sum(n for c, n in counts.items() if test(c)) >= MIN_BODY_PIXELS:
                    missing.discard(name)
            return not missing

        self.wait_for_frame(window, found_all, lambda: "every named body (missing: %s)" % ", ".join(sorted(missing)))
        self.close_and_expect_success(window)


class CentreTests(PictureTests):
    """The programs whose sun stands at the origin the camera looks at."""

    def prepare_for_centre(self, window):
        """Steer so that nothing can come between the eye and the sun."""

    def test_sun_stands_at_the_centre_in_every_axis_mode(self):
        window = self.open()
        self.prepare_for_centre(window)
        for mode in "yxzy":
            window.keys(mode)
            centres = []
            for _ in range(CENTRE_SAMPLES):
                time.sleep(CENTRE_GAP)
                centres.append(window.capture().centre())
            # A flat sun seen edge-on for a tick or two may miss the centre pixel.
            shown = sum(1 for c in centres if self.PROGRAM.centre_body(c))
            self.assertGreaterEqual(shown, CENTRE_SAMPLES - 1,
                                    "centre pixels in %s mode: %s" % (mode, centres))
        self.close_and_expect_success(window)


class OrreryPictures(CentreTests):
    PROGRAM = ORRERY

    def prepare_for_bodies(self, window):
        # From 300 away every orbit (the largest is 180) lies inside the
        # 90-degree view; a faster camera brings the perpendicular planet out
        # from behind the sun sooner.
        window.keys(*["m"] * 40, "j", "j")  # distance 300

    def prepare_for_centre(self, window):
        # At 30 the eye is inside every orbit: no body can pass before the sun.
        window.keys(*["i"] * 14)

    def test_sun_is_shaded_by_its_light(self):
        window = self.open()
        window.keys("k")
        # The sun whole: the frame of a few where it shows most (Earth, Mars
        # and the moons pass before it).
        frames = []
        for _ in range(CENTRE_SAMPLES):
            time.sleep(CENTRE_GAP)
            frames.append(window.capture())
        frame = max(frames, key=lambda f: f.count(ORRERY.centre_body))
        reds = sorted(p[0] for p in frame.pixels() if ORRERY.centre_body(p))
        self.assertGreater(len(reds), SUN_PIXELS, "sun pixels" + self.keep("sun", frame))
        # Lit by a directional light plus ambient light: from the ambient-only
        # side (0.2 of full red) up to where the light falls straight on.
        spread = reds[-len(reds) // 50] - reds[len(reds) // 50]
        self.assertGreaterEqual(spread, SHADE_SPREAD, "red levels across the sun" + self.keep("flat", frame))
        self.assertGreaterEqual(len(set(reds)), SHADE_LEVELS, "distinct red levels on the sun")
        self.assertGreaterEqual(reds[0], AMBIENT_RED, "the darkest sun pixel still has its ambient light")
        self.close_and_expect_success(window)


class FlatorbitsPictures(CentreTests):
    PROGRAM = FLATORBITS

    def test_stars_twinkle_while_everything_else_stands_still(self):
        window = self.open()
        still = self.settle(window)
        first = window.capture()
        changed = self.wait_for_frame(
            window, lambda f: f.data != first.data, "new star sizes on a later frame")
        stars = changed.count(FLATORBITS.bodies["stars"])
        self.assertGreater(stars, STAR_PIXELS, "white star pixels" + self.keep("stars", changed))
        self.assertTrue(self.same(FLATORBITS.view(changed), still),
                        "only the stars changed" + self.keep("changed", changed))
        self.close_and_expect_success(window)


class RingspinPictures(PictureTests):
    PROGRAM = RINGSPIN

    def prepare_for_bodies(self, window):
        window.keys(*["j"] * RINGSPIN.view_speed_keys)

    def test_yellow_disc_on_the_axis_comes_to_the_centre_only_when_the_eye_passes_above(self):
        # The yellow disc floats on the axis above the centre. Orbiting about
        # the X or Y axis, the eye passes over it and sees it at the centre;
        # orbiting about Z it stays level with the scene and sees nothing there.
        window = self.open()
        window.keys(*["j"] * FAST_ORBIT_KEYS)
        for mode in "yx":
            window.keys(mode)
            self.wait_for_frame(window, lambda f: RINGSPIN.centre_body(f.centre()),
                                "the yellow disc at the centre in %s mode" % mode, timeout=ORBIT_WATCH)
        window.keys("z")
        time.sleep(KEY_SETTLE)
        level = []
        end = time.monotonic() + LEVEL_WATCH
        while time.monotonic() < end:
            level.append(window.capture())
        centres = {frame.centre() for frame in level}
        self.assertEqual(centres, {(0, 0, 0)}, "centre pixels in z mode" + self.keep("z", level[-1]))
        self.assertFalse(self.same(level[0], level[-1]), "the eye orbits in z mode all the while")
        self.close_and_expect_success(window)
