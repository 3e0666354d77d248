"""Each page says in words what is going on when it cannot show the program
yet or at all, and never hangs: the still picture at the canvas's size
while the program loads; a message with no uncaught exception when the
program's script does not load, when JavaScript is off (beside the still
picture, the buttons taking no room), when the program stops on an error,
when the browser has no WebGL (with what to try and a link to the
program's moving picture), when the GL context is lost (with a link that
reloads the page), and when the page is opened from disk; a message of its
own at once, never the slow connection's, when the program's script or
module or the page's own scripts are cut off, cut short or corrupted on the
way. Restart starts the program afresh at its first tick."""

import base64
import os

from harness import browser as br
import pagetools as pt
from harness import facts as factfile
from webbase import WebTest, HELD_TIMEOUT

NO_WEBGL_FLAGS = ("--disable-webgl",)
NOTICE = "document.getElementById('notice')"
# The notice's words while it shows; null while it does not, or while the
# page is still being read and has no notice yet.
NOTICE_SHOWN = "(n => n && !n.hidden && n.getClientRects().length > 0 ? n.textContent : null)(%s)" % NOTICE
# Whether the picture's buttons are out of sight (the program does not run).
CONTROLS_HIDDEN = """(p => p.getClientRects().length === 0 || getComputedStyle(p).visibility === "hidden")(
  document.getElementById("pad"))"""
NOSCRIPT_SHOWN = """(n => n && n.getClientRects().length > 0 ? n.innerText : null)(
  document.querySelector(".program noscript .notice-beside"))"""
# Whether the message without script and the still picture overlap.
NOSCRIPT_OVER_STILL = """(a => (b => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)(
  document.querySelector(".still").getBoundingClientRect()))(
  document.querySelector(".program noscript .notice-beside").getBoundingClientRect())"""
# Whether the picture's buttons and its status line take no room.
NO_ROOM = """["player", "pad", "frame-rate-button", "status"].every(id => document.getElementById(id).getClientRects().length === 0)"""
STILL_SHOWN = """(i => i.complete && i.naturalWidth > 0 && getComputedStyle(i).display !== "none")(
  document.querySelector(".still"))"""
