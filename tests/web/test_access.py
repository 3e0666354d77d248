"""Each page is one people can use without a mouse and with a screen
reader: axe-core finds nothing wrong with it; the page's heading has the
focus at first, with no ring, and one Tab or a click brings it to the
canvas, which is named and described by its scene; a key of the program
typed before says where keys go; each of the pad's buttons says what it
does, to the eye and to a screen reader; Tab reaches every control with a
visible focus ring, and each key does what it should wherever the focus
is: the program has the keys while its canvas or one of its buttons has
the focus, and links work as the browser's own."""

import json

import pagetools as pt
from test_controls import PHONE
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
MANUAL_LINK = "document.querySelector('nav a[href^=\"man/\"]')"
SOURCE_LINK = "document.querySelector('nav a[href=\"#source\"]')"
PAUSE = "document.getElementById('pause')"
HEADING = "document.querySelector('main h1')"
KEYS_SAID = "document.getElementById('keys-said')"

# The focused element's focus ring: its outline, or nothing.
FOCUS_RING = """(e => { const s = getComputedStyle(e);
  return s.outlineStyle !== "none" && parseFloat(s.outlineWidth) >= 2 ? s.outlineWidth + " " + s.outlineColor : null;
})(document.activeElement)"""

# Each link and shown button of the page, by its text, and the canvas
# (a closed disclosure's content shows nothing).
FOCUSABLE = """[...document.querySelectorAll("a[href], button, summary, canvas[tabindex]")]
  .filter(e => e.checkVisibility()).map(e => e.id || e.textContent.trim())"""
FOCUSED = "(e => e === document.body ? '' : e.id || e.textContent.trim())(document.activeElement)"


# What the page says of itself.
PAGE_WORDS = """({heading: document.querySelector("main h1").textContent,
  main: document.querySelector("main").innerText, firstLink: document.links[0].getAttribute("href"),
  manual: document.querySelector("nav a[href^='man/']").getAttribute("href"),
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

    def accessible(self, expression):
        """(name, description) of an element as the browser tells a screen reader."""
        node = self.page.call("DOM.describeNode", {"objectId": self.page.call("Runtime.evaluate", {
            "expression": expression})["result"]["objectId"]})["node"]
        tree = self.page.call("Accessibility.getPartialAXTree", {"backendNodeId": node["backendNodeId"],
                                                                 "fetchRelatives": False})
        found = tree["nodes"][0]
        return (found.get("name", {}).get("value", ""), found.get("description", {}).get("value", ""))

    def test_the_heading_has_the_focus_and_one_tab_or_a_click_brings_it_to_the_canvas(self):
        self.open_held()
        name, description = self.accessible(CANVAS)
        self.assertIn(self.PROGRAM, name)
        self.assertIn(self.facts["description"], description, "the canvas's description: its scene")
        self.assertIn("Tab", description, "the canvas's description: how keys reach it")
        self.assertTrue(self.page.evaluate(is_focused(HEADING)), "the heading has the focus after loading")
        self.assertIsNone(self.page.evaluate(FOCUS_RING), "a focus ring on the heading")
        self.page.press_key("Tab")
        self.assertTrue(self.page.evaluate(is_focused(CANVAS)), "one Tab did not reach the canvas")
        self.assertIsNotNone(self.page.evaluate(FOCUS_RING), "no focus ring on the canvas reached by Tab")
        self.open_held()
        self.page.click(1)
        self.assertTrue(self.page.evaluate(is_focused(CANVAS)), "a click did not bring the focus to the canvas")
        self.assertIsNone(self.page.evaluate(FOCUS_RING), "a focus ring on the canvas after a click")

    def test_a_key_typed_before_the_focus_reaches_the_picture_says_where_keys_go(self):
        nearer = self.facts["keys"]["nearer"]
        for start in (HEADING, INDEX_LINK):
            with self.subTest(focus=start):
                self.open_held()
                self.page.evaluate("(%s).focus()" % start)
                before = pt.keys_taken(self.page)
                self.page.press_key(nearer)
                said = self.page.evaluate("(%s).textContent" % KEYS_SAID)
                self.assertIn("Tab", said, "what the page said of the key")
                self.assertEqual(self.page.evaluate("(%s).getAttribute('role')" % KEYS_SAID), "status")
                self.assertEqual(pt.keys_taken_after_frame(self.page), before, "the program had the key")
                self.page.focus()
                self.assertEqual(self.page.evaluate("(%s).textContent" % KEYS_SAID), "", "the words once the canvas has the focus")
                self.page.press_key(nearer)
                self.assertEqual(pt.keys_taken_after_frame(self.page), (before[0] + 1, ord(nearer)), "the key on the canvas")

    def test_each_pad_button_says_what_it_does(self):
        self.open_held()
        keys = self.facts["keys"]
        for row in self.facts["controls"]:
            if row["kind"] == "keys":
                for key in row["keys"]:
                    with self.subTest(key=key):
                        name, description = self.accessible(pt.control_button(key))
                        label = self.page.evaluate("(%s).querySelector('.label').innerText" % pt.control_button(key))
                        roles = [role for role in ("nearer", "farther", "faster", "slower") if keys[role] == key]
                        if roles:
                            self.assertEqual(label, roles[0], "the button's visible label")
                            self.assertEqual(description, row["action"])
                        else:
                            axis = "XYZ"[keys["axes"].index(key)]
                            self.assertEqual(label, "%s axis" % axis, "the button's visible label")
                            self.assertIn("%s axis" % axis, description)
                            self.assertEqual([other for other in "XYZ" if other != axis and other in description], [],
                                             "other axes in %r" % description)
                        self.assertEqual(name, "%s %s" % (key, label), "the button's name")
            elif row["kind"] == "buttons":
                with self.subTest(row=row["input"]):
                    self.assertEqual(self.accessible(pt.control_button(row["action"])), (row["action"], row["input"]))

    def test_on_a_phone_the_table_of_the_controls_is_one_tap_away(self):
        pt.emulate_phone(self, *PHONE)
        self.open_held()
        link = "document.querySelector('#player a[href=\"#controls-section\"]')"
        box = self.page.evaluate(pt.BOX % link)
        self.assertLessEqual(box["bottom"], self.page.evaluate("innerHeight"), "the link beyond the view: %s" % box)
        pt.tap(self.page, link)
        self.page.wait_for("location.hash === '#controls-section'", HELD_TIMEOUT, "the link followed")
        table = self.page.evaluate(pt.BOX % "document.querySelector('#controls-section table')")
        self.assertLess(table["top"], self.page.evaluate("innerHeight"), "the table out of view: %s" % table)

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
