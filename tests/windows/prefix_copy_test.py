"""A test process's Wine prefix, copied from the tree's: its registry files
are its own, so that the server of one prefix, which rewrites a registry file
with other links in place, never empties another's under it; the rest stays
hard links; a prefix an older run made with its registry shared is made
again. No Wine needed.
usage: prefix_copy_test.py"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the tests folder

from harness import wine  # noqa: E402

REGISTRY_FILES = ("system.reg", "user.reg", "userdef.reg")
LIBRARY = os.path.join("drive_c", "windows", "system32", "opengl32.dll")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


def rewrite_in_place(path, text):
    """What Wine's server does to a registry file with other links."""
    with open(path, "r+") as f:
        f.truncate(0)
        f.write(text)


class PrefixCopyTest(unittest.TestCase):

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.build = self.scratch.name
        self.tree = os.path.join(self.build, wine.TREE_PREFIX)
        for name in REGISTRY_FILES:
            write(os.path.join(self.tree, name), "WINE REGISTRY Version 2\n#arch=win64\n%s\n" % name)
        write(os.path.join(self.tree, LIBRARY), "a library")

    def tearDown(self):
        self.scratch.cleanup()

    def assert_own_registry(self, prefix):
        for name in REGISTRY_FILES:
            with self.subTest(name=name):
                copy = os.path.join(prefix, name)
                self.assertEqual(os.stat(copy).st_nlink, 1, "links of the copy's %s" % name)
                rewrite_in_place(os.path.join(self.tree, name), "")
                self.assertIn("#arch=win64", read(copy), "the copy's %s after the tree's was emptied" % name)

    def test_a_new_prefix_has_its_own_registry_and_links_the_rest(self):
        prefix = wine.process_prefix(self.build, "orrery-keys")
        self.assertEqual(os.stat(os.path.join(prefix, LIBRARY)).st_ino,
                         os.stat(os.path.join(self.tree, LIBRARY)).st_ino, "the library, a hard link")
        self.assert_own_registry(prefix)

    def test_a_prefix_sharing_its_registry_is_made_again(self):
        old = os.path.join(self.build, "wine-orrery-keys")
        subprocess.run(["cp", "-al", self.tree, old], check=True)
        prefix = wine.process_prefix(self.build, "orrery-keys")
        self.assertEqual(prefix, old)
        self.assert_own_registry(prefix)

    def test_a_prefix_of_its_own_is_kept(self):
        prefix = wine.process_prefix(self.build, "orrery-keys")
        write(os.path.join(prefix, "drive_c", "kept"), "a program's file")
        self.assertEqual(wine.process_prefix(self.build, "orrery-keys"), prefix)
        self.assertEqual(read(os.path.join(prefix, "drive_c", "kept")), "a program's file")


if __name__ == "__main__":
    unittest.main(verbosity=2)
