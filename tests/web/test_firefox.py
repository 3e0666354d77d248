"""In Firefox ESR, headless over WebDriver BiDi, each page draws the picture
it draws in Chromium: both held after the same ticks with the same keys,
in the view where the canvas is its window's size. Firefox draws WebGL with
Mesa's llvmpipe (WebGL forced on), Chromium with SwiftShader, so the two
rasterisers' edges and shading may differ by a little, bounded below.
Without WebGL, which a headless Firefox in software has not unless forced
on, the page says what to try and links the program's moving picture."""

import json

from firefox import Firefox
from harness import held as hold
from webbase import WebTest, HELD_TIMEOUT

FIREFOX_TICKS = 30   # ticks before the pictures are taken
# llvmpipe and SwiftShader round shading a little apart (orrery's lit
# spheres: 9 % of its lit pixels differ at all), as Mesa and SwiftShader do
# in the native comparisons: a channel within a tenth of its range counts as
# the same.
FUZZ_LEVELS = 26     # levels of 255
# Beyond the fuzz, the pictures of the same tick differed on 3.4 % of the
# pixels either lights for ringspin (the ends of its one-pixel lines and
# bands), 0.5 % for flatorbits (its discs' edges) and 0.1 % for orrery; one
# tick apart, on 29 %, 48 % and 38 %.
MAX_DIFFERING_SHARE = 0.08   # of the pixels lit in either picture
NOTICE = """(n => n.hidden ? null : {text: n.textContent,
  links: [...n.querySelectorAll("a")].map(a => a.getAttribute("href"))})(document.getElementById("notice"))"""


class FirefoxTest(WebTest):
    """Base of one program's page in Firefox."""

    def firefox(self, webgl=True):
        browser = Firefox(webgl=webgl)
        self.addCleanup(browser.stop)
        browser.set_view(self.pinned["width"], self.pinned["height"])
        return browser

    def test_it_draws_the_picture_it_draws_in_chromium(self):
        keys = self.facts["keys"]["faster"] * self.program.view_speed_keys + "y"
        chromium = self.kind.held(self, FIREFOX_TICKS, keys)
        browser = self.firefox()
        browser.open(self.site.url("%s.html?ticks=%d&keys=%s" % (self.PROGRAM, FIREFOX_TICKS, keys)))
        browser.wait_for("window.viewerHeld === true", HELD_TIMEOUT, "the page held in Firefox")
        ran, drawn = browser.evaluate("[window.viewerTicks, window.viewerFrames]")
        firefox = hold.Held(browser.capture(), ran, drawn, None)
        # Chromium's picture stands where the native program's does (and is
        # kept as the 'native' one where they differ).
        hold.assert_held_match(self, "firefox", chromium, firefox, FUZZ_LEVELS, MAX_DIFFERING_SHARE,
                               self.facts["window"])
        self.assertEqual(browser.errors(), [], "errors in Firefox's console")

    def test_without_webgl_it_says_what_to_try(self):
        browser = self.firefox(webgl=False)
        browser.open(self.site.url(self.PROGRAM + ".html"))
        notice = browser.wait_for("(n => n && n.text.includes('cannot be shown') && n)(%s)" % NOTICE, HELD_TIMEOUT,
                                  "the message that the picture cannot be shown")
        for words in ("WebGL", "hardware acceleration", "another browser"):
            self.assertIn(words, notice["text"])
        self.assertEqual(notice["links"], ["index.html#" + self.PROGRAM], "the notice's link")
        browser.open(self.site.url(notice["links"][0]))
        self.assertTrue(browser.evaluate("(e => e !== null && e.querySelector('img') !== null)("
                                         "document.getElementById(%s))" % json.dumps(self.PROGRAM)),
                        "no picture of the program where the link leads")
        self.assertEqual(browser.errors(), [], "errors in Firefox's console")
