"""A real program held at a tick by the tick holder (tests/support/tick_hold.h):
the settings that ask for the hold, its report on stderr, the wait for it, a
capture of the held window once its last frame has reached the X server; and
the one table of held pictures that another build's (the page's, the Windows
program's) are compared with, and the comparison."""

import time
from dataclasses import dataclass

from . import frames
from . import xserver as xh

HOLD_TIMEOUT = 120.0        # seconds for a program to reach its held tick
SETTLE_CAPTURES = 10        # captures of a held window at most, until two agree
HELD_LINE = "viewer-hold:"  # how the tick holder's report starts on stderr
MATCH_TICKS = 30            # ticks before the later pictures are compared
# The pictures must show the scene, so that two black frames cannot pass.
MIN_LIT_SHARE = 0.001       # of the window's pixels


@dataclass(frozen=True)
class Held:
    """A program's picture once held, and what was counted on the way."""
    picture: object                  # frames.Frame
    ticks: int                       # idle ticks run
    frames: int                      # frames drawn
    idle_before_first_frame: object  # idle calls before the first frame (None: not counted)


def hold_settings(ticks, keys=""):
    """The environment that asks the holder to hold after `ticks` ticks,
    with `keys` handed to the program first."""
    return {"VIEWER_HOLD_TICKS": str(ticks), "VIEWER_HOLD_KEYS": keys}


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


def assert_held_match(test, name, native, other, fuzz, max_share, window):
    """The native program's held picture and another build's agree: the
    same ticks and frames, no tick before the first frame, the window's size,
    and no more than `max_share` of the lit pixels apart by more than `fuzz`
    levels; both pictures and their difference are kept where not."""
    for held in (native, other):
        if held.idle_before_first_frame is not None:
            test.assertEqual(held.idle_before_first_frame, 0, "%s: a tick before the first frame" % name)
    test.assertEqual((other.ticks, other.frames), (native.ticks, native.frames),
                     "%s: ticks and frames against the native program's" % name)
    a, b = native.picture, other.picture
    test.assertEqual((a.width, a.height), (window["width"], window["height"]), "%s: the native picture's size" % name)
    test.assertEqual((b.width, b.height), (a.width, a.height), "%s: the picture's size" % name)
    test.assertGreaterEqual(a.lit_count(), MIN_LIT_SHARE * a.width * a.height, "%s: the native picture shows nothing" % name)
    differing = frames.differing_indices(a, b, fuzz)
    lit = frames.lit_in_either(a, b)
    share = len(differing) / lit
    print("%s, %s: %d pixels differ, %.2f %% of the %d lit" % (test.PROGRAM, name, len(differing), 100 * share, lit))
    if share > max_share:
        prefix = frames.save_comparison(test.config.artifacts, "%s-%s-%s" % (
            test.PROGRAM, test.id().split(".")[-1], name), a, b, differing)
        test.fail("%s: %d of the %d lit pixels (%.2f %%) differ by more than %d levels; at most %.0f %% may%s" % (
            name, len(differing), lit, 100 * share, fuzz, 100 * max_share,
            " (pictures saved as %s-{native,web,diff}.png)" % prefix if prefix else ""))
