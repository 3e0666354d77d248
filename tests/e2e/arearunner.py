"""Runs the test classes of one area module written for one program or page:
shared by the end-to-end and the web tests' runners, as CTest calls them."""

import importlib
import sys
import unittest


def selected_tests(area, wanted):
    """The test classes of module test_AREA whose PROGRAM passes `wanted`."""
    module = importlib.import_module("test_" + area)
    loader = unittest.TestLoader()
    suite = unittest.TestSuite()
    for value in vars(module).values():
        if (isinstance(value, type) and issubclass(value, unittest.TestCase)
                and getattr(value, "PROGRAM", None) is not None and wanted(value.PROGRAM)):
            suite.addTests(loader.loadTestsFromTestCase(value))
    return suite


def run_area(area, name, wanted):
    """Run the area's tests for `name`; the process's exit status."""
    suite = selected_tests(area, wanted)
    if suite.countTestCases() == 0:
        print("no %s tests are written for %s" % (area, name), file=sys.stderr)
        return 2
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() else 1
