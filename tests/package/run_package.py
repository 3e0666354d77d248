"""Runs one area of the package tests, as CTest calls it:
python3 run_package.py AREA --build-dir DIR --source-dir DIR --facts FILE
    --cmake PATH --cpack PATH --bin-dir DIR [--wm-close PATH]"""

import argparse
import importlib
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
E2E_DIR = os.path.join(HERE, "..", "e2e")  # the X harness


def parse():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("area", help="install, manpages, deb or options")
    parser.add_argument("--build-dir", required=True, help="the configured and built tree")
    parser.add_argument("--source-dir", required=True, help="the source tree")
    parser.add_argument("--facts", required=True, help="program_facts.json of the build")
    parser.add_argument("--cmake", required=True, help="the cmake that configured the build")
    parser.add_argument("--cpack", required=True, help="its cpack")
    parser.add_argument("--bin-dir", required=True, help="where the build put the programs")
    parser.add_argument("--wm-close", default="", help="the WM_DELETE_WINDOW sender")
    return parser.parse_args()


def main():
    args = parse()
    # The X harness reads this when it is imported.
    os.environ["E2E_WM_CLOSE"] = os.path.abspath(args.wm_close) if args.wm_close else ""
    sys.path[:0] = [HERE, E2E_DIR]
    import packaging
    packaging.CONFIG.update({key: os.path.abspath(value) if value else value
                             for key, value in vars(args).items() if key != "area"})
    suite = unittest.TestLoader().loadTestsFromModule(importlib.import_module("test_" + args.area))
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
