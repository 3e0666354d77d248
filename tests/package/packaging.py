"""What the package tests share: the paths CTest hands over, the programs'
facts, the file list an installed tree must hold, the external tools, and a
small reader of man(7) pages."""

import gzip
import json
import os
import re
import shutil
import subprocess
import tempfile
from dataclasses import dataclass, field

TOOL_TIMEOUT = 120.0   # seconds for one external tool (cpack, lintian, ...)
ICON_ROOT = "share/icons/hicolor"  # relative to the source and install prefix

# Paths from the command line (run_package.py fills them in).
CONFIG = {"build_dir": "", "source_dir": "", "facts": "", "cmake": "", "cpack": "",
          "bin_dir": "", "wm_close": ""}


def facts():
    with open(CONFIG["facts"]) as f:
        return json.load(f)


def programs():
    """Each program's facts, in the facts' order."""
    return list(facts()["programs"].values())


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


def source_icons():
    """The icons kept in the source tree, relative to the install prefix."""
    root = os.path.join(CONFIG["source_dir"], ICON_ROOT)
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, n), CONFIG["source_dir"])
                  for n in names if n.endswith(".png")]
    return sorted(found)


def expected_files(metainfo_name):
    """Every file an installed tree holds, relative to its prefix."""
    package = facts()["package"]
    files = []
    for p in programs():
        name = p["name"]
        files += ["bin/" + name, "share/man/man1/%s.1.gz" % name,
                  "share/applications/%s.desktop" % name]
    files += source_icons()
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

    def __init__(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="pkg-install-")
        self.prefix = os.path.join(self.scratch.name, "prefix")
        tool(CONFIG["cmake"], "--install", CONFIG["build_dir"], "--prefix", self.prefix)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def close(self):
        self.scratch.cleanup()


# Reading man(7) pages

ESCAPES = [("\\-", "-"), ("\\(mu", "\u00d7"), ("\\e", "\\"), ("\\&", ""), ("\\ ", " ")]
FONT = re.compile(r"\\f[BIRP]")
QUOTED = re.compile(r'"([^"]*)"|(\S+)')
FONT_MACROS = {"B", "I", "BR", "RB", "BI", "IB", "IR", "RI", "SM", "SB"}


@dataclass
class Item:
    """A tagged paragraph (.TP): its tag and body as plain text."""
    tag: str
    body: str = ""


@dataclass
class Section:
    name: str
    text: str = ""                               # every line as plain text
    items: list = field(default_factory=list)    # the .TP paragraphs


@dataclass
class Page:
    header: list            # the arguments of .TH
    sections: list          # Section records in page order

    def section(self, name):
        for s in self.sections:
            if s.name == name:
                return s
        raise AssertionError("no %s section" % name)


def plain(text):
    """Text of a line with escapes resolved and font changes dropped."""
    text = FONT.sub("", text)
    for escape, character in ESCAPES:
        text = text.replace(escape, character)
    return text


def arguments(rest):
    """A request's arguments: words, or text in double quotes."""
    return [m.group(1) if m.group(1) is not None else m.group(2) for m in QUOTED.finditer(rest)]


def text_of(line):
    """The printed text of a source line, or None for a request that prints nothing."""
    if line.startswith(".\\\"") or line.startswith("'\\\""):
        return None
    if not line.startswith("."):
        return plain(line)
    macro, _, rest = line[1:].partition(" ")
    if macro in FONT_MACROS:
        args = arguments(rest)
        # Alternating fonts join their arguments without spaces; B and I keep them.
        joiner = " " if macro in ("B", "I", "SM", "SB") else ""
        return plain(joiner.join(args))
    return None


def read_page(source):
    """Sections and tagged paragraphs of a man(7) page's source text."""
    header, sections, item, want_tag = [], [], None, False
    for line in source.splitlines():
        if line.startswith(".TH "):
            header = arguments(line[4:])
            continue
        if line.startswith(".SH "):
            sections.append(Section(" ".join(arguments(line[4:]))))
            item, want_tag = None, False
            continue
        if line.strip() in (".TP",):
            want_tag = True
            continue
        if line.strip() in (".PP", ".P", ".LP"):
            item = None
            continue
        text = text_of(line)
        if text is None or not sections:
            continue
        section = sections[-1]
        section.text += text + "\n"
        if want_tag:
            item, want_tag = Item(text), False
            section.items.append(item)
        elif item is not None:
            item.body += text + "\n"
    return Page(header, sections)


def read_gzipped_page(path):
    with gzip.open(path, "rt") as f:
        return read_page(f.read())


def words(text):
    """Text with its white space run together, for comparing prose."""
    return " ".join(text.split())
