"""The web tests' own parts checked on a small page written here: the driver
sees console errors and exceptions, captures the canvas's true colours
wherever the page is scrolled, and delivers keys and buttons, as the page
kind's window sends them by X's names too; the holder's report is read.
(The comparison of pictures is checked with the harness's frames, in the
e2e harness tests.)"""

import os
import tempfile
import unittest

from harness import browser as br
from harness import siteserver
from harness.held import parse_held_line
from harness.page import PageWindow

CANVAS_SIZE = (64, 48)  # pixels of the test page's canvas
CANVAS_TOP = 40         # CSS pixels above it
SCROLLED = 30           # CSS pixels the page is scrolled by before a capture
FILL = (200, 40, 90)    # the colour it clears its canvas to, 0..255
WAIT = 10.0             # seconds for the page to show what it was asked for

# A canvas cleared by WebGL below a white margin, on a page taller than its
# view; keys (taken, as the programs take them: Space does not scroll) and
# buttons logged as "key X", "button N down with B held" and "button N up";
# ?fail=1 logs an error and throws.
TEST_PAGE = """<!doctype html><title>driver test</title><body style="margin:0; height:4000px; background:#fff">
<canvas id="canvas" width="%d" height="%d" tabindex="0" style="outline: none; margin-top: %dpx"></canvas>
<script>
const c = document.getElementById("canvas");
const gl = c.getContext("webgl", {antialias: false, preserveDrawingBuffer: true});
gl.clearColor(%f, %f, %f, 1); gl.clear(gl.COLOR_BUFFER_BIT);
window.seen = [];
c.addEventListener("keydown", e => { seen.push("key " + e.key); e.preventDefault(); });  // as the programs take keys
c.addEventListener("mousedown", e => seen.push("button " + e.button + " down with " + e.buttons + " held"));
c.addEventListener("mouseup", e => seen.push("button " + e.button + " up"));
c.addEventListener("contextmenu", e => e.preventDefault());
c.focus();
if (location.search.includes("fail")) { console.error("made to fail"); setTimeout(() => { throw new Error("thrown"); }); }
</script>""" % (CANVAS_SIZE + (CANVAS_TOP,) + tuple(c / 255 for c in FILL))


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

    def test_canvas_capture_has_its_size_and_colour_wherever_the_page_is_scrolled(self):
        for scrolled in (0, SCROLLED):
            with self.subTest(scrolled=scrolled):
                self.page.open(self.site.url("test.html"))
                self.page.evaluate("window.scrollTo(0, %d)" % scrolled)
                frame = self.page.capture()
                self.assertEqual((frame.width, frame.height), CANVAS_SIZE)
                self.assertEqual(set(frame.pixels()), {FILL})

    def test_keys_and_buttons_reach_the_canvas(self):
        self.page.open(self.site.url("test.html"))
        for key in ("i", "M", "Space", "Enter"):
            self.page.press_key(key)
        for button in br.MOUSE_BUTTONS:
            self.page.click(button)
        self.page.wait_for("seen.length >= 10", WAIT)
        self.assertEqual(self.page.evaluate("seen"), [
            "key i", "key M", "key  ", "key Enter", "button 0 down with 1 held", "button 0 up",
            "button 1 down with 4 held", "button 1 up", "button 2 down with 2 held", "button 2 up"])

    def test_the_page_window_takes_x_names_and_holds_buttons_together(self):
        self.page.open(self.site.url("test.html"))
        window = PageWindow(self.page)
        window.keys("j", "J", "space", "Return")
        window.press(1)
        window.press(3)
        window.release(1)
        window.release(3)
        window.click(5)  # the wheel: the page scrolls, and is put back
        self.page.wait_for("seen.length >= 8", WAIT)
        self.assertEqual(self.page.evaluate("seen"), [
            "key j", "key J", "key  ", "key Enter", "button 0 down with 1 held", "button 2 down with 3 held",
            "button 0 up", "button 2 up"])
        self.assertEqual(self.page.evaluate("scrollY"), 0, "the page's scroll after the wheel")
        self.assertEqual(set(window.capture().pixels()), {FILL})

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
