"""The manual pages, as installed and as mandoc renders them, against the programs' facts:
window, title, controls, options, exit status and what a user should be
told before finding it out."""

import re

import packaging as pk

# Sections every page has, in this order; others may stand between them.
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CONTROLS",
            "EXIT STATUS", "ENVIRONMENT", "SEE ALSO"]
# The options freeglut's glutInit takes from the command line under X11.
GLUT_OPTIONS = ["-display", "-geometry", "-iconic", "-direct", "-indirect", "-gldebug", "-sync"]
OWN_OPTIONS = ["--help", "--version"]
SIZE = re.compile(r"(\d+) \u00d7 (\d+) pixels at \((\d+), (\d+)\)")
STEP = re.compile(r"(\d+) units?\b")

# Things a user would otherwise find out the hard way: (section, phrase).
WARNINGS = [
    ("CAVEATS", "-geometry has no effect"),
    ("CAVEATS", "keeps one processor core busy"),
    ("CAVEATS", "also while its window is minimised"),
    ("CONTROLS", "There is no quit key"),
]


def tags(section):
    return [pk.words(item.tag) for item in section.items]


def item(section, tag):
    for i in section.items:
        if pk.words(i.tag) == tag:
            return pk.words(i.body)
    raise AssertionError("%s has no item %r" % (section.name, tag))


class ManualPageTests(pk.PackageTest):

    @classmethod
    def setUpClass(cls):
        tree = pk.InstalledTree(cls.config)
        cls.addClassCleanup(tree.close)
        cls.pages = {p["name"]: pk.read_page(tree.path("share/man/man1/%s.1.gz" % p["name"]))
                     for p in pk.programs(cls.config)}

    def each(self):
        """(program facts, its page) for every program, each in a subtest."""
        for p in self.programs():
            with self.subTest(p["name"]):
                yield p, self.pages[p["name"]]

    def test_header_names_the_program_in_section_1_and_the_version(self):
        f = self.facts
        for p, page in self.each():
            self.assertEqual((page.title, page.number), (p["name"].upper(), "1"))
            self.assertEqual(page.source, "%s %s" % (f.package, f.version))

    def test_sections_come_in_order(self):
        for _, page in self.each():
            names = [s.name for s in page.sections]
            self.assertEqual([n for n in names if n in SECTIONS], SECTIONS)

    def test_name_line_is_the_summary(self):
        for p, page in self.each():
            self.assertEqual(pk.words(page.section("NAME").text),
                             "%s - %s" % (p["name"], p["summary"]))

    def test_description_gives_window_size_place_and_title(self):
        for p, page in self.each():
            text = pk.words(page.section("DESCRIPTION").text)
            w = p["window"]
            self.assertEqual(SIZE.findall(text),
                             [(str(w["width"]), str(w["height"]), str(w["x"]), str(w["y"]))])
            if p["title"] is None:
                self.assertIn("titled with the path the program was started by", text)
            else:
                self.assertIn("titled %s," % p["title"], text)
            self.assertIn(pk.words("shows in it %s." % p["description"]), text)
            start = "moves from the start" if p["motion_at_start"] else "still at the start"
            self.assertIn(start, text)

    def test_options_are_the_programs_own_and_glut_s(self):
        for _, page in self.each():
            options = page.section("OPTIONS")
            self.assertEqual([t.split()[0] for t in tags(options)], OWN_OPTIONS + GLUT_OPTIONS)
            self.assertIn("exit with status 0", item(options, "--help"))
            self.assertIn("no effect", item(options, "-geometry geometry"))
            synopsis = pk.words(page.section("SYNOPSIS").text)
            for option in OWN_OPTIONS:
                self.assertIn("[%s]" % option, synopsis)

    def test_controls_are_the_programs_with_their_actions(self):
        for p, page in self.each():
            controls = page.section("CONTROLS")
            self.assertEqual(tags(controls), [row["input"] for row in p["controls"]])
            for key, action in ((row["input"], row["action"]) for row in p["controls"]):
                self.assertTrue(item(controls, key).lower().startswith(action.lower()),
                                "%s: %r does not start with %r" % (key, item(controls, key), action))

    def test_distance_keys_give_the_step(self):
        for p, page in self.each():
            controls = page.section("CONTROLS")
            for role in ("nearer", "farther"):
                self.assertEqual(STEP.findall(item(controls, p["keys"][role])),
                                 [str(p["distance_step"])], role)

    def test_upper_case_letters_are_described_as_the_program_treats_them(self):
        for p, page in self.each():
            text = pk.words(page.section("CONTROLS").text)
            ignored = "Upper-case letters are ignored." in text
            self.assertEqual(ignored, not p["upper_case_keys"])

    def test_exit_status_of_a_closed_window_and_of_a_lost_server(self):
        for _, page in self.each():
            status = page.section("EXIT STATUS")
            self.assertIn("window was closed", item(status, "0"))
            failures = [i for i in status.items if pk.words(i.tag) != "0"]
            self.assertEqual(len(failures), 1)
            self.assertNotEqual(int(failures[0].tag), 0)
            for phrase in ("No X server could be reached", "connection to the X server was lost"):
                self.assertIn(phrase, pk.words(failures[0].body))

    def test_environment_names_display(self):
        for _, page in self.each():
            self.assertEqual(tags(page.section("ENVIRONMENT")), ["DISPLAY"])

    def test_see_also_names_the_other_programs(self):
        names = [p["name"] for p in self.programs()]
        for p, page in self.each():
            text = pk.words(page.section("SEE ALSO").text)
            for other in names:
                self.assertEqual("%s(1)" % other in text, other != p["name"], other)

    def test_pages_tell_what_a_user_would_otherwise_find_out_the_hard_way(self):
        for _, page in self.each():
            for section, phrase in WARNINGS:
                self.assertIn(phrase, pk.words(page.section(section).text))
