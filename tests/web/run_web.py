"""Runs one area of the web tests of one page, as CTest calls it:
python3 run_web.py AREA PAGE --site DIR --facts FILE [--binary PATH --hold LIB] [--artifacts DIR]"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "e2e")  # the Xvfb harness and the programs' records


def parse():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("area", help="pages, match or input")
    parser.add_argument("page", help="orrery, flatorbits, ringspin or index")
    parser.add_argument("--site", required=True, help="the built web site")
    parser.add_argument("--facts", required=True, help="the programs' facts, as the build wrote them")
    parser.add_argument("--binary", default="", help="the built native program")
    parser.add_argument("--hold", default="", help="the preloaded tick holder")
    parser.add_argument("--artifacts", default="", help="directory for pictures of failing checks")
    return parser.parse_args()


def main():
    args = parse()
    # The harness modules read these when they are imported.
    os.environ["E2E_FACTS"] = os.path.abspath(args.facts)
    os.environ["WEB_SITE"] = os.path.abspath(args.site)
    os.environ["WEB_ARTIFACTS"] = args.artifacts
    if args.binary:
        os.environ["WEB_BIN_" + args.page.upper()] = os.path.abspath(args.binary)
    if args.hold:
        os.environ["WEB_HOLD_LIBRARY"] = os.path.abspath(args.hold)
    sys.path[:0] = [HERE, E2E]
    from arearunner import run_area
    return run_area(args.area, args.page, lambda page: page == args.page)


if __name__ == "__main__":
    sys.exit(main())
