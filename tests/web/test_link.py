"""A link to the very frame: keys and mouse buttons a page took at several
ticks (typed and clicked on the canvas, pressed on its pad), and its Pause,
copied and opened in a new page, bring back the very picture, paused where
it was, and the picture at that tick is the native program's, given the
same input at the same ticks by the tick holder. A key held down at
key-repeat speed loses no key in the address and stays a short run there; a
link that cannot be replayed is refused with its reason, and a visit too
long for a link leaves the address short. The tick holder refuses an input
list it cannot read."""

import time
import urllib.parse

import pagetools as pt
from harness import frames
from harness import held as hold
from test_match import FUZZ_LEVELS, MAX_DIFFERING_SHARE
from webbase import WebTest, HELD_TIMEOUT, TICKS_TIMEOUT

INPUT_TICKS = (2, 5, 8)  # the ticks at which the first page is held for input, the last one paused
REPEAT_GAP = 1 / 30      # seconds between two repeats of a held key: key-repeat speed
REPEAT_SECONDS = 8       # of the held key: more repeats than the browser lets a page change its address in 10 s
SHORT_ADDRESS = 40       # characters of input at most in the address after a held key
# Keys the programs take no notice of, pressed by turns: every one a word of its own in the record.
IDLE_KEYS = "ab"
CLIPBOARD = ["clipboardReadWrite", "clipboardSanitizedWrite"]  # the permissions Copy link and its check need
THROTTLED = "Throttling navigation"  # what Chromium says when a page replaces its address too often
# (input, words the page says of it) of links that cannot be replayed.
MALFORMED = [("12Q", "cannot be read at character 3"),
             ("jP5", "ticks pass while it is paused"),
             ("9999999999", "too large"),
             ("19000", "reaches past tick 18000"),
             ("j" * 2001, "2001 characters long")]

# VIEWER_HOLD_INPUT lists the tick holder cannot read: no kind, a kind it
# has not, ticks out of order, a button beyond 9, a key beyond a byte.
UNREADABLE_HOLDS = ["5k106", "5:q1", "3:k106 2:k106", "1:d10", "1:k256"]
PAUSE_BUTTON = "document.getElementById('pause')"
COPY_BUTTON = "document.getElementById('copy-link')"
STATUS = "document.getElementById('status').textContent"


