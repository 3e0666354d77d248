"""Faults and endings: no X server to talk to, and closing the window from
whatever state the program is in."""

import os

from e2ebase import ProgramTest

NO_SERVER_EXIT_TIMEOUT = 5.0  # seconds: without a server a program ends at once
UNUSED_DISPLAYS = range(999, 900, -1)  # display numbers tried for one nobody serves


def unused_display():
    """A display name that no X server on this machine answers to."""
    for n in UNUSED_DISPLAYS:
        if not (os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n)):
            return ":%d" % n
    raise RuntimeError("every display from :901 to :999 is in use")


class FaultTests(ProgramTest):
    """Fault checks that hold for every program."""

    def test_without_an_x_server_it_ends_at_once_with_glut_message_only(self):
        binary = self.config.binary
        unused = unused_display()
        cases = [
            # (what, argv, DISPLAY, display named in GLUT's message)
            ("DISPLAY names a display nobody serves", [binary], unused, unused),
            ("DISPLAY unset", [binary], None, ""),
            ("-display names a display nobody serves", [binary, "-display", unused], None, unused),
        ]
        for what, argv, display, named in cases:
            with self.subTest(what):
                app = self.start(argv, display=display)
                status = app.wait_exit(NO_SERVER_EXIT_TIMEOUT)
                self.assertNotEqual(status, 0)
                self.assertEqual(app.stderr_text(),
                                 "freeglut (%s): failed to open display '%s'\n" % (argv[0], named))
                self.assertEqual(app.stdout_text(), "")

    def eye_at_centre(self, window):
        p = self.program
        window.keys(*[p.nearer] * (p.start_distance // p.distance_step))

    def frozen_stopped_about_x(self, window):
        window.keys("k", "x")
        window.click(3)

    def spinning_fast(self, window):
        window.keys(*"jjjjj")
        window.click(1)

    def closed_with_input_queued(self, window):
        window.keys(*"ijkmxyz" * 10)

    def test_closing_the_window_ends_the_process_with_status_0(self):
        cases = [
            ("right after the window appears", lambda window: None),
            ("scene frozen, camera stopped, orbiting about x", self.frozen_stopped_about_x),
            ("scene moving, camera fast", self.spinning_fast),
            ("eye moved onto the centre", self.eye_at_centre),
            ("keys still queued", self.closed_with_input_queued),
        ]
        for what, action in cases:
            with self.subTest(what):
                window = self.open()
                action(window)
                self.close_and_expect_success(window)
                self.assertEqual(window.app.stdout_text(), "")
