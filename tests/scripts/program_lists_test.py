"""What each program of programs.txt has beside its own folder, checked
against that list: its place in the facts, its rows of the core's tables and
the record of what its scene looks like (tests/NAME/), its pictures and its
icons. Each missing piece is named with the file it belongs in.
usage: program_lists_test.py SOURCE_DIR FACTS"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # the tests folder, for the harness

from harness import programs  # noqa: E402

ICON_SIZES_DIR = "share/icons/hicolor"  # a folder per icon size, each with apps/NAME.png


def listed(source):
    with open(os.path.join(source, "programs.txt")) as f:
        return [line.strip() for line in f if re.match(r"[a-z]", line)]


def missing(source, facts_path):
    """Every piece a listed program lacks, as a line naming where it goes."""
    names = listed(source)
    with open(facts_path) as f:
        in_facts = list(json.load(f)["programs"])
    lacks = []
    if in_facts != names:
        lacks.append("the facts list %s, programs.txt %s" % (in_facts, names))
    sizes = sorted(os.listdir(os.path.join(source, ICON_SIZES_DIR)))
    for name in names:
        for piece in ("cases.cpp", programs.SCENE_FILE):
            if not os.path.isfile(os.path.join(source, "tests", name, piece)):
                lacks.append("%s: no tests/%s/%s" % (name, name, piece))
        for picture in ("%s.png" % name, "%s.webp" % name):
            if not os.path.isfile(os.path.join(source, "docs", "screenshots", picture)):
                lacks.append("%s: no docs/screenshots/%s (scripts/screenshots)" % (name, picture))
        for size in sizes:
            if not os.path.isfile(os.path.join(source, ICON_SIZES_DIR, size, "apps", name + ".png")):
                lacks.append("%s: no %s icon (scripts/icons)" % (name, size))
    extra = sorted(d for d in os.listdir(os.path.join(source, "tests"))
                   if os.path.isfile(os.path.join(source, "tests", d, programs.SCENE_FILE)) and d not in names)
    if extra:
        lacks.append("scene records of programs not in programs.txt: %s" % ", ".join(extra))
    return lacks


def main():
    lacks = missing(sys.argv[1], sys.argv[2])
    for line in lacks:
        print("FAIL: " + line, file=sys.stderr)
    if not lacks:
        print("every listed program has its facts, cases, scene record, pictures and icons")
    return 1 if lacks else 0


if __name__ == "__main__":
    sys.exit(main())
