"""The Debian package CPack makes of the build tree: its name, its files and
their owner, its control fields, what lintian says of it, and the programs
it holds, started from the unpacked package on a private Xvfb."""

import os
import re
import tempfile

import packaging as pk
from harness import facts as factfile
from harness import xserver as xh

ROOT_OWNED = "root/root"
MODES = {"folder": "drwxr-xr-x", "program": "-rwxr-xr-x", "data": "-rw-r--r--"}  # as dpkg-deb -c shows them
PREFIX = "./usr/"            # where the package puts the installed tree
MAINTAINER = re.compile(r"^[^<>]+ <[^@<> ]+@[^@<> ]+>$")
# Dependencies dpkg-shlibdeps must have found in the programs: (library
# package, as a regular expression, with a version bound).
COMPUTED_DEPENDENCIES = [r"libglut[\w.-]* \(>= [\w.~+-]+\)", r"libc6 \(>= [\w.~+-]+\)"]
LINTIAN_ERROR = re.compile(r"^E: ", re.M)


def listing(deb):
    """(mode, owner, path) of every entry of the package's data."""
    _, out, _ = pk.tool("dpkg-deb", "-c", deb)
    entries = []
    for line in out.splitlines():
        fields = line.split(None, 5)
        entries.append((fields[0], fields[1], fields[5].split(" -> ")[0]))
    return entries


class DebianPackageTests(pk.PackageTest):

    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory(prefix="pkg-deb-")
        cls.addClassCleanup(scratch.cleanup)
        cls.scratch = scratch.name
        out = os.path.join(cls.scratch, "out")
        build = cls.config.build_dir
        pk.tool(cls.config.cpack, "--config", os.path.join(build, "CPackConfig.cmake"),
                "-B", out, cwd=build)
        debs = [n for n in os.listdir(out) if n.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError("want one .deb from cpack, found %r" % debs)
        cls.deb = os.path.join(out, debs[0])

    def field(self, name):
        return pk.tool("dpkg-deb", "-f", self.deb, name)[1].rstrip("\n")

    def test_file_name_is_package_version_architecture(self):
        f = self.facts
        arch = pk.tool("dpkg", "--print-architecture")[1].strip()
        self.assertEqual(os.path.basename(self.deb), "%s_%s_%s.deb" % (f.package, f.version, arch))

    def test_holds_the_installed_tree_under_usr_owned_by_root(self):
        entries = listing(self.deb)
        files = [path for mode, _, path in entries if not mode.startswith("d")]
        metainfo = [p for p in files if p.startswith(PREFIX + "share/metainfo/")]
        self.assertEqual(len(metainfo), 1, files)
        expected = [PREFIX + p for p in pk.expected_files(self.config, os.path.basename(metainfo[0]))]
        self.assertEqual(sorted(files), expected)
        for mode, owner, path in entries:
            with self.subTest(path):
                self.assertEqual(owner, ROOT_OWNED)
                kind = ("folder" if mode.startswith("d") else
                        "program" if path.startswith(PREFIX + "bin/") else "data")
                self.assertEqual(mode, MODES[kind])

    def test_control_fields(self):
        f = self.facts
        self.assertEqual(self.field("Package"), f.package)
        self.assertEqual(self.field("Version"), f.version)
        self.assertEqual(self.field("Architecture"),
                         pk.tool("dpkg", "--print-architecture")[1].strip())
        self.assertRegex(self.field("Maintainer"), MAINTAINER)
        for name in ("Section", "Priority", "Installed-Size"):
            self.assertTrue(self.field(name), name)
        summary, _, long_text = self.field("Description").partition("\n")
        self.assertTrue(summary and long_text)
        for p in self.programs():
            self.assertIn("%s: %s" % (p["name"], p["summary"]), pk.words(long_text))

    def test_dependencies_are_computed_from_the_programs(self):
        depends = self.field("Depends")
        for pattern in COMPUTED_DEPENDENCIES:
            self.assertRegex(depends, pattern)

    def test_lintian_finds_no_error(self):
        status, out, err = pk.tool("lintian", "--display-info", self.deb, check=False)
        print(out, end="")
        self.assertEqual(LINTIAN_ERROR.findall(out), [], out)
        self.assertEqual(status, 0, out + err)

    def test_unpacked_programs_open_their_window_and_end_with_0_when_it_is_closed(self):
        root = os.path.join(self.scratch, "root")
        pk.tool("dpkg-deb", "-x", self.deb, root)
        server = xh.XServer()
        self.addCleanup(server.stop)
        for p in self.programs():
            with self.subTest(p["name"]):
                binary = os.path.normpath(os.path.join(root, PREFIX, "bin", p["name"]))
                app = xh.App([binary], display=server.display)
                self.addCleanup(app.stop)
                window = xh.Window.find(server, app, factfile.window_title(p, binary))
                w = p["window"]
                self.assertEqual(window.geometry(), (w["x"], w["y"], w["width"], w["height"]))
                window.close()
                self.assertEqual(app.wait_exit(), 0, app.stderr_text())
