"""What one run of an area's tests is handed: the facts, the program under
test and the paths of what the build made. The runner builds it from its
command line and gives it to every test class."""

from dataclasses import dataclass, field

from . import facts as factfile
from . import programs

DEFAULT_SOAK_SECONDS = 60.0  # seconds of random input in a soak
DEFAULT_SOAK_SEED = 1207     # seed of the soak's stream


@dataclass
class Config:
    facts: factfile.Facts
    records: dict = field(default_factory=dict)  # name: programs.Program of each program
    binary: str = ""        # the built program under test
    artifacts: str = ""     # folder for pictures of failing checks ('' keeps none)
    site: str = ""          # the built web site
    hold: str = ""          # the preloaded tick holder
    axe: str = ""           # axe-core's axe.min.js, for the pages' access checks
    chromium: str = ""      # the browser, by name or path ('': the driver's own choice)
    build_dir: str = ""     # the configured and built tree
    source_dir: str = ""    # the source tree
    cmake: str = ""         # the cmake that configured the build
    cpack: str = ""         # its cpack
    bin_dir: str = ""       # where the build put the programs
    soak_seconds: float = DEFAULT_SOAK_SECONDS
    soak_seed: int = DEFAULT_SOAK_SEED
    area: str = ""          # the area run
    window: str = "x"       # the kind of driven window the tests drive: x, wine or page (harness/driven.py)


def from_facts_file(path, **paths):
    """A configuration for the facts at `path` and the given paths."""
    facts = factfile.load(path)
    return Config(facts=facts, records=programs.records(facts), **paths)
