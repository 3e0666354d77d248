"""Each program's page loads cleanly with the window's canvas, title and
controls, says what it is to browsers and link previews, shows its source
as it is in the tree, and runs and holds as its query says; the index leads
to all three."""

import io
import json
import os
import tarfile
import urllib.request

import pagetools as pt
from test_controls import CLIPBOARD, PHONE
from webbase import WebTest, page_title, HELD_TIMEOUT

SOURCE_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

RUNNING_TICKS = 10   # ticks a freely running page must take to count as running
HOLD_TICKS = 5       # ticks of the held-page check
HURRY_TICKS = 60     # ticks of the hurried hold's check
# Counts the animation frames from the program's first frame on.
COUNT_FRAMES = """window.testAnimationFrames = 0;
requestAnimationFrame(function count() {
  if (window.viewerFrames > 0) testAnimationFrames++;
  requestAnimationFrame(count);
});"""
# Wait after the hold for a tick that should not come: a few animation frames.
AFTER_HOLD_SECONDS = 0.5

CANVAS_FACTS = """(() => { const c = document.getElementById("canvas"); const r = c.getBoundingClientRect();
  return {width: c.width, height: c.height, shownWidth: r.width, shownHeight: r.height,
          focused: document.activeElement.tagName}; })()"""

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

# Each file of the source section, once opened: its name, its text as
# shown, whether it shows, its disclosure's words, its numbered lines, and
# the heading of the part of the section it is in.
SOURCE_FILES = """[...document.querySelectorAll("#source details")].map(d => { d.open = true;
  const pre = d.querySelector("pre"); return {name: pre.dataset.file, text: pre.textContent,
  shown: pre.getClientRects().length > 0, summary: d.querySelector("summary").textContent,
  lines: pre.querySelectorAll(".line").length,
  part: d.closest("section").querySelector("h2, h3").textContent}; })"""
# A file's longest line as laid out: the left edges of its first and last
# rows (they differ where it wraps), and where its line number stands.
LONGEST_LINE = """(name => { const pre = [...document.querySelectorAll("#source pre")].find(p => p.dataset.file === name);
  pre.closest("details").open = true;
  const line = [...pre.querySelectorAll(".line")].reduce((a, b) => b.textContent.length > a.textContent.length ? b : a);
  line.scrollIntoView();
  const range = document.createRange(); range.selectNodeContents(line);
  const rows = [...range.getClientRects()].filter(r => r.width > 0);
  const number = getComputedStyle(line, "::before");
  return {first: rows[0].left, last: rows[rows.length - 1].left, rows: new Set(rows.map(r => r.top)).size,
          numbered: number.content, numberLeft: line.getBoundingClientRect().left + parseFloat(number.left)}; })(%s)"""
