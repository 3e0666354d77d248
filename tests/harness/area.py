"""Runs the tests of one area module (test_AREA of a kind's folder) for one
program or page. A test class whose PROGRAM is None is a template: it is
made into a class for the program named, if it applies to that program's
record; one whose PROGRAM is set runs for that name alone; one without
PROGRAM runs once. Every class is handed the run's configuration; the
driven windows' kinds the run made are ended after its last test."""

import importlib
import sys
import unittest

from . import driven


class Template:
    """What the runner reads of a per-program test class: PROGRAM, the
    name of its program or page (None in a template), and `applies`; and
    what it sets: PROGRAM, and `config`, the run's configuration."""

    PROGRAM = None
    config = None

    @classmethod
    def applies(cls, program):
        """Whether the template's tests apply to a program's record."""
        return True


def is_test_class(value, module):
    return (isinstance(value, type) and issubclass(value, unittest.TestCase)
            and value.__module__ == module.__name__)


def concrete_class(template, name, config):
    """The template's tests for the program `name` (None: for no program),
    as a class of their own."""
    settings = {"config": config, "__module__": template.__module__}
    if name is not None:
        settings["PROGRAM"] = name
    made = type("%s_%s" % (template.__name__, name) if name else template.__name__, (template,), settings)
    made.__qualname__ = made.__name__
    return made


def chosen_classes(module, name, config):
    """The module's test classes for the program or page `name`."""
    classes = [v for v in vars(module).values() if is_test_class(v, module)]
    chosen = []
    for cls in classes:
        derived = any(other is not cls and issubclass(other, cls) for other in classes)
        if not hasattr(cls, "PROGRAM"):
            chosen.append(concrete_class(cls, None, config) if not derived else None)
        elif cls.PROGRAM is None:
            record = config.records.get(name)
            if not derived and record is not None and cls.applies(record):
                chosen.append(concrete_class(cls, name, config))
        elif cls.PROGRAM == name:
            chosen.append(concrete_class(cls, name, config))
    return [c for c in chosen if c is not None]


def run(area, name, config):
    """Run module test_AREA's tests for `name`; the process's exit status."""
    module = importlib.import_module("test_" + area)
    loader = unittest.TestLoader()
    suite = unittest.TestSuite()
    for cls in chosen_classes(module, name, config):
        suite.addTests(loader.loadTestsFromTestCase(cls))
    if suite.countTestCases() == 0:
        print("no %s tests apply to %s" % (area, name), file=sys.stderr)
        return 2
    try:
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    finally:
        driven.stop_kinds()
    return 0 if result.wasSuccessful() else 1
