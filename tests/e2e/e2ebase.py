"""The base of every end-to-end test: the program's driven window of the
run's kind (the Linux program's X window, the Windows program's under Wine,
or the page's canvas: harness/driven.py), opened afresh by each test, and
bounded waits on what it shows, measured in time and frames shown."""

import signal
import time
import unittest

from harness import area
from harness import driven
from harness import frames

# Waits that fail: at least these spans, longer where the window shows
# fewer frames (a slow machine), shorter where it stalls.
STILL_TIMEOUT = driven.Span(30.0, 100)   # for a picture to come to rest
CHANGE_TIMEOUT = driven.Span(30.0, 60)   # for a picture to change
SHOW_TIMEOUT = driven.Span(60.0, 720)    # for a scene to show something: a whole orbit at the start step


class ProgramTest(area.Template, unittest.TestCase):
    """Base of the tests of one program, in one kind of window. The area
    runner makes a class of each template for the program under test:
    PROGRAM its name, config the run's configuration; setUpClass adds
    `program`, its record, `facts`, its facts, and `kind`, the kind of its
    window (`server`, the X server, for the X kinds)."""

    @classmethod
    def setUpClass(cls):
        if cls.PROGRAM is None or cls.config is None:
            raise unittest.SkipTest("a template of the per-program tests")
        cls.program = cls.config.records[cls.PROGRAM]
        cls.facts = cls.config.facts.program(cls.PROGRAM)
        cls.kind = driven.kind_for(cls.config, cls.PROGRAM)

    @property
    def server(self):
        return self.kind.server

    # Start-up and shut-down

    def start(self, argv=None, cwd=None, display=driven.OURS, path=None, extra_env=None):
        """Start the program with no window waited for (see XKind.start)."""
        return self.kind.start(self, argv, cwd, display, path, extra_env)

    def open(self, *args, **settings):
        """Open the program's window afresh; returns it."""
        return self.kind.open(self, *args, **settings)

    def title_for(self, argv0):
        """The title of the program's window when started by `argv0`."""
        return self.kind.title_for(argv0)

    def close_and_expect_success(self, window):
        """End the window as its user does (close it, leave the page): the
        program must end with status 0, the page with no error."""
        status, detail = window.end()
        ended = "killed by %s" % signal.Signals(-status).name if status is not None and status < 0 else "status %s" % status
        self.assertEqual(status, 0, "%s after the window was closed (not by the test); stderr: %s" % (ended, detail))

    # Watching the picture

    def view(self, window):
        return self.program.view(window.capture())

    def same(self, a, b):
        return self.program.same_view(a, b)

    def keep(self, name, frame):
        """Save a frame of a failing check; the path for the message."""
        path = frames.save_artifact(self.config.artifacts, "%s-%s-%s-%s" % (
            self.PROGRAM, self.kind.name, self.id().split(".")[-1], name), frame)
        return (" (frame saved as %s)" % path) if path else ""

    def pause(self, window, span=None):
        """Let a span of the window's life pass: by default, long enough
        for a burst of input to be taken and shown."""
        driven.wait(window, span or self.kind.pace.settle, self.kind.pace)

    def wait_until_still(self, window, timeout=STILL_TIMEOUT):
        """Wait for the picture to stay the same for the kind's still span; returns it."""
        pace = self.kind.pace
        clock = driven.Clock(window)
        rest, since = self.view(window), driven.Clock(window)
        while not clock.expired(timeout):
            time.sleep(pace.gap)
            now = self.view(window)
            if not self.same(now, rest):
                rest, since = now, driven.Clock(window)
            elif since.passed(pace.still):
                return rest
        self.fail("the picture did not come to rest within %.0f s%s" % (clock.elapsed(), self.keep("moving", rest)))

    def assert_stays(self, window, reference, why=""):
        """The picture stays equal to the reference for the kind's still span."""
        since = driven.Clock(window)
        while True:
            now = self.view(window)
            if not self.same(now, reference):
                self.fail("the picture changed%s: %d pixels%s" % (
                    why, now.differing_pixels(reference), self.keep("changed", now)))
            if since.passed(self.kind.pace.still):
                return now
            time.sleep(self.kind.pace.gap)

    def wait_for_change(self, window, reference, timeout=CHANGE_TIMEOUT, why=""):
        """Wait for the picture to differ from the reference; returns the new one."""
        clock = driven.Clock(window)
        while not clock.expired(timeout):
            now = self.view(window)
            if not self.same(now, reference):
                return now
            time.sleep(self.kind.pace.gap)
        self.fail("the picture did not change%s within %.0f s%s" % (why, clock.elapsed(), self.keep("still", reference)))

    def assert_moving(self, window, why=""):
        """The picture keeps changing: two changes one after the other."""
        first = self.view(window)
        second = self.wait_for_change(window, first, why=why)
        return self.wait_for_change(window, second, why=why)

    def wait_for_frame(self, window, predicate, what, timeout=SHOW_TIMEOUT):
        """Wait for a capture that satisfies the predicate; returns it. `what`
        (text, or a procedure giving it) names what was awaited."""
        clock = driven.Clock(window)
        frame = None
        while not clock.expired(timeout):
            frame = window.capture()
            if predicate(frame):
                return frame
            time.sleep(self.kind.pace.gap)
        what = what() if callable(what) else what
        self.fail("no frame showed %s within %.0f s%s" % (what, clock.elapsed(), self.keep("last", frame)))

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
