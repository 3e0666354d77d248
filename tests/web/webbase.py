"""The base of the web tests: the site served and one headless Chromium per
test class, pages opened with the test hook, and the real native program
held at the same tick on a private Xvfb for comparison."""

import os
import unittest
import urllib.parse

import browser as br
import pinning
import siteserver
from harness import area
from harness import facts as factfile
from harness import frames
from harness import held
from harness import xserver as xh

HELD_TIMEOUT = 120.0   # seconds for a page or program to reach its held tick
TICKS_TIMEOUT = 60.0   # seconds for a running page to take a number of ticks
# Errors in the console that are the browser's and not the page's: it asks
# every site for an icon, and the site has none.
BROWSER_OWN_ERRORS = ("/favicon.ico",)
# Warnings that are the test browser's: with no GPU it reads each WebGL
# frame back for its software compositor, and its GL says so.
BROWSER_OWN_WARNINGS = ("GL Driver Message (OpenGL, Performance",)


def page_title(facts):
    """The title a program's page shows: its window's, as the program runs
    on the web under its own name."""
    return factfile.window_title(facts, facts["name"])


class WebTest(area.Template, unittest.TestCase):
    """Base of the tests of one program's page; the site, the browser and
    its tab are shared by the tests of a class. The area runner makes a
    class of each template for the program under test (PROGRAM its name,
    config the run's configuration); setUpClass adds `facts`, the program's
    facts, and `program`, its record (None for a page of no program)."""

    @classmethod
    def setUpClass(cls):
        if cls.PROGRAM is None or cls.config is None:
            raise unittest.SkipTest("a template of the per-program tests")
        site = cls.config.site
        if not site or not os.path.isdir(site):
            raise RuntimeError("--site does not name the built site: %r" % site)
        cls.facts = cls.config.facts.programs.get(cls.PROGRAM)
        cls.program = cls.config.records.get(cls.PROGRAM)
        cls.site = siteserver.SiteServer(site)
        cls.addClassCleanup(cls.site.stop)
        cls.browser = br.Browser(factfile.largest_window(cls.config.facts),
                                 chromium=cls.config.chromium)
        cls.addClassCleanup(cls.browser.stop)
        cls.page = cls.browser.new_page()
        cls.pinned = cls.pinned_view(cls.page)
        cls.pin(cls.page)

    @classmethod
    def pinned_view(cls, page):
        """The view in which the program's picture shows at its window's
        size (None for a page of no program)."""
        if cls.facts is None:
            return None
        return pinning.pinned_view(page, cls.site.url(cls.PROGRAM + ".html?ticks=0"), cls.facts["window"])

    @classmethod
    def pin(cls, page):
        """Put the page back on the pinned view (or the window's own)."""
        if cls.pinned is None:
            page.call("Emulation.clearDeviceMetricsOverride")
        else:
            page.call("Emulation.setDeviceMetricsOverride", cls.pinned)

    def restore_view(self):
        self.pin(self.page)

    # The page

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
        url = self.open_page(self.PROGRAM + ".html", **query)
        self.page.wait_for("window.viewerFrames > 0", HELD_TIMEOUT, "the first frame of %s" % url)
        return url

    def progress(self):
        """The page's (ticks, frames) so far."""
        return tuple(self.page.evaluate("[window.viewerTicks, window.viewerFrames]"))

    def held_page(self, ticks, keys=""):
        """Open the page held after `ticks` ticks with `keys` given first;
        returns (canvas picture, ticks run, frames drawn)."""
        query = {"ticks": ticks}
        if keys:
            query["keys"] = keys
        self.open_program(**query)
        self.page.wait_for("window.viewerHeld === true", HELD_TIMEOUT, "the page held at tick %d" % ticks)
        ran, drawn = self.progress()
        return self.page.capture(), ran, drawn

    def wait_ticks(self, count, timeout=TICKS_TIMEOUT):
        """Wait for a running page to take `count` more ticks."""
        start = self.progress()[0]
        self.page.wait_for("window.viewerTicks >= %d" % (start + count), timeout,
                           "%d more ticks after tick %d" % (count, start))

    def page_errors(self):
        """The page's exceptions and console errors, less the browser's own."""
        return [(kind, text) for kind, text in self.page.collect_messages()
                if kind in ("exception", "error", "assert")
                and not any(own in text for own in BROWSER_OWN_ERRORS)]

    def assert_no_errors(self):
        errors = self.page_errors()
        self.assertEqual(errors, [], "exceptions or errors in the page's console")

    def assert_no_warnings(self):
        warnings = [text for kind, text in self.page.collect_messages()
                    if kind == "warning" and not any(own in text for own in BROWSER_OWN_WARNINGS)]
        self.assertEqual(warnings, [], "warnings in the page's console")

    # The native program

    def native_argv(self):
        return [self.config.binary]

    def held_native(self, server, ticks, keys=""):
        """Run the real program held after `ticks` ticks with `keys` given
        first; returns (window picture, the holder's report)."""
        app, window, report = self.start_held_native(server, ticks, keys)
        frame = self.settled_capture(window)
        app.stop()
        return frame, report

    def start_held_native(self, server, ticks, keys=""):
        """Start the real program and wait until it is held after `ticks`
        ticks with `keys` given first; returns (app, window, the holder's
        report)."""
        if not self.config.hold:
            raise RuntimeError("--hold does not name the tick holder")
        argv = self.native_argv()
        settings = {"LD_PRELOAD": self.config.hold, "VIEWER_HOLD_TICKS": str(ticks), "VIEWER_HOLD_KEYS": keys}
        app = xh.App(argv, display=server.display, extra_env=settings)
        self.addCleanup(app.stop)
        window = xh.Window.find(server, app, factfile.window_title(self.facts, argv[0]))
        return app, window, self.wait_held(app)

    def wait_held(self, app):
        return held.wait_held(self, app, self.PROGRAM)

    def settled_capture(self, window):
        return held.settled_capture(self, window)

    def keep_comparison(self, name, native, web, indices):
        """Save both pictures and their difference; a note for the message."""
        prefix = frames.save_comparison(
            self.config.artifacts, "%s-%s-%s" % (self.PROGRAM, self.id().split(".")[-1], name), native, web, indices)
        return (" (pictures saved as %s-{native,web,diff}.png)" % prefix) if prefix else ""
