"""The base of the web tests: a program's page (or the index) of the site,
served with one headless Chromium and its tab for the whole test process
(the page kind of the driven window, harness/page.py), pages opened with
the test hook, and the real native program held at the same tick on a
private Xvfb (the X kind) for comparison."""

import unittest

from harness import area
from harness import driven
from harness import facts as factfile
from harness import frames
from harness import page as pagekind

HELD_TIMEOUT = pagekind.FIRST_FRAME_TIMEOUT   # seconds for a page to reach its held tick
TICKS_TIMEOUT = pagekind.TICKS_TIMEOUT        # seconds for a running page to take a number of ticks


def page_title(facts):
    """The title a program's page shows: its window's, as the program runs
    on the web under its own name."""
    return factfile.window_title(facts, facts["name"])


class WebTest(area.Template, unittest.TestCase):
    """Base of the tests of one program's page. The area runner makes a
    class of each template for the program under test (PROGRAM its name,
    config the run's configuration); setUpClass adds `facts`, the program's
    facts, `program`, its record (None for a page of no program), and the
    page kind's `site`, `browser`, `page` (its tab) and `pinned` view."""

    @classmethod
    def setUpClass(cls):
        if cls.PROGRAM is None or cls.config is None:
            raise unittest.SkipTest("a template of the per-program tests")
        cls.facts = cls.config.facts.programs.get(cls.PROGRAM)
        cls.program = cls.config.records.get(cls.PROGRAM)
        cls.kind = driven.kind_for(cls.config, cls.PROGRAM, "page")
        cls.site, cls.browser, cls.page, cls.pinned = cls.kind.site, cls.kind.browser, cls.kind.page, cls.kind.pinned
        cls.pin(cls.page)

    @classmethod
    def pin(cls, page):
        """Put a tab back on the pinned view (or the window's own)."""
        cls.kind.pin(page)

    def restore_view(self):
        self.pin(self.page)

    # The page

    def open_page(self, path, **query):
        """Open a page of the site with the given query; returns its URL."""
        return self.kind.open_page(path, **query)

    def open_program(self, **query):
        """Open the program's page and wait for its first frame."""
        return self.kind.open_program(**query)

    def progress(self):
        """The page's (ticks, frames) so far."""
        return self.kind.progress()

    def held_page(self, ticks, keys=""):
        """Open the page held after `ticks` ticks with `keys` given first;
        returns (canvas picture, ticks run, frames drawn)."""
        held = self.kind.held(self, ticks, keys)
        return held.picture, held.ticks, held.frames

    def wait_ticks(self, count, timeout=TICKS_TIMEOUT):
        """Wait for a running page to take `count` more ticks."""
        self.kind.wait_ticks(count, timeout)

    def page_errors(self):
        """The page's exceptions and console errors, less the browser's own."""
        return pagekind.errors_of(self.page.collect_messages())

    def assert_no_errors(self):
        errors = self.page_errors()
        self.assertEqual(errors, [], "exceptions or errors in the page's console")

    def assert_no_warnings(self):
        self.assertEqual(pagekind.warnings_of(self.page.collect_messages()), [], "warnings in the page's console")

    # The native program

    def native(self):
        """The X kind of the native program, on an Xvfb of its own."""
        return driven.kind_for(self.config, self.PROGRAM, "x")

    def keep_comparison(self, name, native, web, indices):
        """Save both pictures and their difference; a note for the message."""
        prefix = frames.save_comparison(
            self.config.artifacts, "%s-%s-%s" % (self.PROGRAM, self.id().split(".")[-1], name), native, web, indices)
        return (" (pictures saved as %s-{native,web,diff}.png)" % prefix) if prefix else ""
