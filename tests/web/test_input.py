"""Keys and mouse buttons sent to the page as a browser sends them reach the
program: from a still view, the camera keys move the eye as the native
program's do, and the buttons start and stop the scene."""

import math
import time

import pagetools as pt
from webbase import WebTest

SHOW_TICKS = 5        # ticks after input before its effect is looked at
STILL_TICKS = 5       # ticks over which a still picture must not change
CHANGE_TICKS = 60     # ticks to wait at most for a picture to change
SETTLE_TRIES = 20     # looks at most for a view to come to rest
CLEAR_VIEW_TIMEOUT = 60.0  # seconds to wait for a clear view of the scene
CAPTURE_GAP = 0.05    # seconds between two captures while waiting for a clear view
# The distance keys are pressed until the eye has moved by this share of its
# start distance: enough for the body in the centre to grow or shrink clearly.
DISTANCE_SHARE = 0.2
STOP_BUTTONS = (2, 3)  # middle and right


class InputTest(WebTest):
    """Base of the input checks of one program's page."""

    # Watching the canvas

    def view(self):
        return self.program.view(self.page.capture())

    def same(self, a, b):
        return self.program.same_view(a, b)

    def still_view(self):
        """Wait for the picture to stay the same over STILL_TICKS ticks; returns it."""
        last = self.view()
        for _ in range(SETTLE_TRIES):
            self.wait_ticks(STILL_TICKS)
            now = self.view()
            if self.same(now, last):
                return now
            last = now
        self.fail("the picture did not come to rest")

    def assert_still(self, reference, why):
        self.wait_ticks(STILL_TICKS)
        now = self.view()
        self.assertTrue(self.same(now, reference), "the picture changed %s: %d pixels" % (
            why, now.differing_pixels(reference)))
        return now

    def assert_changes(self, reference, why):
        """Wait (at most CHANGE_TICKS) for the picture to differ from the reference."""
        for _ in range(CHANGE_TICKS // SHOW_TICKS):
            self.wait_ticks(SHOW_TICKS)
            now = self.view()
            if not self.same(now, reference):
                return now
        self.fail("the picture did not change %s" % why)

    def centre_body_size(self):
        """Pixels of the body the camera looks at, after SHOW_TICKS ticks."""
        self.wait_ticks(SHOW_TICKS)
        return self.page.capture().count(self.program.centre_body)

    # Steering

    def type_keys(self, keys):
        for key in keys:
            self.page.type_key(key)

    def settle(self):
        """Open the page, bring the focus to the canvas as one Tab does, and
        wait for a clear view, then stop the camera and the scene; returns
        the still picture."""
        program, keys = self.program, self.facts["keys"]
        self.open_program()
        pt.press_key(self.page, "Tab")
        self.wait_ticks(SHOW_TICKS)
        self.type_keys(keys["faster"] * program.view_speed_keys)
        if program.clear_view is not None:
            self.wait_for_clear_view()
        self.type_keys(keys["slower"] * (1 + program.view_speed_keys))
        if program.motion_at_start:
            self.page.click(STOP_BUTTONS[-1])
        return self.still_view()

    def wait_for_clear_view(self):
        deadline = time.monotonic() + CLEAR_VIEW_TIMEOUT
        while time.monotonic() < deadline:
            if self.program.clear_view(self.page.capture()):
                return
            time.sleep(CAPTURE_GAP)
        self.fail("no clear view of the scene within %.0f s" % CLEAR_VIEW_TIMEOUT)

    def distance_presses(self):
        return math.ceil(DISTANCE_SHARE * self.facts["start_distance"] / self.facts["distance_step"])

    # The checks

    def test_distance_keys_bring_the_eye_nearer_and_farther(self):
        self.settle()
        keys, presses = self.facts["keys"], self.distance_presses()
        start = self.centre_body_size()
        self.type_keys(keys["nearer"] * presses)
        nearer = self.centre_body_size()
        self.assertGreater(nearer, start, "the centre body after %d presses of %r" % (presses, keys["nearer"]))
        self.type_keys(keys["farther"] * (2 * presses))
        farther = self.centre_body_size()
        self.assertLess(farther, start, "the centre body after %d presses of %r" % (2 * presses, keys["farther"]))
        self.assert_no_errors()

    def test_upper_case_keys_as_the_program_takes_them(self):
        self.settle()
        nearer, presses = self.facts["keys"]["nearer"].upper(), self.distance_presses()
        start = self.page.capture()
        size = start.count(self.program.centre_body)
        self.type_keys(nearer * presses)
        if self.facts["upper_case_keys"]:
            self.assertGreater(self.centre_body_size(), size, "%r acts as lower case" % nearer)
        else:
            self.assert_still(self.program.view(start), "after %r, which the program ignores" % nearer)

    def test_axis_keys_turn_the_view_and_y_brings_it_back(self):
        start = self.settle()
        seen = [start]
        for axis in "xz":
            self.type_keys(axis)
            now = self.assert_changes(seen[-1], "after %r" % axis)
            self.assertFalse(any(self.same(now, earlier) for earlier in seen), "%r gave an earlier view" % axis)
            seen.append(self.still_view())
        self.type_keys("y")
        self.wait_ticks(SHOW_TICKS)
        self.assertTrue(self.same(self.still_view(), start), "'y' did not bring the first view back")

    def test_speed_keys_start_and_stop_the_camera(self):
        keys = self.facts["keys"]
        start = self.settle()
        self.type_keys(keys["faster"])
        self.assert_changes(start, "after %r" % keys["faster"])
        self.type_keys(keys["slower"])
        self.wait_ticks(SHOW_TICKS)
        self.assert_still(self.still_view(), "after %r" % keys["slower"])

    def test_left_button_starts_the_scene_and_the_others_stop_it(self):
        still = self.settle()
        for button in STOP_BUTTONS:
            with self.subTest(stop_button=button):
                self.page.click(1)
                self.assert_changes(still, "after a left-button press")
                self.page.click(button)
                self.wait_ticks(SHOW_TICKS)
                still = self.still_view()
                self.assert_still(still, "after button %d" % button)
        self.assert_no_errors()
