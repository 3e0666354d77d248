"""What the package tests share: their base class, handed the run's
configuration (the paths CTest gives and the programs' facts), the file list
an installed tree must hold, the external tools, and a reader of the manual
pages as mandoc renders them."""

import html.parser
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from dataclasses import dataclass, field

TOOL_TIMEOUT = 120.0   # seconds for one external tool (cpack, lintian, ...)
ICON_ROOT = "share/icons/hicolor"  # relative to the source and install prefix



class PackageTest(unittest.TestCase):
    """Base of the package tests; the area runner sets `config`."""

    config = None

    @property
    def facts(self):
        return self.config.facts

    def programs(self):
        """Each program's facts, in the facts' order."""
        return programs(self.config)


def programs(config):
    """Each program's facts, in the facts' order."""
    return list(config.facts.programs.values())


def capitalised(text):
    return text[:1].upper() + text[1:]


def tool(*argv, env=None, cwd=None, check=True):
    """Run an external tool; (status, stdout, stderr) as text. A tool that is
    not installed fails the test with its name."""
    if shutil.which(argv[0]) is None:
        raise AssertionError("%s is not installed" % argv[0])
    done = subprocess.run(list(argv), stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=TOOL_TIMEOUT, env=env, cwd=cwd)
    out, err = done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")
    if check and done.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s%s" % (" ".join(argv), done.returncode, out, err))
    return done.returncode, out, err


def source_icons(config):
    """The icons kept in the source tree, relative to the install prefix."""
    root = os.path.join(config.source_dir, ICON_ROOT)
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, n), config.source_dir)
                  for n in names if n.endswith(".png")]
    return sorted(found)


def expected_files(config, metainfo_name):
    """Every file an installed tree holds, relative to its prefix."""
    package = config.facts.package
    files = []
    for p in programs(config):
        name = p["name"]
        files += ["bin/" + name, "share/man/man1/%s.1.gz" % name,
                  "share/applications/%s.desktop" % name]
    files += source_icons(config)
    files += ["share/metainfo/" + metainfo_name]
    files += ["share/doc/%s/%s" % (package, doc) for doc in ("README.md", "copyright", "changelog.gz")]
    return sorted(files)


def files_under(root):
    """Every file and link below a folder, relative to it."""
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(found)


def only_metainfo(prefix):
    """The name of the one AppStream file of an installed tree."""
    folder = os.path.join(prefix, "share/metainfo")
    names = os.listdir(folder) if os.path.isdir(folder) else []
    if len(names) != 1:
        raise AssertionError("want one file in share/metainfo, found %r" % names)
    return names[0]


class InstalledTree:
    """The build tree installed into a temporary prefix, removed on close()."""

    def __init__(self, config):
        self.scratch = tempfile.TemporaryDirectory(prefix="pkg-install-")
        self.prefix = os.path.join(self.scratch.name, "prefix")
        tool(config.cmake, "--install", config.build_dir, "--prefix", self.prefix)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def close(self):
        self.scratch.cleanup()


# Reading manual pages, as mandoc renders them

TITLE_CELL = re.compile(r"^(\S+)\((\w+)\)$")  # "NAME(SECTION)" in the page's head


@dataclass
class Item:
    """A tagged paragraph: its tag and body as plain text."""
    tag: str
    body: str = ""


@dataclass
class Section:
    name: str
    text: str = ""                               # all the section's text
    items: list = field(default_factory=list)    # its tagged paragraphs


@dataclass
class Page:
    title: str              # the page's name, as its head shows it
    number: str             # its manual section
    source: str             # what the foot names as its source (package and version)
    sections: list          # Section records in page order

    def section(self, name):
        for s in self.sections:
            if s.name == name:
                return s
        raise AssertionError("no %s section" % name)


class RenderedPage(html.parser.HTMLParser):
    """Collects the head, the foot, the sections and their tagged
    paragraphs from mandoc's HTML: every section a heading, every tagged
    paragraph a term and its description, whatever the source wrote."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cells = {}         # class of a head or foot cell: its text
        self.sections = []
        self.into = None        # where text goes: a list to append to, or None
        self.open_tag = None    # the element whose text is being gathered

    def handle_starttag(self, tag, attrs):
        kind = dict(attrs).get("class", "")
        if tag == "td":
            self.cells[kind] = []
            self.gather(tag, self.cells[kind])
        elif tag == "h1":
            self.sections.append(Section(""))
            self.gather(tag, [])
        elif tag == "dt" and self.sections:
            self.sections[-1].items.append(Item(""))
            self.gather(tag, [])
        elif tag == "dd" and self.sections:
            self.gather(tag, [])

    def gather(self, tag, into):
        self.open_tag, self.into = tag, into

    def handle_endtag(self, tag):
        if tag != self.open_tag:
            return
        text = "".join(self.into)
        if tag == "h1":
            self.sections[-1].name = words(text)
        elif tag == "dt":
            self.sections[-1].items[-1].tag = text
        elif tag == "dd":
            self.sections[-1].items[-1].body = text
        self.open_tag, self.into = None, None

    def handle_data(self, data):
        if self.into is not None:
            self.into.append(data)
        if self.sections and self.open_tag != "h1" and self.open_tag != "td":
            self.sections[-1].text += data

    def page(self):
        title = TITLE_CELL.match(words("".join(self.cells.get("head-ltitle", []))))
        if title is None:
            raise AssertionError("no NAME(SECTION) in the page's head: %r" % self.cells)
        return Page(title.group(1), title.group(2), words("".join(self.cells.get("foot-os", []))),
                    self.sections)


def read_page(path):
    """The sections and tagged paragraphs of an installed manual page, as
    mandoc renders it."""
    _, out, _ = tool("mandoc", "-Thtml", "-Ofragment", path)
    reader = RenderedPage()
    reader.feed(out)
    reader.close()
    return reader.page()


def words(text):
    """Text with its white space run together, for comparing prose."""
    return " ".join(text.split())
