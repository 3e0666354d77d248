"""The page kind of the driven window: a program's page of the built site in
headless Chromium, its canvas driven as a reader with a keyboard and a mouse
drives it. One browser, its tab and the site's server serve a test process.
The page is shown in the view in which its picture is the program's
window's size (harness/pinning.py). The page tests build on this kind:
what they add of a page's own (its pad, Pause, full screen, links) they
drive through its `page`, the tab."""

import json
import os
import urllib.parse

from . import browser as br
from . import facts as factfile
from . import held as hold
from . import pinning
from . import siteserver
from .driven import PAGE_PACE

FIRST_FRAME_TIMEOUT = 120.0  # seconds for a page's program to draw its first frame or be held
TICKS_TIMEOUT = 60.0         # seconds for a running page to take a number of ticks
PROGRESS = "[window.viewerTicks, window.viewerFrames]"
RECORD_SCRIPT = "record.js"  # the site's writer of a link's input
CANVAS_FOCUSED = "document.activeElement === %s" % br.CANVAS
# Errors in the console that are the browser's and not the page's: it asks
# every site for an icon, and the site has none.
BROWSER_OWN_ERRORS = ("/favicon.ico",)
# Warnings that are the test browser's: with no GPU it reads each WebGL
# frame back for its software compositor, and its GL says so.
BROWSER_OWN_WARNINGS = ("GL Driver Message (OpenGL, Performance",)
ERROR_KINDS = ("exception", "error", "assert")  # of the console's messages
# X's names of the keys a test may send that type no letter, as the browser names them.
X_KEY_NAMES = {"space": "Space", "Return": "Enter", "Escape": "Escape", "Tab": "Tab"}
WHEEL_NOTCH = 100            # CSS pixels one turn of the wheel scrolls by
# X's wheel buttons as the wheel turns: 4 up, 5 down, 6 left, 7 right.
WHEEL = {4: (0, -WHEEL_NOTCH), 5: (0, WHEEL_NOTCH), 6: (-WHEEL_NOTCH, 0), 7: (WHEEL_NOTCH, 0)}
# Where the page is scrolled to, and how far it can be, CSS pixels.
SCROLL_REACH = """[scrollX, scrollY, document.documentElement.scrollWidth - innerWidth,
  document.documentElement.scrollHeight - innerHeight].map(Math.round)"""


def errors_of(messages):
    """The page's exceptions and console errors among (kind, text)
    messages, less the browser's own."""
    return [(kind, text) for kind, text in messages
            if kind in ERROR_KINDS and not any(own in text for own in BROWSER_OWN_ERRORS)]


def warnings_of(messages):
    return [text for kind, text in messages
            if kind == "warning" and not any(own in text for own in BROWSER_OWN_WARNINGS)]


