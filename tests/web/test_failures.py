"""Each page says in words what is going on when it cannot show the program
yet or at all: a placeholder of the canvas's size while the program loads,
a message with no exception when the browser has no WebGL, when the GL
context is lost (with a link that reloads the page), and when the page is
opened from disk."""

import os

import browser as br
import pagetools as pt
from harness import facts as factfile
from webbase import WebTest, HELD_TIMEOUT

NO_WEBGL_FLAGS = ("--disable-webgl",)
NOTICE = "document.getElementById('notice')"
NOTICE_SHOWN = "(n => !n.hidden && n.getClientRects().length > 0 ? n.textContent : null)(%s)" % NOTICE
CONTROLS_HIDDEN = "document.getElementById('controls-section').hidden"
LOSE_CONTEXT = "document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext()"
RELOAD_LINK = "%s.querySelector('a')" % NOTICE
SCREEN_SIZE = "(r => [r.width, r.height])(document.querySelector('.screen').getBoundingClientRect())"


class FailureTest(WebTest):
    """Base of the checks of one program's page when it cannot draw."""

    def wait_notice(self, words):
        """Wait for the notice over the canvas to show and say `words`; its text."""
        self.page.wait_for("(%s || '').includes(%r)" % (NOTICE_SHOWN, words), HELD_TIMEOUT,
                           "a notice saying %r" % words)
        return self.page.evaluate(NOTICE_SHOWN)

    def window_size(self):
        window = self.facts["window"]
        return [window["width"], window["height"]]

    def test_a_placeholder_of_the_canvas_size_says_it_is_loading(self):
        self.page.call("Fetch.enable", {"patterns": [{"urlPattern": "*.wasm", "requestStage": "Request"}]})
        self.addCleanup(self.page.call, "Fetch.disable")
        self.page.browser.take_events(self.page.session, lambda e: e["method"] == "Fetch.requestPaused")
        self.open_page(self.PROGRAM + ".html")
        paused = self.page.browser.wait_event(self.page.session, "Fetch.requestPaused", HELD_TIMEOUT)
        self.assertIn("Loading", self.wait_notice(self.PROGRAM))
        self.assertEqual(self.page.evaluate(SCREEN_SIZE), self.window_size(), "the placeholder's size")
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown before the program runs")
        self.page.call("Fetch.continueRequest", {"requestId": paused["params"]["requestId"]})
        self.page.wait_for("window.viewerFrames > 0", HELD_TIMEOUT, "the first frame")
        self.page.wait_for("%s === null" % NOTICE_SHOWN, HELD_TIMEOUT, "the notice gone")
        self.assertEqual(self.page.evaluate(SCREEN_SIZE), self.window_size(), "the canvas's size")
        self.assert_no_errors()

    def test_a_lost_context_says_so_and_the_page_reloads(self):
        self.open_program()
        self.wait_ticks(1)
        self.page.evaluate(LOSE_CONTEXT)
        self.assertIn("WebGL", self.wait_notice("cannot go on drawing"))
        stopped = pt.quiet_progress(self)
        self.assertEqual(pt.quiet_progress(self), stopped, "(ticks, frames) after the context was lost")
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown for a page that cannot draw")
        self.assert_no_errors()
        self.page.browser.take_events(self.page.session, lambda e: e["method"] == "Page.loadEventFired")
        pt.click(self.page, RELOAD_LINK)
        self.page.browser.wait_event(self.page.session, "Page.loadEventFired", HELD_TIMEOUT)
        self.page.wait_for("window.viewerTicks > 0", HELD_TIMEOUT, "ticks after the reload")
        self.assertIsNone(self.page.evaluate(NOTICE_SHOWN), "a notice after the reload")

    def test_opened_from_disk_it_says_to_serve_the_site(self):
        self.page.open("file://" + os.path.join(self.config.site, self.PROGRAM + ".html"))
        self.assertIn("scripts/web --serve", self.wait_notice("opened from disk"))
        self.assertEqual(pt.quiet_progress(self), (None, None), "(ticks, frames) of a program that should not run")
        self.assert_no_errors()

    def test_without_webgl_it_says_so(self):
        plain = br.Browser(factfile.largest_window(self.config.facts), extra_flags=NO_WEBGL_FLAGS,
                           chromium=self.config.chromium)
        self.addCleanup(plain.stop)
        page = plain.new_page()
        page.open(self.site.url(self.PROGRAM + ".html"))
        self.page = page  # the checks below look at this browser's page
        self.assertIn("WebGL", self.wait_notice("cannot be shown"))
        self.assertEqual(pt.quiet_progress(self), (None, None), "(ticks, frames) of a program with no GL")
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown for a page that cannot draw")
        self.assert_no_errors()
