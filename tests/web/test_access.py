"""Each page is one people can use without a mouse and with a screen
reader: axe-core finds nothing wrong with it, Tab reaches every control
with a visible focus ring (and the canvas shows none when it takes the
focus on loading), and each key does what it should wherever the focus is:
the program has the keys while its canvas or one of its buttons has the
focus, and links work as the browser's own."""

import json

import pagetools as pt
from test_pages import document_title
from webbase import WebTest, HELD_TIMEOUT

# What a key must do where the focus is.
PROGRAM_GETS = "program gets"   # the program's keyboard callback has the key; the focus stays
MOVES_TO = "moves to"           # the focus goes to the element given
ACTS = "acts"                   # the button hands the program its key; a link is followed
NOTHING = "nothing"             # the program has no key and the focus stays
LEFT_BUTTON = 0                 # GLUT's number of the left mouse button

# The elements the focus starts on, as script expressions.
CANVAS = "document.getElementById('canvas')"
INDEX_LINK = "document.querySelector('nav a[href=\"index.html\"]')"
MANUAL_LINK = "document.querySelector('main a[href^=\"man/\"]')"
SOURCE_LINK = "document.querySelector('main a[href=\"#source\"]')"
PAUSE = "document.getElementById('pause')"

# The focused element's focus ring: its outline, or nothing.
FOCUS_RING = """(e => { const s = getComputedStyle(e);
  return s.outlineStyle !== "none" && parseFloat(s.outlineWidth) >= 2 ? s.outlineWidth + " " + s.outlineColor : null;
})(document.activeElement)"""

# Each link and shown button of the page, by its text, and the canvas.
FOCUSABLE = """[...document.querySelectorAll("a[href], button, summary, canvas[tabindex]")]
  .filter(e => e.getClientRects().length > 0).map(e => e.id || e.textContent.trim())"""
FOCUSED = "(e => e === document.body ? '' : e.id || e.textContent.trim())(document.activeElement)"


# What the page says of itself.
PAGE_WORDS = """({heading: document.querySelector("main h1").textContent,
  main: document.querySelector("main").innerText, firstLink: document.links[0].getAttribute("href"),
  manual: document.querySelector("main a[href^='man/']").getAttribute("href"),
  hints: [...document.querySelectorAll(".hint")].map(h => h.innerText)})"""
QUIT_LINE = "no quit key"  # the desktop's words, with no meaning on the web
# Where the page is, less the input its address carries.
PAGE_PATH = """(q => { q.delete("keys"); q.delete("input"); return location.pathname + "?" + q + location.hash; })(
  new URLSearchParams(location.search))"""


def is_focused(expression):
    return "document.activeElement === (%s)" % expression


