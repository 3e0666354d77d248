"""The picture fits the view: beside its buttons on a laptop, on a big
screen and on a 4K screen, where it grows past twice its window; on a phone
with the pad in view too; on a phone held sideways under a heading of
little height. Zoomed in up to 400 % it keeps a usable size (at 400 % the
page's whole width) and the page scrolls down to its buttons, never
sideways. In full screen it fills the screen, its shape kept, with a frame
where it ends and its pad where it fits, and Escape leaves it. On a phone
every button fits a finger, and the wheel and a finger on the picture
scroll the page. On every screen, and in full screen, nothing a reader
presses moves as the status line, the player's notes and the frame-rate
readout change."""

import pagetools as pt
from test_controls import NARROWEST, PHONE
from webbase import WebTest, TICKS_TIMEOUT

DESKTOP = (1280, 800)      # a desktop's window, CSS pixels
LAPTOP = (1366, 657)       # a laptop's view under the browser's bars
BIG_SCREEN = (1920, 1080)  # a big screen's
FOUR_K = (3840, 2160)      # a 4K screen's
SMALL_PHONE = (320, 568, 2)      # the smallest phone's CSS width and height and its device pixel ratio
SIDEWAYS_PHONE = (844, 390, 3)   # a phone held sideways
TOUCH_TARGET = 44     # CSS pixels a button measures at least each way
SCROLL = 200          # CSS pixels the wheel and a finger move the page by
HEADING_SHARE = 0.2   # of a sideways phone's height, the most the page's heading may take above the picture
# The screens the picture must fit, with the player's buttons in view and
# nothing scrolled: (name, width, height, device pixel ratio, a phone's touch
# screen, the pad in view too).
SCREENS = [("laptop", *LAPTOP, 1, False, False), ("big screen", *BIG_SCREEN, 1, False, False),
           ("4K screen", *FOUR_K, 1, False, False), ("phone", *PHONE, True, True),
           ("small phone", *SMALL_PHONE, True, True), ("narrowest", *NARROWEST, True, False),
           ("phone held sideways", *SIDEWAYS_PHONE, True, False)]
# Browser zoom on a desktop's window: the view's CSS pixels shrink by the
# factor and the device pixel ratio grows by it.
ZOOMS = (1.25, 1.75, 2, 3, 4)
# The least share of the largest picture the view shows whole (the page's
# width by the view's height) that the picture keeps at any zoom.
USABLE_SHARE = 0.75
FULL_SCREENS = [("wide screen", *BIG_SCREEN), ("phone upright", *PHONE[:2])]
FILLS = 0.9           # the share of the screen's width or height a full-screen canvas fills at least

CANVAS_SHOWN = """(r => [r.width, r.height])(document.getElementById("canvas").getBoundingClientRect())"""
FULLSCREEN_BUTTON = "document.getElementById('fullscreen')"
# Full screen entered and left as the page has seen it: the button says so
# once the page has fitted the picture, an animation frame after the
# document's fullscreenElement has changed.
FULL_SCREEN_FITTED = "document.fullscreenElement !== null && %s.textContent === 'Leave full screen'" % FULLSCREEN_BUTTON
FULL_SCREEN_LEFT = "document.fullscreenElement === null && %s.textContent === 'Full screen'" % FULLSCREEN_BUTTON
# Where the canvas and the controls are, the view's size and the room of
# the program's column.
LAYOUT = """(() => { const box = e => (r => ({left: r.left, right: r.right, top: r.top, bottom: r.bottom,
      width: r.width, height: r.height}))(document.querySelector(e).getBoundingClientRect());
  return {canvas: box("#canvas"), controls: box("#controls-section"), pause: box("#pause"), width: innerWidth,
          height: innerHeight, scrolled: [scrollX, scrollY], room: document.getElementById("program").clientWidth,
          pageWidth: document.documentElement.scrollWidth,
          frame: getComputedStyle(document.getElementById("canvas")).boxShadow,
          pad: [...document.querySelectorAll("#pad button")].map(b => (r => ({label: b.textContent.trim(),
               left: r.left, right: r.right, top: r.top, bottom: r.bottom}))(b.getBoundingClientRect())),
          full: document.fullscreenElement ? document.fullscreenElement.id : null}; })()"""
# Each of the picture's buttons scrolled into view: whether it then lies in
# the view (to within a CSS pixel, which the scroll may round), and whether
# it comes after the canvas (under or beside it).
REACHED = """[...document.querySelectorAll("#player button:not([hidden]), #pad button, #frame-rate-button")].map(b => {
  b.scrollIntoView({block: "nearest", inline: "nearest"}); const r = b.getBoundingClientRect();
  const c = document.getElementById("canvas").getBoundingClientRect();
  return {label: b.textContent.trim(), inView: r.top >= -1 && r.bottom <= innerHeight + 1 && r.left >= 0 &&
          r.right <= innerWidth, after: r.top >= c.bottom || r.left >= c.right}; })"""
