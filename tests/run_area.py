"""Runs one area of the end-to-end, web or package tests for one program or
page, as CTest calls it:
python3 run_area.py KIND AREA [PROGRAM] --facts FILE [--window x|wine|page] [--binary PATH] [--artifacts DIR]
    [--site DIR --hold LIB --axe FILE] [--build-dir DIR --source-dir DIR --cmake PATH --cpack PATH --bin-dir DIR]
KIND names the folder of the area's module test_AREA (e2e, web, package or
windows); --window the kind of window its tests drive (tests/harness/driven.py):
the Linux program's X window (the default), the Windows program's under Wine,
or the page's canvas in Chromium.
E2E_SOAK_SECONDS and E2E_SOAK_SEED lengthen or replay the soak; WEB_CHROMIUM
names another browser."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = ("e2e", "web", "package", "windows")
WINDOWS = ("x", "wine", "page")
PATH_OPTIONS = ("binary", "artifacts", "site", "hold", "axe", "build_dir", "source_dir", "cmake", "cpack", "bin_dir")


def parse(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=KINDS)
    parser.add_argument("area", help="the module test_AREA of the kind's folder")
    parser.add_argument("program", nargs="?", default="all", help="a program or page of the facts, or index")
    parser.add_argument("--facts", required=True, help="the programs' facts, as the build wrote them")
    parser.add_argument("--window", choices=WINDOWS, default="x", help="the kind of window the tests drive")
    parser.add_argument("--binary", default="", help="the built program under test")
    parser.add_argument("--artifacts", default="", help="folder for pictures of failing checks")
    parser.add_argument("--site", default="", help="the built web site")
    parser.add_argument("--hold", default="", help="the preloaded tick holder")
    parser.add_argument("--axe", default="", help="axe-core's axe.min.js, for the pages' access checks")
    parser.add_argument("--build-dir", default="", help="the configured and built tree")
    parser.add_argument("--source-dir", default="", help="the source tree")
    parser.add_argument("--cmake", default="", help="the cmake that configured the build")
    parser.add_argument("--cpack", default="", help="its cpack")
    parser.add_argument("--bin-dir", default="", help="where the build put the programs")
    return parser.parse_args(argv)


def configuration(args):
    """The run's configuration: the paths made absolute, the soak's and the
    browser's settings taken from the environment here and nowhere else."""
    from harness import config
    paths = {k: os.path.abspath(getattr(args, k)) if getattr(args, k) else "" for k in PATH_OPTIONS}
    settings = dict(
        soak_seconds=float(os.environ.get("E2E_SOAK_SECONDS", config.DEFAULT_SOAK_SECONDS)),
        soak_seed=int(os.environ.get("E2E_SOAK_SEED", config.DEFAULT_SOAK_SEED)),
        chromium=os.environ.get("WEB_CHROMIUM", ""), area=args.area, window=args.window)
    return config.from_facts_file(os.path.abspath(args.facts), **paths, **settings)


# Debian's packages of the libraries the harness is built on.
LIBRARY_PACKAGES = {"numpy": "python3-numpy", "PIL": "python3-pil", "Xlib": "python3-xlib",
                    "websocket": "python3-websocket"}


def missing_libraries():
    """The Debian packages of the harness's libraries this Python lacks."""
    missing = []
    for module, package in LIBRARY_PACKAGES.items():
        try:
            __import__(module)
        except ImportError:
            missing.append(package)
    return missing


def main(argv):
    args = parse(argv)
    missing = missing_libraries()
    if missing:
        print("%s lacks the harness's libraries: install %s" % (sys.executable, " ".join(missing)),
              file=sys.stderr)
        return 1
    sys.path[:0] = [HERE, os.path.join(HERE, args.kind)]
    from harness import area
    return area.run(args.area, args.program, configuration(args))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
