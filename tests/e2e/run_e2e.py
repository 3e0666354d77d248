"""Runs one area of the end-to-end tests of one program, as CTest calls it:
python3 run_e2e.py AREA PROGRAM --binary PATH --wm-close PATH --facts FILE [--artifacts DIR]"""

import argparse
import os
import sys

from arearunner import run_area

HERE = os.path.dirname(os.path.abspath(__file__))


def parse():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("area", help="window, pictures, keys, mouse, faults or soak")
    parser.add_argument("program", help="orrery, flatorbits or ringspin")
    parser.add_argument("--binary", required=True, help="the built program")
    parser.add_argument("--wm-close", required=True, help="the WM_DELETE_WINDOW sender")
    parser.add_argument("--facts", required=True, help="the programs' facts, as the build wrote them")
    parser.add_argument("--artifacts", default="", help="directory for frames of failing checks")
    return parser.parse_args()


def main():
    args = parse()
    # The harness modules read these when they are imported.
    os.environ["E2E_BIN_" + args.program.upper()] = os.path.abspath(args.binary)
    os.environ["E2E_WM_CLOSE"] = os.path.abspath(args.wm_close)
    os.environ["E2E_ARTIFACTS"] = args.artifacts
    os.environ["E2E_FACTS"] = os.path.abspath(args.facts)
    sys.path.insert(0, HERE)
    return run_area(args.area, args.program, lambda program: program.name == args.program)


if __name__ == "__main__":
    sys.exit(main())
