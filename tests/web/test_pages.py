"""Each program's page loads cleanly with the window's canvas, title and
controls, runs and holds as its query says; the index leads to all three."""

from webbase import WebTest, page_title, HELD_TIMEOUT

RUNNING_TICKS = 10   # ticks a freely running page must take to count as running
HOLD_TICKS = 5       # ticks of the held-page check
# Wait after the hold for a tick that should not come: a few animation frames.
AFTER_HOLD_SECONDS = 0.5

CANVAS_FACTS = """(() => { const c = document.getElementById("canvas"); const r = c.getBoundingClientRect();
  return {width: c.width, height: c.height, shownWidth: r.width, shownHeight: r.height,
          focused: document.activeElement === c}; })()"""

# The text of each row of the first table after the canvas, cells joined by a tab.
CONTROLS_ROWS = """(() => { const c = document.getElementById("canvas");
  const t = [...document.querySelectorAll("table")].find(t =>
      c.compareDocumentPosition(t) & Node.DOCUMENT_POSITION_FOLLOWING);
  return t ? [...t.rows].map(r => [...r.cells].map(d => d.textContent.trim()).join("\\t")) : null; })()"""

# Each link's target and each picture's source and loaded width.
INDEX_CONTENTS = """({links: [...document.querySelectorAll("a[href]")].map(a => a.getAttribute("href")),
  pictures: [...document.images].map(i => ({src: i.getAttribute("src"), width: i.naturalWidth,
                                           complete: i.complete}))})"""


def document_title(facts):
    """The page's title: the program's name, and the window's title where it
    has one of its own."""
    window_title = page_title(facts)
    return facts["name"] if window_title == facts["name"] else "%s — %s" % (facts["name"], window_title)


class PageTest(WebTest):
    """Base of the checks of one program's page."""

    def test_loads_cleanly_with_the_window_canvas_and_title(self):
        self.open_program()
        self.wait_ticks(RUNNING_TICKS)
        canvas = self.page.evaluate(CANVAS_FACTS)
        window = self.facts["window"]
        size = (window["width"], window["height"])
        self.assertEqual((canvas["width"], canvas["height"]), size, "the canvas's drawing size")
        self.assertEqual((canvas["shownWidth"], canvas["shownHeight"]), size, "the canvas's size on the page")
        self.assertTrue(canvas["focused"], "the canvas has the keyboard focus")
        self.assertEqual(self.page.evaluate("document.title"), document_title(self.facts))
        self.assert_no_errors()

    def test_controls_table_follows_the_canvas(self):
        self.open_program(ticks=0)
        rows = self.page.evaluate(CONTROLS_ROWS)
        self.assertIsNotNone(rows, "no table after the canvas")
        text = "\n".join(rows)
        for key, action in ((row["input"], row["action"]) for row in self.facts["controls"]):
            with self.subTest(key=key):
                self.assertTrue(any(key in row and action in row for row in rows),
                                "no row of %r with %r in:\n%s" % (key, action, text))

    def test_holds_after_the_asked_ticks(self):
        for ticks in (0, HOLD_TICKS):
            with self.subTest(ticks=ticks):
                self.open_program(ticks=ticks)
                self.page.wait_for("window.viewerHeld === true", HELD_TIMEOUT)
                held = self.progress()
                self.page.evaluate("new Promise(r => setTimeout(r, %d))" % (AFTER_HOLD_SECONDS * 1000))
                self.assertEqual(held, (ticks, ticks + 1), "(ticks, frames) once held")
                self.assertEqual(self.progress(), held, "(ticks, frames) some time after the hold")
                self.assert_no_errors()


class IndexPage(WebTest):
    """The site's front page."""

    PROGRAM = "index"

    def test_links_each_program_and_shows_its_picture(self):
        self.open_page("index.html")
        self.page.wait_for("[...document.images].every(i => i.complete)", HELD_TIMEOUT, "the pictures loaded")
        contents = self.page.evaluate(INDEX_CONTENTS)
        for name in self.config.facts.programs:
            with self.subTest(name):
                self.assertIn(name + ".html", contents["links"])
                shown = [p for p in contents["pictures"] if name in p["src"]]
                self.assertTrue(shown, "no picture of %s in %s" % (name, contents["pictures"]))
                self.assertTrue(all(p["width"] > 0 for p in shown), "a picture of %s did not load" % name)
        self.assert_no_errors()