class LinkTest(WebTest):
    """Base of the link checks of one program's page."""

    def hold_at(self, ticks):
        self.page.evaluate("viewerHoldAt(%d)" % ticks)
        self.page.wait_for("window.viewerHeld === true && window.viewerTicks === %d" % ticks, HELD_TIMEOUT,
                           "the page held at tick %d" % ticks)

    def taken(self, count):
        """Wait for the program to have taken `count` inputs."""
        self.page.wait_for("(window.viewerInputsTaken || 0) >= %d" % count, TICKS_TIMEOUT, "%d inputs taken" % count)

    def copy_link(self):
        self.page.browser.call("Browser.grantPermissions", {"permissions": CLIPBOARD})
        self.page.click(1, COPY_BUTTON)
        self.page.wait_for("document.getElementById('copied').textContent !== ''", TICKS_TIMEOUT, "the link copied")
        self.page.evaluate("window.scrollTo(0, 0)")
        return self.page.evaluate("navigator.clipboard.readText()")

    def open_link(self, link):
        """A page of its own on the link, once its input is replayed."""
        other = self.page.browser.new_page()
        self.addCleanup(other.close)
        self.pin(other)
        other.open(link)
        other.wait_for("window.viewerReplaying === false", HELD_TIMEOUT, "the link replayed")
        return other

    def assert_same_picture(self, got, wanted, what):
        differing = frames.differing_indices(wanted, got, 0)
        if len(differing):
            self.fail("%s: %d pixels differ%s" % (
                what, len(differing), self.keep_comparison(what.replace(" ", "-"), wanted, got, differing)))

    # The checks

    def test_a_copied_link_brings_back_the_very_frame_of_the_native_program(self):
        keys = self.facts["keys"]
        first, second, last = INPUT_TICKS
        stop = 1 if self.facts["motion_at_start"] else 0  # the GLUT button that changes the scene's motion
        pt.wait_paused_start(self)  # the reader's pause, so that the page waits at the first tick
        self.page.evaluate("viewerHoldAt(%d)" % first)
        self.page.click(1, PAUSE_BUTTON)
        self.hold_at(first)
        self.page.focus()
        typed = keys["faster"] * 3 + "x"
        for key in typed:
            self.page.press_key(key)
        self.page.click(1)  # on the canvas
        at_first = [(first, pt.KEY, ord(key)) for key in typed] + [(first, pt.BUTTON_DOWN, 0), (first, pt.BUTTON_UP, 0)]
        self.taken(2 + len(at_first))
        self.hold_at(second)
        for _ in range(2):
            self.page.click(1, pt.control_button(keys["nearer"]))
        self.page.click(1, pt.control_button(pt.mouse_rows(self.facts)[stop][0]))
        at_second = [(second, pt.KEY, ord(keys["nearer"]))] * 2 + [(second, pt.BUTTON_DOWN, stop),
                                                                  (second, pt.BUTTON_UP, stop)]
        self.taken(2 + len(at_first) + len(at_second))
        self.hold_at(last)
        self.page.click(1, PAUSE_BUTTON)
        self.page.wait_for("window.viewerPaused === true", TICKS_TIMEOUT, "paused on the held page")
        self.page.evaluate("viewerHoldAt(-1)")
        native = self.native().held(self, last, inputs=at_first + at_second)
        self.page.evaluate("window.scrollTo(0, 0)")
        web = hold.Held(self.page.capture(), *self.progress(), None)
        hold.assert_held_match(self, "the frame of tick %d" % last, native, web, FUZZ_LEVELS, MAX_DIFFERING_SHARE,
                               self.facts["window"])

        frames_before = self.progress()[1]
        self.page.focus()
        self.page.press_key(keys["farther"])  # paused: a frame of its own, no tick
        self.page.wait_for("window.viewerFrames > %d" % frames_before, TICKS_TIMEOUT, "the paused key's frame")
        wanted_inputs = ([(0, pt.PAUSE, 0)] * 2 + at_first + at_second
                         + [(last, pt.PAUSE, 0), (last, pt.KEY, ord(keys["farther"]))])
        self.assertEqual(pt.wait_address_inputs(self.page, len(wanted_inputs)), wanted_inputs, "the address's input")
        link = self.copy_link()
        self.assertEqual(link, self.page.evaluate("location.href"), "the copied link")
        wanted = self.page.capture()
        other = self.open_link(link)
        state = "[viewerTicks, viewerFrames, viewerPaused]"
        self.assertEqual(other.evaluate(state), self.page.evaluate(state), "(ticks, frames, paused) of the link's page")
        self.assert_same_picture(other.capture(), wanted, "the link's picture")
        time.sleep(pt.QUIET_SECONDS)
        self.assertEqual(other.evaluate(state), self.page.evaluate(state), "the link's page some time after")
        self.assert_no_errors()

    def test_a_key_held_down_loses_no_key_and_stays_short_in_the_address(self):
        farther = self.facts["keys"]["farther"]
        self.open_program()
        pt.wait_running(self)
        self.page.focus()
        key = {"key": farther, "text": farther, "unmodifiedText": farther, "code": "Key" + farther.upper(),
               "windowsVirtualKeyCode": ord(farther.upper())}
        repeats = round(REPEAT_SECONDS / REPEAT_GAP)
        held = ([dict(key, type="keyDown")] + [dict(key, type="keyDown", autoRepeat=True)] * repeats
                + [dict(key, type="keyUp", text="")])
        self.page.together([("Input.dispatchKeyEvent", event) for event in held], REPEAT_GAP)
        self.page.click(1, PAUSE_BUTTON)
        self.page.wait_for("window.viewerPaused === true", TICKS_TIMEOUT, "paused")
        taken = pt.keys_taken(self.page)[0]
        inputs = pt.wait_address_inputs(self.page, taken + 1)
        self.assertEqual(sum(1 for _, kind, _ in inputs if kind == pt.KEY), taken, "keys in the address")
        self.assertGreater(taken, 1, "keys the program took of a press and %d repeats: none repeated" % repeats)
        text = urllib.parse.parse_qs(urllib.parse.urlsplit(self.page.evaluate("location.href")).query)["input"][0]
        self.assertLessEqual(len(text), SHORT_ADDRESS, "the address's input after a held key: %s" % text)
        distance = self.facts["start_distance"] + taken * self.facts["distance_step"]
        self.page.wait_for("%s.includes('distance %d,')" % (STATUS, distance), TICKS_TIMEOUT,
                           "the status line's distance after %d presses" % taken)
        link = self.copy_link()  # scrolled back, where a capture finds the canvas
        wanted = self.page.capture()
        other = self.open_link(link)
        self.assert_same_picture(other.capture(), wanted, "the held key's link")
        throttled = [text for _, text in self.page.collect_messages() if THROTTLED in text]
        self.assertEqual(throttled, [], "the browser throttled the address")
        self.assert_no_errors()

    def test_the_tick_holder_refuses_an_input_list_it_cannot_read(self):
        for inputs in UNREADABLE_HOLDS:
            with self.subTest(inputs):
                native = self.native()
                argv, settings = native.held_argv()
                settings.update(hold.hold_settings(1), VIEWER_HOLD_INPUT=inputs)
                app = native.start(self, argv, extra_env=settings)
                self.assertEqual(app.wait_exit(HELD_TIMEOUT), 2, "the program's status")
                self.assertIn("VIEWER_HOLD_INPUT cannot be read", app.stderr_text())

    def test_a_link_that_cannot_be_replayed_is_refused_with_its_reason(self):
        for text, reason in MALFORMED:
            with self.subTest(text[:20]):
                self.open_program(ticks=0, input=text)
                pt.wait_running(self)
                self.page.wait_for("%s.includes('cannot be replayed')" % STATUS, TICKS_TIMEOUT, "the message")
                self.assertIn(reason, self.page.evaluate(STATUS))
                self.assertEqual(self.page.evaluate("location.search"), "?ticks=0", "the address")
                self.assertEqual(self.page.evaluate("[window.viewerInputsTaken || 0, viewerTicks]"), [0, 0],
                                 "(inputs, ticks) replayed")
                self.assert_no_errors()

    def test_a_visit_too_long_for_a_link_leaves_the_address_short(self):
        self.open_program(ticks=0)
        pt.wait_running(self)
        words = self.page.evaluate("viewerRecord.MAX_LENGTH") + 1
        self.page.evaluate("for (let i = 0; i < %d; i++) Module._webPressKey(%r.charCodeAt(i %% 2)); true"
                           % (words, IDLE_KEYS))
        self.taken(words)
        self.page.wait_for("%s.includes('too long for a link')" % STATUS, TICKS_TIMEOUT, "the message")
        self.assertIsNone(pt.address_inputs(self.page), "the input in the address")
        link = self.copy_link()
        self.assertIn("too long for a link", self.page.evaluate("document.getElementById('copied').textContent"))
        self.assertEqual(self.page.evaluate("fetch(location.href).then(r => r.status)"), 200, "the address fetched")
        self.assertEqual(urllib.parse.urlsplit(link).query, "ticks=0", "the copied link")
        self.assert_no_errors()