# The link to the archive of the page's files.
ARCHIVE_LINK = """document.querySelector("#source a[download]").getAttribute("href")"""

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
        self.assertEqual(canvas["focused"], "H1", "what has the focus at first: the page's heading")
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
        names = [f["name"] for f in files]
        self.assertIn("%s/main.cpp" % self.PROGRAM, names)
        self.assertIn("viewer/shell.cpp", names, "the viewer core the program is built on")
        self.assertEqual(len(set(names)), len(names), "a file shown twice: %s" % names)
        layer = sorted("web/layer/" + name for name in os.listdir(os.path.join(SOURCE_ROOT, "web", "layer")))
        self.assertEqual([f["name"] for f in files if f["part"].startswith("The web layer")], layer,
                         "the web layer's files, under their own heading")
        for f in files:
            with self.subTest(f["name"]):
                with open(os.path.join(SOURCE_ROOT, f["name"]), "rb") as tree_file:
                    wanted = tree_file.read()
                self.assertEqual(f["text"].encode("utf-8"), wanted, "%s as shown" % f["name"])
                self.assertEqual(f["lines"], len(wanted.decode("utf-8").splitlines()), "numbered lines")
                self.assertTrue(f["shown"], "%s not shown when opened" % f["name"])
                self.assertIn(f["name"], f["summary"], "the file's name on its disclosure")

    def test_on_a_phone_a_wrapped_line_stands_indented_under_its_number(self):
        pt.emulate_phone(self, *PHONE)
        self.open_page(self.PROGRAM + ".html", ticks=0)
        line = self.page.evaluate(LONGEST_LINE % json.dumps("viewer/shell.cpp"))
        self.assertGreater(line["rows"], 1, "the longest line of viewer/shell.cpp does not wrap: %s" % line)
        self.assertGreater(line["last"], line["first"], "the rest of a wrapped line is not indented: %s" % line)
        self.assertEqual(line["numbered"], "counter(line)", "the line's number")
        self.assertLess(line["numberLeft"], line["first"], "the number stands before the line: %s" % line)

    def test_each_file_copies_whole_and_the_archive_holds_them_all(self):
        self.page.browser.call("Browser.grantPermissions", {"permissions": CLIPBOARD})
        self.open_program(ticks=0)
        files = {f["name"]: f["text"] for f in self.page.evaluate(SOURCE_FILES)}
        for name in ("%s/main.cpp" % self.PROGRAM, "web/layer/glut_loop.cpp"):
            with self.subTest(copied=name):
                button = """[...document.querySelectorAll("#source details")].find(d =>
                    d.querySelector("pre").dataset.file === %s).querySelector("button.copy")""" % json.dumps(name)
                self.page.click(1, button)
                self.page.wait_for("(%s).nextElementSibling.textContent !== ''" % button, HELD_TIMEOUT, "the copy said")
                self.assertEqual(self.page.evaluate("(%s).nextElementSibling.textContent" % button), "Copied.")
                self.assertEqual(self.page.evaluate("navigator.clipboard.readText()"), files[name], "the text copied")
        archive = self.page.evaluate(ARCHIVE_LINK)
        with urllib.request.urlopen(self.site.url(archive)) as answer:
            packed = tarfile.open(fileobj=io.BytesIO(answer.read()), mode="r:gz")
        top = "%s-source/" % self.PROGRAM
        members = {m.name[len(top):]: packed.extractfile(m).read().decode("utf-8")
                   for m in packed.getmembers() if m.isfile() and m.name.startswith(top)}
        self.assertEqual(sorted(members), sorted(files), "the files in %s" % archive)
        self.assertEqual([name for name in files if members[name] != files[name]], [], "files that differ")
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

    def test_a_hurried_hold_takes_many_ticks_an_animation_frame(self):
        """?frames=last: the page reaches its held tick as a replay does,
        and counts its ticks and frames as a page that shows every one."""
        script = self.page.call("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_FRAMES})
        try:
            self.open_program(ticks=HURRY_TICKS, frames="last")
            self.page.wait_for("window.viewerHeld === true", HELD_TIMEOUT)
            counted = self.page.evaluate("window.testAnimationFrames")
        finally:
            self.page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        self.assertEqual(self.progress(), (HURRY_TICKS, HURRY_TICKS + 1), "(ticks, frames) once held")
        self.assertLess(counted, HURRY_TICKS, "animation frames from the first frame to the hold")
        self.assert_no_errors()


# Each card of the index: its box, its heading, and its picture's shown
# width against the pixels of the picture the browser chose.
# `pixels` is the width of the file shown: an image's naturalWidth is that
# divided by the density its srcset chose.
CARDS = """Promise.all([...document.querySelectorAll(".programs li")].map(li => { const r = li.getBoundingClientRect();
  const i = li.querySelector("img"), file = new Image();
  file.src = i.currentSrc;
  return file.decode().then(() => ({left: r.left, top: r.top, width: r.width, heading: li.querySelector("h2").textContent,
    shown: i.getBoundingClientRect().width, pixels: file.naturalWidth, source: i.currentSrc.split("/").pop()})); }))"""
WIDE_VIEW = (1366, 900)     # a laptop's view, CSS pixels, wide enough for the cards in one row
RATIOS = (1, 2, 3)          # device pixels to a CSS pixel of the screens the pictures must be sharp on
PHONE_WIDTH = 390           # CSS pixels


class IndexPage(WebTest):
    """The site's front page."""

    PROGRAM = "index"

    def cards(self, width, height, ratio):
        pt.emulate_screen(self, width, height, ratio)
        self.open_page("index.html")
        self.page.wait_for("[...document.images].every(i => i.complete && i.naturalWidth > 0)", HELD_TIMEOUT,
                           "the pictures loaded")
        return self.page.evaluate(CARDS)

    def test_the_cards_stand_in_one_row_of_one_size_headed_with_what_they_show(self):
        cards = self.cards(*WIDE_VIEW, 1)
        self.assertEqual(len({round(c["top"]) for c in cards}), 1, "the cards' rows: %s" % cards)
        self.assertEqual(len({round(c["width"]) for c in cards}), 1, "the cards' widths: %s" % cards)
        programs = self.config.facts.programs
        self.assertEqual([c["heading"] for c in cards],
                         ["%s: %s" % (name, programs[name]["summary"]) for name in programs], "the cards' headings")

    def test_each_picture_is_sharp_at_one_two_and_three_device_pixels_a_pixel(self):
        for reduced in (False, True):
            for width, height in (WIDE_VIEW, (PHONE_WIDTH, WIDE_VIEW[1])):
                for ratio in RATIOS:
                    with self.subTest(width=width, ratio=ratio, reduced_motion=reduced):
                        pt.prefer_reduced_motion(self, reduced)
                        soft = [c for c in self.cards(width, height, ratio) if c["pixels"] < c["shown"] * ratio]
                        self.assertEqual(soft, [], "pictures of fewer pixels than they are shown on")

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

    def test_without_a_release_there_is_no_download_to_link(self):
        self.open_page("index.html")
        self.assertIsNone(self.page.evaluate("document.getElementById('download')"), "a Download section")
        for link in self.page.evaluate("[...document.links].map(a => a.href)"):
            with self.subTest(link):
                self.assertEqual(self.page.evaluate("fetch(%s).then(r => r.status)" % json.dumps(link)), 200)

    def test_it_says_what_it_is_to_browsers_and_link_previews(self):
        self.open_page("index.html")
        head = self.page.evaluate(HEAD_FACTS)
        package = "%s %s" % (self.config.facts.package, self.config.facts.version)
        self.assertNotEqual(head["title"], package, "the title is the package's name and version")
        self.assertIn(head["heading"], head["title"])
        self.assertTrue(head["description"], "no meta description")
        for path in (head["image"], head["icon"]):
            self.assertEqual(self.page.evaluate(FETCHED % json.dumps(path))[0], "image/png", path)
