"""--help and --version of each built program, with no display at all:
answered on standard output with status 0 before anything goes to GLUT."""

import os
import subprocess

import packaging as pk
from harness import xserver as xh

ANSWER_TIMEOUT = 10.0  # seconds: the answer needs no X server and comes at once


def answer(binary, *args):
    """(status, stdout, stderr) of the program run with no DISPLAY."""
    done = subprocess.run([binary, *args], env=xh.clean_environment(), stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=ANSWER_TIMEOUT)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class OptionTests(pk.PackageTest):

    def each(self):
        """(program facts, its built binary) for every program, each in a subtest."""
        for p in self.programs():
            with self.subTest(p["name"]):
                yield p, os.path.join(self.config.bin_dir, p["name"])

    def test_version_prints_name_and_version(self):
        version = self.facts.version
        for p, binary in self.each():
            self.assertEqual(answer(binary, "--version"), (0, "%s %s\n" % (p["name"], version), ""))

    def test_help_prints_usage_summary_and_every_control(self):
        for p, binary in self.each():
            status, out, err = answer(binary, "--help")
            self.assertEqual((status, err), (0, ""))
            lines = out.splitlines()
            self.assertTrue(lines[0].startswith("Usage: %s " % p["name"]), lines[0])
            self.assertIn(p["summary"], out)
            for row in p["controls"]:
                self.assertIn(row["input"] + " " + row["action"], [pk.words(line) for line in lines])
            self.assertIn("no quit key", out)
