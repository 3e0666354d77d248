"""The web tests' own parts checked on a small page written here: the driver
sees console errors and exceptions, captures the canvas's true colours, and
delivers keys and buttons; the holder's report is read. (The comparison of
pictures is checked with the harness's frames, in the e2e harness tests.)"""

import os
import tempfile
import unittest

import browser as br
import siteserver
from harness.held import parse_held_line

CANVAS_SIZE = (64, 48)  # pixels of the test page's canvas
FILL = (200, 40, 90)    # the colour it clears its canvas to, 0..255
WAIT = 10.0             # seconds for the page to show what it was asked for

# A canvas cleared by WebGL; keys and buttons logged as "key X" and "button N";
# ?fail=1 logs an error and throws.
TEST_PAGE = """<!doctype html><title>driver test</title><body style="margin:0">
<canvas id="canvas" width="%d" height="%d" tabindex="0" style="outline: none"></canvas>
<script>
const c = document.getElementById("canvas");
const gl = c.getContext("webgl", {antialias: false, preserveDrawingBuffer: true});
gl.clearColor(%f, %f, %f, 1); gl.clear(gl.COLOR_BUFFER_BIT);
window.seen = [];
c.addEventListener("keypress", e => seen.push("key " + e.key));
c.addEventListener("mousedown", e => seen.push("button " + e.button));
c.addEventListener("contextmenu", e => e.preventDefault());
c.focus();
if (location.search.includes("fail")) { console.error("made to fail"); setTimeout(() => { throw new Error("thrown"); }); }
</script>""" % (CANVAS_SIZE + tuple(c / 255 for c in FILL))


class DriverTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="wt-driver-")
        cls.addClassCleanup(cls.folder.cleanup)
        with open(os.path.join(cls.folder.name, "test.html"), "w") as page:
            page.write(TEST_PAGE)
        cls.site = siteserver.SiteServer(cls.folder.name)
        cls.addClassCleanup(cls.site.stop)
        cls.browser = br.Browser(CANVAS_SIZE, chromium=cls.config.chromium)
        cls.addClassCleanup(cls.browser.stop)
        cls.page = cls.browser.new_page()

    def messages_of(self, kind):
        return [text for k, text in self.page.collect_messages() if k == kind]

    def test_console_errors_and_exceptions_are_collected(self):
        self.page.open(self.site.url("test.html?fail=1"))
        self.page.wait_for("true", WAIT)
        self.page.evaluate("new Promise(r => setTimeout(r, 100))")
        self.assertTrue(any("made to fail" in t for t in self.messages_of("error")))
        self.assertTrue(any("thrown" in t for t in self.messages_of("exception")))

    def test_canvas_capture_has_its_size_and_colour(self):
        self.page.open(self.site.url("test.html"))
        frame = self.page.capture()
        self.assertEqual((frame.width, frame.height), CANVAS_SIZE)
        self.assertEqual(set(frame.pixels()), {FILL})

    def test_keys_and_buttons_reach_the_canvas(self):
        self.page.open(self.site.url("test.html"))
        for key in "iM":
            self.page.type_key(key)
        for button in br.MOUSE_BUTTONS:
            self.page.click(button)
        self.page.wait_for("seen.length >= 5", WAIT)
        self.assertEqual(self.page.evaluate("seen"), ["key i", "key M", "button 0", "button 1", "button 2"])

    def test_script_errors_are_raised(self):
        with self.assertRaises(br.BrowserError):
            self.page.evaluate("no_such_name")


class HeldLineTest(unittest.TestCase):

    def test_report_is_read_from_the_program_output(self):
        cases = [
            ("nothing yet", "freeglut: something\n", None),
            ("report", "x\nviewer-hold: ticks 3 frames 4 idle-before-first-frame 0\n",
             {"ticks": 3, "frames": 4, "idle-before-first-frame": 0}),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(parse_held_line(text), expected)
