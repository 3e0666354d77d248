"""The tree `cmake --install` makes: exactly the programs, their manual
pages, desktop entries and icons, the AppStream record and the documents,
each accepted by the tool that checks its kind."""

import configparser
import gzip
import os
import re
import struct
import xml.etree.ElementTree as ET

import packaging as pk

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
GZIP_FNAME = 0x08         # gzip header flag: the original file name follows
MIN_ICON_SIZES = 3        # sizes each program's icon comes in, at least
EXECUTABLE = 0o111        # any execute bit
DEP5_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def png_size(path):
    """(width, height) from a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != PNG_SIGNATURE:
        raise AssertionError("%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path)
    return parser["Desktop Entry"]


def license_text(source_dir):
    """LICENSE below its copyright line, as the copyright file must carry it."""
    with open(os.path.join(source_dir, "LICENSE")) as f:
        text = f.read()
    holder = re.search(r"^Copyright \(c\) (.*)$", text, re.M)
    return holder.group(1), text[holder.end():].strip()


def dep5_licence(copyright_text, name):
    """The text of the stand-alone License paragraph of a DEP-5 file."""
    lines = copyright_text.splitlines()
    start = lines.index("License: " + name, lines.index("License: " + name) + 1)
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body.append("" if line == " ." else line[1:])
    return "\n".join(body)


class InstalledTreeTests(pk.PackageTest):

    @classmethod
    def setUpClass(cls):
        cls.tree = pk.InstalledTree(cls.config)
        cls.addClassCleanup(cls.tree.close)
        cls.metainfo = pk.only_metainfo(cls.tree.prefix)

    def test_holds_exactly_the_expected_files(self):
        self.assertEqual(pk.files_under(self.tree.prefix), pk.expected_files(self.config, self.metainfo))

    def test_programs_are_executable(self):
        for p in self.programs():
            with self.subTest(p["name"]):
                mode = os.stat(self.tree.path("bin/" + p["name"])).st_mode
                self.assertEqual(mode & EXECUTABLE, EXECUTABLE)

    def test_manual_pages_are_compressed_as_debian_wants_and_lint_clean(self):
        for p in self.programs():
            with self.subTest(p["name"]):
                path = self.tree.path("share/man/man1/%s.1.gz" % p["name"])
                with open(path, "rb") as f:
                    head = f.read(10)
                self.assertEqual(head[:2], b"\x1f\x8b", "gzip magic")
                self.assertFalse(head[3] & GZIP_FNAME, "gzip keeps no file name (-n)")
                self.assertEqual(head[4:8], b"\0\0\0\0", "gzip keeps no time stamp (-n)")
                status, out, err = pk.tool("mandoc", "-Tlint", path, check=False)
                self.assertEqual((status, out + err), (0, ""))

    def test_desktop_entries_validate_and_start_their_program(self):
        for p in self.programs():
            with self.subTest(p["name"]):
                path = self.tree.path("share/applications/%s.desktop" % p["name"])
                status, out, err = pk.tool("desktop-file-validate", path, check=False)
                self.assertEqual((status, out + err), (0, ""))
                entry = desktop_entry(path)
                self.assertEqual(entry["Type"], "Application")
                self.assertEqual(entry["Exec"], p["name"])
                self.assertEqual(entry["Icon"], p["name"])
                self.assertEqual(entry["Comment"], pk.capitalised(p["summary"]))
                self.assertEqual(entry["Terminal"], "false")
                self.assertTrue(entry["Categories"])

    def test_icons_come_in_the_same_sizes_for_every_program_each_as_big_as_its_folder_says(self):
        sizes_of = {}
        for relative in pk.source_icons(self.config):
            match = re.fullmatch(pk.ICON_ROOT + r"/(\d+)x(\d+)/apps/(\w+)\.png", relative)
            self.assertIsNotNone(match, relative)
            width, height, name = int(match.group(1)), int(match.group(2)), match.group(3)
            self.assertEqual(png_size(self.tree.path(relative)), (width, height), relative)
            sizes_of.setdefault(name, set()).add(width)
        names = [p["name"] for p in self.programs()]
        self.assertEqual(sorted(sizes_of), sorted(names))
        sizes = sizes_of[names[0]]
        self.assertGreaterEqual(len(sizes), MIN_ICON_SIZES)
        for name in names:
            self.assertEqual(sizes_of[name], sizes, name)

    def test_metainfo_validates_and_launches_each_desktop_entry(self):
        path = self.tree.path("share/metainfo/" + self.metainfo)
        status, out, err = pk.tool("appstreamcli", "validate", "--no-net", "--strict", path,
                                   check=False)
        self.assertEqual(status, 0, out + err)
        root = ET.parse(path).getroot()
        self.assertEqual(root.get("type"), "desktop-application")
        self.assertEqual(self.metainfo, root.findtext("id") + ".metainfo.xml")
        names = [p["name"] for p in self.programs()]
        launched = [e.text for e in root.findall("launchable[@type='desktop-id']")]
        self.assertEqual(launched, [n + ".desktop" for n in names])
        for desktop_id in launched:
            self.assertTrue(os.path.isfile(self.tree.path("share/applications/" + desktop_id)))
        self.assertEqual([e.text for e in root.findall("provides/binary")], names)
        self.assertEqual([r.get("version") for r in root.findall("releases/release")][:1],
                         [self.facts.version])
        description = pk.words(" ".join(root.find("description").itertext()))
        for p in self.programs():
            self.assertIn("%s: %s" % (p["name"], p["summary"]), description)

    def test_documents_are_the_readme_the_licence_and_the_changelog(self):
        f = self.facts
        doc = "share/doc/%s/" % f.package
        with open(os.path.join(self.config.build_dir, "share", "README.md"), "rb") as built, \
                open(self.tree.path(doc + "README.md"), "rb") as installed:
            readme = installed.read()
            self.assertEqual(readme, built.read())
        for p in self.programs():
            shows = "%s shows %s: %s." % (p["name"], p["summary"], p["description"])
            self.assertIn(shows, " ".join(readme.decode().split()))
            self.assertIn(("`man %s`" % p["name"]).encode(), readme)
        self.assertNotIn(b"scripts/", readme)

        with open(self.tree.path(doc + "copyright")) as c:
            copyright_text = c.read()
        holder, text = license_text(self.config.source_dir)
        self.assertEqual(copyright_text.splitlines()[0], "Format: " + DEP5_FORMAT)
        self.assertIn("Upstream-Name: %s\n" % f.package, copyright_text)
        self.assertIn("Files: *\nCopyright: %s\nLicense: Expat\n" % holder, copyright_text)
        self.assertEqual(dep5_licence(copyright_text, "Expat"), text)

        with gzip.open(self.tree.path(doc + "changelog.gz"), "rt") as c:
            changelog = c.read()
        self.assertRegex(changelog.splitlines()[0],
                         r"^%s \(%s\) \w+; urgency=\w+$" % (f.package, re.escape(f.version)))
        self.assertRegex(changelog, r"\n -- .+ <[^@ ]+@[^> ]+>  \w{3}, \d{1,2} \w{3} \d{4} ")