class PageKind:
    """The site served, one browser and its tab, for the page of `program`
    (None or "index": a page of no program)."""

    name = "page"
    pace = PAGE_PACE

    def __init__(self, config, program):
        if not config.site:
            raise RuntimeError("--site does not name the built site")
        self.config, self.program = config, program
        self.facts = config.facts.programs.get(program)
        self.site = siteserver.SiteServer(config.site)
        self.browser = br.Browser(factfile.largest_window(config.facts), chromium=config.chromium)
        self.page = self.browser.new_page()
        self.pinned = None if self.facts is None else pinning.pinned_view(
            self.page, self.site.url(program + ".html?ticks=0"), self.facts["window"])
        self.pin(self.page)

    def pin(self, page):
        """Put a tab on the pinned view (or the window's own)."""
        if self.pinned is None:
            page.call("Emulation.clearDeviceMetricsOverride")
        else:
            page.call("Emulation.setDeviceMetricsOverride", self.pinned)

    def open_page(self, path, **query):
        """Open a page of the site with the given query; returns its URL."""
        url = self.site.url(path)
        if query:
            url += "?" + urllib.parse.urlencode(query)
        self.page.open(url)
        return url

    def open_program(self, **query):
        """Open the program's page and wait for its first frame: the program
        starts after the load event, once its code has been compiled."""
        url = self.open_page(self.program + ".html", **query)
        self.page.wait_for("window.viewerFrames > 0", FIRST_FRAME_TIMEOUT, "the first frame of %s" % url)
        return url

    def progress(self):
        """The page's (ticks, frames) so far."""
        return tuple(self.page.evaluate(PROGRESS))

    def wait_ticks(self, count, timeout=TICKS_TIMEOUT):
        """Wait for a running page to take `count` more ticks."""
        start = self.progress()[0]
        self.page.wait_for("window.viewerTicks >= %d" % (start + count), timeout,
                           "%d more ticks after tick %d" % (count, start))

    # The driven window

    def open(self, test):
        """Open the program's page, freely running, and bring the focus to
        the canvas as a reader does: the heading has it at load, and one Tab
        reaches the canvas. Returns its window."""
        first = len(self.page.collect_messages())
        self.open_program()
        self.page.press_key("Tab")
        self.page.wait_for(CANVAS_FOCUSED, TICKS_TIMEOUT, "the canvas focused by one Tab")
        return PageWindow(self.page, first)

    def held(self, test, ticks, keys="", inputs=()):
        """The page held after `ticks` ticks with `keys` given first and
        `inputs` (tick, kind, value) at their ticks, replayed from its link,
        as a hold.Held. The ticks on the way show no frame: only the held
        one is compared."""
        query = {"ticks": ticks, "frames": "last"}
        if keys:
            query["keys"] = keys
        if inputs:
            query["input"] = self.record(inputs)
        self.open_program(**query)
        self.page.wait_for("window.viewerHeld === true", FIRST_FRAME_TIMEOUT, "the page held at tick %d" % ticks)
        ran, drawn = self.progress()
        return hold.Held(self.page.capture(), ran, drawn, None)

    def record(self, inputs):
        """A link's ?input= of (tick, kind, value) inputs, as the page's own
        writer (web/record.js, run in the tab wherever it is) writes it."""
        with open(os.path.join(self.config.site, RECORD_SCRIPT), encoding="utf-8") as script:
            writer = script.read()
        return self.page.evaluate("""(function () {
%s
  var recorder = new viewerRecord.Recorder();
  %s.forEach(function (input) { recorder.add(input[0], input[1], input[2]); });
  return recorder.text(recorder.lastTick());
})()""" % (writer, json.dumps([list(input) for input in inputs])))

    def stop(self):
        self.browser.stop()
        self.site.stop()


class PageWindow:
    """The canvas of one opening of the page: keys typed and buttons pressed
    on it, as X names them (a wheel button turns the wheel)."""

    def __init__(self, page, first_message=0):
        self.page = page
        self.first_message = first_message  # the tab's messages from here on are this opening's
        self.held_buttons = set()

    def keys(self, *keys):
        self.page.press_keys([X_KEY_NAMES.get(key, key) for key in keys])

    def press(self, button):
        if button in WHEEL:
            return self.click(button)
        self.held_buttons.add(button)
        self.page.mouse("mousePressed", button, self.page.element_centre(), self.held_buttons)

    def release(self, button):
        if button in WHEEL:
            return
        self.held_buttons.discard(button)
        self.page.mouse("mouseReleased", button, self.page.element_centre(), self.held_buttons)

    def click(self, button):
        """A press and a release, sent together; a wheel button turns the
        wheel a notch."""
        if button in WHEEL:
            return self.turn_wheel(*WHEEL[button])
        at = self.page.element_centre()
        pressed = self.held_buttons | {button}
        self.held_buttons.discard(button)
        self.page.together(br.mouse_events("mousePressed", button, at, pressed) +
                           br.mouse_events("mouseReleased", button, at, self.held_buttons))

    def turn_wheel(self, dx, dy):
        """Turn the wheel over the canvas by (dx, dy): the page scrolls as
        far as it can, as a reader's would; once it has, it is put back, so
        that the canvas stays where it was."""
        x, y, reach_x, reach_y = self.page.evaluate(SCROLL_REACH)
        to = (min(max(x + dx, 0), max(reach_x, 0)), min(max(y + dy, 0), max(reach_y, 0)))
        self.page.wheel(dx, dy)
        self.page.wait_for("Math.round(scrollX) === %d && Math.round(scrollY) === %d" % to, TICKS_TIMEOUT,
                           "the page scrolled to %s by the wheel" % (to,))
        self.page.evaluate("window.scrollTo(%d, %d)" % (x, y))

    def capture(self):
        return self.page.capture()

    def frames(self):
        return self.page.evaluate("window.viewerFrames") or 0

    def errors(self):
        return errors_of(self.page.collect_messages()[self.first_message:])

    def end(self):
        """(0, '') where the page had no exception or error, else (1, them)."""
        errors = self.errors()
        return (1 if errors else 0), "; ".join("%s: %s" % e for e in errors)
