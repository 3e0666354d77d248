"""Each program's page loads cleanly with the window's canvas, title and
controls, says what it is to browsers and link previews, shows its source
as it is in the tree, and runs and holds as its query says; the index leads
to all three."""

import json
import os

from webbase import WebTest, page_title, HELD_TIMEOUT

SOURCE_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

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

# What the page says of itself to browsers and link previews.
HEAD_FACTS = """({title: document.title, heading: document.querySelector("h1").textContent,
  description: (m => m && m.content)(document.querySelector("meta[name=description]")),
  image: (m => m && m.content)(document.querySelector("meta[property='og:image']")),
  icon: (l => l && l.getAttribute("href"))(document.querySelector("link[rel=icon]"))})"""

# The type and size of what the site serves at a path, or its status.
FETCHED = """fetch(%s).then(r => r.ok ? r.blob().then(b => [b.type, b.size]) : [r.status, 0])"""

# Each file of the source section: its name and its text as shown, once opened.
SOURCE_FILES = """[...document.querySelectorAll("#source details")].map(d => { d.open = true;
  const pre = d.querySelector("pre"); return [pre.dataset.file, pre.textContent, pre.getClientRects().length > 0,
  d.querySelector("summary").textContent]; })"""

# Each link's target and each picture's source and loaded width.
INDEX_CONTENTS = """({links: [...document.querySelectorAll("a[href]")].map(a => a.getAttribute("href")),
  pictures: [...document.images].map(i => ({src: i.getAttribute("src"), width: i.naturalWidth,
                                           complete: i.complete}))})"""


def document_title(facts):
    """The page's heading, with which its title starts: the program's name,
    and the window's title, named as such, where it has one of its own."""
    window_title = page_title(facts)
    return facts["name"] if window_title == facts["name"] else "%s — window title “%s”" % (facts["name"], window_title)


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
        self.assertTrue(self.page.evaluate("document.title").startswith(document_title(self.facts)))
        self.assert_no_errors()
        self.assert_no_warnings()

    def fetched(self, path):
        return self.page.evaluate(FETCHED % json.dumps(path))

    def test_it_says_what_it_is_to_browsers_and_link_previews(self):
        self.open_page(self.PROGRAM + ".html", ticks=0)
        head = self.page.evaluate(HEAD_FACTS)
        self.assertEqual(head["heading"], document_title(self.facts))
        self.assertIn(self.facts["description"], head["description"] or "", "the meta description")
        window = self.facts["window"]
        for what, path in (("link preview's picture", head["image"]), ("icon", head["icon"])):
            with self.subTest(what):
                self.assertIsNotNone(path, "no %s" % what)
                kind, size = self.fetched(path)
                self.assertEqual(kind, "image/png", "the %s at %s" % (what, path))
                self.assertGreater(size, 0)
        self.assertEqual(self.page.evaluate("(i => [i.naturalWidth, i.naturalHeight])(document.querySelector('.still'))"),
                         [window["width"], window["height"]], "the still picture shown while loading")

    def test_the_source_shows_each_file_as_it_is_in_the_tree(self):
        self.open_page(self.PROGRAM + ".html", ticks=0)
        files = self.page.evaluate(SOURCE_FILES)
        names = [name for name, _, _, _ in files]
        self.assertIn("%s/main.cpp" % self.PROGRAM, names)
        self.assertIn("viewer/shell.cpp", names, "the viewer core the program is built on")
        self.assertEqual(len(set(names)), len(names), "a file shown twice: %s" % names)
        for name, text, shown, summary in files:
            with self.subTest(name):
                with open(os.path.join(SOURCE_ROOT, name), "rb") as tree_file:
                    self.assertEqual(text.encode("utf-8"), tree_file.read(), "%s as shown" % name)
                self.assertTrue(shown, "%s not shown when opened" % name)
                self.assertIn(name, summary, "the file's name on its disclosure")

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

    def test_it_says_what_it_is_to_browsers_and_link_previews(self):
        self.open_page("index.html")
        head = self.page.evaluate(HEAD_FACTS)
        package = "%s %s" % (self.config.facts.package, self.config.facts.version)
        self.assertNotEqual(head["title"], package, "the title is the package's name and version")
        self.assertIn(head["heading"], head["title"])
        self.assertTrue(head["description"], "no meta description")
        for path in (head["image"], head["icon"]):
            self.assertEqual(self.page.evaluate(FETCHED % json.dumps(path))[0], "image/png", path)