# Where each thing a reader presses on the program is: the canvas, the
# player's and the pad's buttons and links, and the readout's button.
PRESSED = """[...document.querySelectorAll(
  "#canvas, #player button:not([hidden]), #player a, #pad button, #frame-rate-button")].map(b =>
  (r => [b.id || b.textContent.trim(), r.left, r.top, r.width, r.height])(b.getBoundingClientRect()))"""
# The status line made to say much more than it ever does (a link's note,
# what an input did and the view, several times over), the player's notes
# (a link copied, a key typed where it cannot reach the program) given
# their longest texts, and the readout shown by its button and given a long
# line; then two animation frames, in which the page would fit the picture
# again were it asked to.
SAID_AT_LENGTH = """(() => { const s = document.getElementById("status"), r = document.getElementById("frame-rate");
  s.textContent = ("This link's input cannot be replayed: the record ends in the middle of an input. " +
                   s.textContent + " ").repeat(%d);
  document.getElementById("copied").textContent = "Copy this address: " + location.href + "?input=" +
    "3R2j7C110x".repeat(20) + " This visit is too long for a link to bring it back.";
  document.getElementById("keys-said").textContent = "Keys reach the program while its picture or one of " +
    "its buttons has the focus: press Tab to reach the picture, or click it.";
  if (r.hidden) document.getElementById("frame-rate-button").click();
  r.textContent = "99999 ticks a second, 9999.9 ms a frame on the main thread";
  return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))); })()"""
SAID_TIMES = 4        # times over the status line says its long text


def within(box, layout):
    """Whether the box lies wholly in the view."""
    return box["left"] >= 0 and box["top"] >= 0 and box["right"] <= layout["width"] and box["bottom"] <= layout["height"]


