"""The base of every end-to-end test: an X server per test class, a program
run per test, and bounded waits on what the window shows."""

import time
import unittest

from harness import area
from harness import facts as factfile
from harness import frames
from harness import xserver as xh

STILL_SPAN = 1.5       # seconds a picture must stay the same to count as still
STILL_TIMEOUT = 30.0   # seconds to wait for a picture to come to rest
CHANGE_TIMEOUT = 30.0  # seconds to wait for a picture to change
SHOW_TIMEOUT = 60.0    # seconds to wait for a scene to show something
CAPTURE_GAP = 0.1      # seconds between captures while watching a picture
KEY_SETTLE = 1.5       # seconds for a burst of input to be taken and shown


class ProgramTest(area.Template, unittest.TestCase):
    """Base of the tests of one program on one private X server. The area
    runner makes a class of each template for the program under test:
    PROGRAM its name, config the run's configuration; setUpClass adds
    `program`, its record, and `facts`, its facts."""

    @classmethod
    def setUpClass(cls):
        if cls.PROGRAM is None or cls.config is None:
            raise unittest.SkipTest("a template of the per-program tests")
        cls.program = cls.config.records[cls.PROGRAM]
        cls.facts = cls.config.facts.program(cls.PROGRAM)
        cls.server = xh.XServer()
        cls.addClassCleanup(cls.server.stop)

    # Start-up and shut-down

    def start(self, argv=None, cwd=None, display="ours", path=None, extra_env=None):
        """Start the program (by the path CTest built it at, unless argv is
        given) with DISPLAY naming our server, the given display, or none
        (None); it is killed when the test ends, whatever the outcome."""
        argv = argv or [self.config.binary]
        if display == "ours":
            display = self.server.display
        app = xh.App(argv, display=display, cwd=cwd, path=path, extra_env=extra_env)
        self.addCleanup(app.stop)
        return app

    def open(self, argv=None, cwd=None, display="ours", path=None, extra_env=None):
        """Start the program and wait for its window; returns the window."""
        app = self.start(argv, cwd, display, path, extra_env)
        return xh.Window.find(self.server, app, self.title_for(app.argv[0]))

    def title_for(self, argv0):
        """The title of the program's window when started by `argv0`."""
        return factfile.window_title(self.facts, argv0)

    def close_and_expect_success(self, window):
        """Close the window as a window manager does; the process must end with 0."""
        window.close()
        status = window.app.wait_exit()
        self.assertEqual(status, 0, "exit status after the window was closed; stderr: %s"
                         % window.app.stderr_text())

    # Watching the picture

    def view(self, window):
        return self.program.view(window.capture())

    def same(self, a, b):
        return self.program.same_view(a, b)

    def keep(self, name, frame):
        """Save a frame of a failing check; the path for the message."""
        path = frames.save_artifact(self.config.artifacts,
                                    "%s-%s-%s" % (self.PROGRAM, self.id().split(".")[-1], name), frame)
        return (" (frame saved as %s)" % path) if path else ""

    def wait_until_still(self, window, timeout=STILL_TIMEOUT):
        """Wait for the picture to stay the same for STILL_SPAN; returns it."""
        deadline = time.monotonic() + timeout
        rest, rest_since = self.view(window), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(CAPTURE_GAP)
            now = self.view(window)
            if not self.same(now, rest):
                rest, rest_since = now, time.monotonic()
            elif time.monotonic() - rest_since >= STILL_SPAN:
                return rest
        self.fail("the picture did not come to rest within %.0f s%s" % (timeout, self.keep("moving", rest)))

    def assert_stays(self, window, reference, span=STILL_SPAN, why=""):
        """The picture stays equal to the reference for the span."""
        end = time.monotonic() + span
        while True:
            now = self.view(window)
            if not self.same(now, reference):
                self.fail("the picture changed%s: %d pixels%s" % (
                    why, now.differing_pixels(reference), self.keep("changed", now)))
            if time.monotonic() >= end:
                return now
            time.sleep(CAPTURE_GAP)

    def wait_for_change(self, window, reference, timeout=CHANGE_TIMEOUT, why=""):
        """Wait for the picture to differ from the reference; returns the new one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            now = self.view(window)
            if not self.same(now, reference):
                return now
            time.sleep(CAPTURE_GAP)
        self.fail("the picture did not change%s within %.0f s%s" % (why, timeout, self.keep("still", reference)))

    def assert_moving(self, window, why=""):
        """The picture keeps changing: two changes one after the other."""
        first = self.view(window)
        second = self.wait_for_change(window, first, why=why)
        return self.wait_for_change(window, second, why=why)

    def wait_for_frame(self, window, predicate, what, timeout=SHOW_TIMEOUT):
        """Wait for a capture that satisfies the predicate; returns it. `what`
        (text, or a procedure giving it) names what was awaited."""
        deadline = time.monotonic() + timeout
        frame = None
        while time.monotonic() < deadline:
            frame = window.capture()
            if predicate(frame):
                return frame
            time.sleep(CAPTURE_GAP)
        what = what() if callable(what) else what
        self.fail("no frame showed %s within %.0f s%s" % (what, timeout, self.keep("last", frame)))

    # Steering

    def stop_camera(self, window, speed_keys=0):
        """Bring the camera's step to 0: one "k" for the start step and one
        for each "j" pressed since (in flatorbits a further "k" would run
        the camera backwards)."""
        window.keys(*["k"] * (1 + speed_keys))

    def settle(self, window):
        """Wait for a clear view of the scene, then stop the camera and the
        bodies; returns the still picture."""
        program = self.program
        if program.view_speed_keys:
            window.keys(*["j"] * program.view_speed_keys)
        if program.clear_view is not None:
            self.wait_for_frame(window, program.clear_view, "a clear view of the scene")
        self.stop_camera(window, program.view_speed_keys)
        if program.motion_at_start:
            window.click(3)
        return self.wait_until_still(window)
