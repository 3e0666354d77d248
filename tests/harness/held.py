"""A real program held at a tick by the tick holder (tests/support/tick_hold.h):
its report on stderr, the wait for it, and a capture of the held window once
its last frame has reached the X server. The web and the Windows tests
compare such pictures with another build's."""

import time

from . import xserver as xh

HOLD_TIMEOUT = 120.0        # seconds for a program to reach its held tick
SETTLE_CAPTURES = 10        # captures of a held window at most, until two agree
HELD_LINE = "viewer-hold:"  # how the tick holder's report starts on stderr


def parse_held_line(text):
    """The numbers of the tick holder's report, or None before it came."""
    for line in text.splitlines():
        if line.startswith(HELD_LINE):
            words = line[len(HELD_LINE):].split()
            return dict(zip(words[0::2], (int(w) for w in words[1::2])))
    return None


def wait_held(test, app, name):
    """The holder's report of the running app, once it is held; the test
    fails if the app ends first or is not held in time."""
    deadline = time.monotonic() + HOLD_TIMEOUT
    while time.monotonic() < deadline:
        report = parse_held_line(app.stderr_text())
        if report is not None:
            return report
        if not app.running():
            test.fail("%s ended before it was held: %s" % (name, app.stderr_text()))
        time.sleep(xh.POLL_INTERVAL)
    test.fail("%s was not held within %.0f s" % (name, HOLD_TIMEOUT))


def settled_capture(test, window):
    """A capture of the held window once two in a row agree: the last
    frame's pixels may still be on their way to the server."""
    last = window.capture()
    for _ in range(SETTLE_CAPTURES):
        time.sleep(xh.POLL_INTERVAL)
        now = window.capture()
        if now.identical(last):
            return now
        last = now
    test.fail("the held window kept changing")