RESTART_KEYS = 3      # presses of the nearer key before Restart
LOSE_CONTEXT = "document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext()"
RELOAD_LINK = "%s.querySelector('a')" % NOTICE
SCREEN_SIZE = "(r => [r.width, r.height])(document.querySelector('.screen').getBoundingClientRect())"
SLOW_WORDS = "Still loading"  # the notice of a program whose files are still on their way
WASM_HEADER = 8       # bytes of a WebAssembly module's magic number and version
NOT_LOADED = "could not be loaded"
DAMAGED = "arrived damaged"
NO_PAGE_SCRIPT = "page's own script did not load"
# A file on its way, cut off or spoilt: what is asked for, how it is
# answered, what the notice then says, and what the browser reports of it
# itself. {p} is the program's name.
FAULTS = (
    ("the program's script cut off", "*/{p}.js", "reset", NOT_LOADED, ("ERR_CONNECTION_RESET",)),
    ("the program's script cut short", "*/{p}.js", "half", DAMAGED, ("SyntaxError",)),
    ("the program's script empty", "*/{p}.js", "empty", DAMAGED, ()),
    ("the program's module cut off", "*/{p}.wasm", "reset", NOT_LOADED, ("ERR_CONNECTION_RESET",)),
    ("the program's module cut short", "*/{p}.wasm", "half", DAMAGED, ()),
    ("the program's module corrupted", "*/{p}.wasm", "inverted", DAMAGED, ()),
    ("the page's script missing", "*/page.js", "missing", NO_PAGE_SCRIPT, ("404",)),
    ("the page's script cut off", "*/page.js", "reset", NO_PAGE_SCRIPT, ("ERR_CONNECTION_RESET",)),
    ("the page's record script missing", "*/record.js", "missing", NO_PAGE_SCRIPT, ("404",)),
)
CONTENT_TYPES = {".js": "text/javascript", ".wasm": "application/wasm"}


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
        self.assertTrue(self.page.evaluate(STILL_SHOWN), "the still picture while loading")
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
        self.page.click(1, RELOAD_LINK)
        self.page.browser.wait_event(self.page.session, "Page.loadEventFired", HELD_TIMEOUT)
        self.page.wait_for("window.viewerTicks > 0", HELD_TIMEOUT, "ticks after the reload")
        self.assertIsNone(self.page.evaluate(NOTICE_SHOWN), "a notice after the reload")

    def open_intercepted(self, pattern):
        """Start opening the program's page with the first request matching
        `pattern` held; returns the held request's id."""
        self.page.call("Network.enable")
        self.page.call("Network.setCacheDisabled", {"cacheDisabled": True})  # the file is asked for anew
        self.page.call("Fetch.enable", {"patterns": [{"urlPattern": pattern, "requestStage": "Request"}]})
        self.addCleanup(self.stop_intercepting)
        self.page.browser.take_events(self.page.session, lambda e: e["method"] == "Fetch.requestPaused")
        # The page's load waits for its scripts: it is not waited for here.
        self.page.call("Page.navigate", {"url": self.site.url(self.PROGRAM + ".html")})
        paused = self.page.browser.wait_event(self.page.session, "Fetch.requestPaused", HELD_TIMEOUT)
        return paused["params"]["requestId"]

    def stop_intercepting(self):
        self.page.call("Fetch.disable")
        self.page.call("Network.clearBrowserCache")  # nothing spoilt is kept for the next page
        self.page.call("Network.setCacheDisabled", {"cacheDisabled": False})
        self.page.call("Network.disable")

    def answer(self, request, pattern, how):
        """Answer a held request for the site's file: cut off, or with the
        file spoilt as `how` says."""
        if how == "reset":
            self.page.call("Fetch.failRequest", {"requestId": request, "errorReason": "ConnectionReset"})
            return
        if how == "missing":
            self.fulfil(request, 404, b"not here", "text/plain")
            return
        name = os.path.basename(pattern)
        with open(os.path.join(self.config.site, name), "rb") as served:
            data = served.read()
        spoilt = {"half": data[:len(data) // 2], "empty": b"",
                  "inverted": data[:WASM_HEADER] + bytes(255 - byte for byte in data[WASM_HEADER:])}[how]
        self.fulfil(request, 200, spoilt, CONTENT_TYPES[os.path.splitext(name)[1]])

    def fulfil(self, request, status, body, content_type):
        self.page.call("Fetch.fulfillRequest", {
            "requestId": request, "responseCode": status, "body": base64.b64encode(body).decode(),
            "responseHeaders": [{"name": "Content-Type", "value": content_type},
                                {"name": "Cache-Control", "value": "no-store"}]})  # no later page gets it

    def test_a_file_cut_off_or_spoilt_on_the_way_says_so_at_once(self):
        for what, pattern, how, words, reported in FAULTS:
            with self.subTest(what):
                pattern = pattern.format(p=self.PROGRAM)
                self.answer(self.open_intercepted(pattern), pattern, how)
                said = self.wait_notice(words)
                self.assertIn("Reload the page", said)
                self.assertNotIn(SLOW_WORDS, said)
                self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown for a program that cannot run")
                self.assertEqual(pt.quiet_progress(self), (None, None), "(ticks, frames) under the notice")
                self.assertNotIn(SLOW_WORDS, self.page.evaluate(NOTICE_SHOWN) or "", "the notice later")
                errors = [(kind, text) for kind, text in self.page_errors()
                          if not any(own in text for own in reported)]
                self.assertEqual(errors, [], "errors beyond the browser's report of the spoilt file")
                self.page.messages.clear()
                self.stop_intercepting()

    def test_a_program_script_that_does_not_load_says_so(self):
        pattern = "*/%s.js" % self.PROGRAM
        request = self.open_intercepted(pattern)
        self.fulfil(request, 404, b"not here", "text/plain")
        words = self.wait_notice("could not be loaded")
        self.assertIn("Reload the page", words)
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown for a program that did not load")
        self.assertEqual(self.page_errors_but_the_missing_file(), [])
        self.page.messages.clear()  # the refused file is no error of the later checks

    def page_errors_but_the_missing_file(self):
        """The page's errors, less the browser's report of the file it was refused."""
        return [(kind, text) for kind, text in self.page_errors() if "404" not in text]

    def test_without_javascript_it_says_so_beside_the_still_picture(self):
        self.page.call("Emulation.setScriptExecutionDisabled", {"value": True})
        self.addCleanup(self.page.call, "Emulation.setScriptExecutionDisabled", {"value": False})
        self.open_page(self.PROGRAM + ".html")
        self.assertIn("JavaScript", self.page.evaluate(NOSCRIPT_SHOWN) or "", "the message without JavaScript")
        self.assertIsNone(self.page.evaluate(NOTICE_SHOWN), "the loading notice without JavaScript")
        self.assertTrue(self.page.evaluate(STILL_SHOWN), "the still picture without JavaScript")
        self.assertFalse(self.page.evaluate(NOSCRIPT_OVER_STILL), "the message over the still picture")
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown that cannot work")
        self.assertTrue(self.page.evaluate(NO_ROOM), "room kept for buttons that cannot work")
        self.assert_no_errors()

    def test_an_abort_says_so_in_spaced_words(self):
        self.open_program()
        self.page.evaluate("setTimeout(() => abort('made to stop for a test')), true")
        words = self.wait_notice("stopped on an error")
        self.assertIn("error. Reload the page.", self.page.evaluate("%s.innerText" % NOTICE))
        self.assertIn("Reload the page", words)
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown for a program that stopped")
        self.assert_no_errors()

    def test_restart_starts_afresh_at_the_first_tick(self):
        first, _, _ = self.held_page(0)
        self.open_program(ticks=0)
        pt.wait_running(self)
        for _ in range(RESTART_KEYS):
            self.page.click(1, pt.control_button(self.facts["keys"]["nearer"]))
        self.assertEqual(len(pt.wait_address_inputs(self.page, RESTART_KEYS)), RESTART_KEYS, "the keys in the address")
        self.page.browser.take_events(self.page.session, lambda e: e["method"] == "Page.loadEventFired")
        self.page.click(1, "document.getElementById('restart')")
        self.page.browser.wait_event(self.page.session, "Page.loadEventFired", HELD_TIMEOUT)
        self.page.wait_for("window.viewerHeld === true", HELD_TIMEOUT, "the restarted page held")
        self.assertIsNone(pt.address_inputs(self.page), "the keys kept in the address")
        self.assertNotIn("keys=", self.page.evaluate("location.search"), "the keys kept in the address")
        self.assertEqual(self.progress(), (0, 1), "(ticks, frames) after Restart")
        self.page.evaluate("window.scrollTo(0, 0)")
        got = self.page.capture()
        differing = got.differing_pixels(first)
        self.assertEqual(differing, 0, "Restart's picture against the first frame: %d pixels differ" % differing)
        self.assert_no_errors()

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
        words = self.wait_notice("cannot be shown")
        for advice in ("WebGL", "hardware acceleration", "another browser"):
            self.assertIn(advice, words)
        self.assertEqual(self.page.evaluate("[...%s.querySelectorAll('a')].map(a => a.getAttribute('href'))" % NOTICE),
                         ["index.html#" + self.PROGRAM], "the link to the program's moving picture")
        self.assertEqual(pt.quiet_progress(self), (None, None), "(ticks, frames) of a program with no GL")
        self.assertTrue(self.page.evaluate(CONTROLS_HIDDEN), "controls shown for a page that cannot draw")
        self.assert_no_errors()