class AccessTest(WebTest):
    """Base of the access checks of one program's page."""

    def open_held(self):
        self.open_program(ticks=0)
        pt.wait_running(self)

    def test_axe_finds_nothing_on_the_page_and_its_manual(self):
        self.open_held()
        self.assertEqual(pt.axe_violations(self.page, self.config.axe), [], "axe-core's findings on the page")
        self.open_page("man/%s.1.html" % self.PROGRAM)
        self.assertEqual(pt.axe_violations(self.page, self.config.axe), [], "axe-core's findings on the manual page")

    def test_the_page_says_what_it_is(self):
        self.open_held()
        words = self.page.evaluate(PAGE_WORDS)
        self.assertEqual(words["heading"], document_title(self.facts), "the heading")
        self.assertIn(self.facts["summary"][1:], words["main"])
        self.assertEqual(words["firstLink"], "index.html", "the first link")
        self.assertEqual(self.page.evaluate("fetch(%s).then(r => r.status)" % json.dumps(words["manual"])), 200,
                         "the manual page's link")
        self.assertNotIn(QUIT_LINE, words["main"])
        left = next(row for row in self.facts["controls"] if LEFT_BUTTON in row["buttons"])
        hints = "\n".join(words["hints"])
        if self.facts["motion_at_start"]:
            self.assertNotIn("starts still", hints, "a hint on a scene that moves from the start")
        else:
            self.assertIn("%s (%s)" % (left["input"], left["action"]), hints, "how to set the still scene going")
        if self.facts["view_hint"] is not None:
            self.assertIn(self.facts["view_hint"][1:], hints, "the hint for a better view")
        else:
            self.assertEqual(len(words["hints"]), 0 if self.facts["motion_at_start"] else 1, hints)

    def test_the_canvas_is_named_and_says_how_the_keys_reach_it(self):
        self.open_held()
        names = self.page.evaluate("""(c => [c.getAttribute("aria-label"),
            document.getElementById(c.getAttribute("aria-describedby")).textContent])(%s)""" % CANVAS)
        self.assertIn(self.PROGRAM, names[0])
        self.assertIn("Tab", names[1])
        self.assertTrue(self.page.evaluate(is_focused(CANVAS)), "the canvas has the focus after loading")
        self.assertIsNone(self.page.evaluate(FOCUS_RING), "a focus ring on the canvas before any key")

    def test_tab_reaches_every_control_with_a_focus_ring(self):
        self.open_held()
        wanted = set(self.page.evaluate(FOCUSABLE))
        reached = {}
        # Twice round the page, wherever the focus starts and whether or not
        # it rests on the page itself between rounds.
        for _ in range(2 * len(wanted) + 2):
            self.page.press_key("Tab")
            name = self.page.evaluate(FOCUSED)
            if name:
                reached[name] = self.page.evaluate(FOCUS_RING)
        self.assertEqual(wanted - set(reached), set(), "focusable elements Tab never reached")
        self.assertEqual([name for name, ring in reached.items() if ring is None], [],
                         "elements with no visible focus ring")

    def places(self):
        """The elements the cases name, as script expressions."""
        keys = self.facts["keys"]
        named = {"canvas": CANVAS, "index link": INDEX_LINK, "manual link": MANUAL_LINK, "source link": SOURCE_LINK,
                 "Pause": PAUSE}
        for role in ("farther", "faster", "slower"):
            named["%s button" % role] = pt.control_button(keys[role])
        return named

    def key_cases(self):
        """(where the focus is, key, with Shift, what must happen, its
        detail: where the focus moves to, the key's code or the link's page)."""
        keys = self.facts["keys"]
        nearer, faster = keys["nearer"], keys["faster"]
        return [
            ("canvas", "Tab", False, MOVES_TO, "Pause"),
            ("canvas", "Tab", True, MOVES_TO, "manual link"),
            ("canvas", "Enter", False, PROGRAM_GETS, 13),
            ("canvas", "Escape", False, PROGRAM_GETS, 27),
            ("canvas", "Space", False, PROGRAM_GETS, 32),
            ("canvas", nearer, False, PROGRAM_GETS, ord(nearer)),
            ("faster button", "Tab", False, MOVES_TO, "slower button"),
            ("faster button", "Tab", True, MOVES_TO, "farther button"),
            ("faster button", "Enter", False, ACTS, ord(faster)),
            ("faster button", "Space", False, ACTS, ord(faster)),
            ("faster button", "Escape", False, NOTHING, None),
            ("faster button", nearer, False, PROGRAM_GETS, ord(nearer)),
            ("faster button", nearer.upper(), False, PROGRAM_GETS, ord(nearer.upper())),
            ("Pause", nearer, False, PROGRAM_GETS, ord(nearer)),
            ("index link", "Tab", False, MOVES_TO, "source link"),
            ("manual link", "Tab", True, MOVES_TO, "source link"),
            ("manual link", "Tab", False, MOVES_TO, "canvas"),
            ("index link", "Enter", False, ACTS, "index.html"),
            ("index link", "Space", False, NOTHING, None),
            ("index link", "Escape", False, NOTHING, None),
            ("index link", nearer, False, NOTHING, None),
        ]

    def test_each_key_does_what_it_should_where_the_focus_is(self):
        places = self.places()
        for start, key, shift, outcome, detail in self.key_cases():
            with self.subTest(focus=start, key=key, shift=shift):
                self.open_held()
                self.page.evaluate("(%s).focus()" % places[start])
                self.assertTrue(self.page.evaluate(is_focused(places[start])), "the focus did not go to the %s" % start)
                before = pt.keys_taken(self.page)
                url = self.page.evaluate(PAGE_PATH)
                self.page.browser.take_events(self.page.session, lambda e: e["method"] == "Page.loadEventFired")
                self.page.press_key(key, shift)
                self.check_outcome(places, start, outcome, detail, before, url)
        self.assert_no_errors()

    def check_outcome(self, places, start, outcome, detail, before, url):
        if outcome == ACTS and isinstance(detail, str):
            self.page.browser.wait_event(self.page.session, "Page.loadEventFired", HELD_TIMEOUT)
            self.assertTrue(self.page.evaluate("location.pathname").endswith("/" + detail), "the link was not followed")
            return
        after = pt.keys_taken_after_frame(self.page)
        self.assertEqual(self.page.evaluate(PAGE_PATH), url, "the page went elsewhere")
        if outcome == MOVES_TO:
            self.assertTrue(self.page.evaluate(is_focused(places[detail])), "the focus is on %r, not the %s" % (
                self.page.evaluate(FOCUSED), detail))
            self.assertEqual(after, before, "the program had a key")
            return
        self.assertTrue(self.page.evaluate(is_focused(places[start])), "the focus moved to %r" % self.page.evaluate(FOCUSED))
        if outcome == NOTHING:
            self.assertEqual(after, before, "the program had a key")
        else:
            self.assertEqual(after, (before[0] + 1, detail), "(keys the program had, the last one)")





class IndexAccess(WebTest):
    """The site's front page."""

    PROGRAM = "index"

    def test_axe_finds_nothing(self):
        self.open_page("index.html")
        self.assertEqual(pt.axe_violations(self.page, self.config.axe), [], "axe-core's findings on the index")

    def test_tab_stops_once_at_each_program_with_a_focus_ring(self):
        self.open_page("index.html")
        programs = list(self.config.facts.programs)
        rings = []
        for _ in programs:
            self.page.press_key("Tab")
            rings.append(self.page.evaluate("[document.activeElement.getAttribute('href'), %s]" % FOCUS_RING))
        self.assertEqual([target for target, _ in rings], [name + ".html" for name in programs], "what Tab reached")
        self.assertTrue(all(ring for _, ring in rings), "a link with no focus ring: %s" % json.dumps(rings))
        self.assertEqual(sorted(set(self.page.evaluate("[...document.links].map(a => a.getAttribute('href'))"))),
                         sorted(name + ".html" for name in programs), "the index's links")