class LayoutTest(WebTest):
    """Base of the checks of one program's page on screens of every size."""

    def open_on(self, width, height, scale=1, phone=False):
        if phone:
            pt.emulate_phone(self, width, height, scale)
        else:
            pt.emulate_screen(self, width, height, scale)
        self.open_program(ticks=0)
        pt.wait_running(self)
        return self.page.evaluate(LAYOUT)

    def assert_shape(self, canvas):
        window = self.facts["window"]
        self.assertAlmostEqual(canvas["width"] / canvas["height"], window["width"] / window["height"], 2,
                               msg="the canvas's shape")

    def test_the_picture_fits_each_screen_with_its_buttons_in_view(self):
        window = self.facts["window"]
        for name, width, height, scale, phone, pad_in_view in SCREENS:
            with self.subTest(name):
                layout = self.open_on(width, height, scale, phone)
                canvas = layout["canvas"]
                self.assertEqual(layout["scrolled"], [0, 0], "the page scrolled")
                self.assertTrue(within(canvas, layout), "the canvas beyond the view: %s" % layout)
                self.assertTrue(within(layout["pause"], layout), "Pause beyond the view: %s" % layout)
                if pad_in_view:
                    self.assertEqual([b for b in layout["pad"] if not within(b, layout)], [], "pad buttons beyond the view")
                if (width, height) == BIG_SCREEN:
                    self.assertGreaterEqual(canvas["width"], window["width"], "the canvas on a big screen")
                if (width, height) == FOUR_K:
                    self.assertGreater(canvas["width"], 2 * window["width"], "the canvas on a 4K screen")
                if (width, height, scale) == SIDEWAYS_PHONE:
                    self.assertLessEqual(canvas["top"], HEADING_SHARE * height, "the heading's height: %s" % layout)
                self.assert_shape(canvas)
                self.assert_nothing_pressed_moves()
                self.assert_no_errors()

    def assert_nothing_pressed_moves(self):
        """Nothing a reader presses moves as the status line, the player's
        notes and the readout say more: a click aimed where a button was
        measured lands on it."""
        before = self.page.evaluate(PRESSED)
        self.page.evaluate(SAID_AT_LENGTH % SAID_TIMES)
        self.assertEqual(self.page.evaluate(PRESSED), before, "what a reader presses, once the page says more")

    def test_zoomed_in_the_picture_keeps_its_size_and_the_page_scrolls_to_its_buttons(self):
        width, height = DESKTOP
        for zoom in ZOOMS:
            with self.subTest(zoom="%d %%" % (100 * zoom)):
                layout = self.open_on(round(width / zoom), round(height / zoom), zoom)
                canvas = layout["canvas"]
                self.assertLessEqual(layout["pageWidth"], layout["width"], "the page scrolls sideways: %s" % layout)
                largest = min(layout["room"], layout["height"])
                self.assertGreaterEqual(canvas["width"], USABLE_SHARE * largest, "the canvas shrank: %s" % layout)
                if zoom == ZOOMS[-1]:
                    self.assertEqual(canvas["width"], layout["room"], "the canvas not the page's width: %s" % layout)
                self.assert_shape(canvas)
                unreached = [b for b in self.page.evaluate(REACHED) if not (b["inView"] and b["after"])]
                self.assertEqual(unreached, [], "buttons the page does not scroll to, after the picture")
                self.assert_no_errors()

    def test_on_a_phone_nothing_scrolls_sideways_and_every_button_fits_a_finger(self):
        window = self.facts["window"]
        for width, height, scale in (PHONE, NARROWEST):
            with self.subTest(width=width):
                pt.emulate_phone(self, width, height, scale)
                self.open_program(ticks=0)
                pt.wait_running(self)
                sideways = self.page.evaluate(pt.SIDEWAYS)
                self.assertLessEqual(sideways["scrollWidth"], sideways["innerWidth"], "the page's width")
                shown_width, shown_height = self.page.evaluate(CANVAS_SHOWN)
                self.assertLessEqual(shown_width, width, "the canvas's width")
                self.assertAlmostEqual(shown_width / shown_height, window["width"] / window["height"], 2,
                                       msg="the canvas's shape")
                small = [b for b in self.page.evaluate(pt.VISIBLE_BUTTONS)
                         if b["width"] < TOUCH_TARGET or b["height"] < TOUCH_TARGET]
                self.assertEqual(small, [], "buttons smaller than %d px" % TOUCH_TARGET)

    def test_on_a_desktop_the_controls_stand_beside_the_canvas(self):
        pt.emulate_screen(self, *DESKTOP)
        self.open_program(ticks=0)
        pt.wait_running(self)
        layout = self.page.evaluate(LAYOUT)
        self.assertGreaterEqual(layout["controls"]["left"], layout["canvas"]["right"], layout)
        self.assertLess(layout["controls"]["top"], min(layout["canvas"]["bottom"], layout["height"]), layout)
        self.assertLessEqual(layout["controls"]["right"], layout["width"], layout)

    def full_screen(self):
        """The layout in full screen, entered by its button."""
        self.page.click(1, FULLSCREEN_BUTTON)
        self.page.wait_for(FULL_SCREEN_FITTED, TICKS_TIMEOUT, "full screen")
        return self.page.evaluate(LAYOUT)

    def assert_fills(self, layout):
        canvas = layout["canvas"]
        self.assertEqual(layout["full"], "program")
        self.assert_shape(canvas)
        self.assertTrue(within(canvas, layout), layout)
        self.assertEqual([b for b in layout["pad"] if not within(b, layout)], [], "pad buttons beyond the full screen")
        self.assertGreaterEqual(max(canvas["width"] / layout["width"], canvas["height"] / layout["height"]),
                                FILLS, layout)
        self.assertNotEqual(layout["frame"], "none", "no frame where the picture ends")

    def test_full_screen_fills_the_screen_and_escape_leaves_it(self):
        window = self.facts["window"]
        self.open_program(ticks=0)
        pt.wait_running(self)
        self.assert_fills(self.full_screen())
        self.page.press_key("Escape")
        self.page.wait_for(FULL_SCREEN_LEFT, TICKS_TIMEOUT, "full screen left")
        canvas = self.page.evaluate(LAYOUT)["canvas"]
        self.assertEqual((canvas["width"], canvas["height"]), (window["width"], window["height"]))
        for name, width, height in FULL_SCREENS:
            with self.subTest(name):
                self.page.call("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False,
                    "screenWidth": width, "screenHeight": height})
                self.addCleanup(self.restore_view)
                self.open_program(ticks=0)
                pt.wait_running(self)
                self.assert_fills(self.full_screen())
                self.assert_nothing_pressed_moves()
                self.page.press_key("Escape")
                self.page.wait_for(FULL_SCREEN_LEFT, TICKS_TIMEOUT, "full screen left")
        self.assert_no_errors()

    def test_the_page_scrolls_under_the_wheel_and_a_finger_on_the_canvas(self):
        pt.emulate_phone(self, *PHONE)
        self.open_program(ticks=0)
        x, y = self.page.element_centre("document.getElementById('canvas')")
        self.page.evaluate("window.scrollTo(0, 0)")
        self.page.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": SCROLL})
        self.page.wait_for("window.scrollY > 0", TICKS_TIMEOUT, "the page scrolled under the wheel")
        self.page.evaluate("window.scrollTo(0, 0)")
        pt.swipe(self.page, x, y, -SCROLL)
        self.page.wait_for("window.scrollY > 0", TICKS_TIMEOUT, "the page scrolled under a finger")
        self.assert_no_errors()
