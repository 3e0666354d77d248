"""The one reader of the programs' facts, as the build's writer gives them
(facts.json), and what is read from them."""

import json
from dataclasses import dataclass


@dataclass(frozen=True)
class Facts:
    package: str       # the Debian package's name
    version: str       # the package's and every program's version
    programs: dict     # name: that program's facts, in the build's order

    def program(self, name):
        if name not in self.programs:
            raise KeyError("no program %r in the facts (%s)" % (name, ", ".join(self.programs)))
        return self.programs[name]


def load(path):
    """The facts file at `path`."""
    with open(path) as f:
        data = json.load(f)
    return Facts(data["package"], data["version"], data["programs"])


def window_title(program, argv0):
    """The title a program's window takes when started by `argv0`: the
    pieces of the facts' window_title joined by it."""
    return argv0.join(program["window_title"])


def largest_window(facts):
    """(width, height) that holds the window of every program."""
    windows = [p["window"] for p in facts.programs.values()]
    return max(w["width"] for w in windows), max(w["height"] for w in windows)
