"""The Windows zip as a person unpacks it: one folder holding just what its
README promises (the programs it describes, itself and the licence it names),
the README telling each program's window and controls as the facts do, in
lines and characters that every Notepad shows, and programs built as windows
that need no DLL beyond Windows's own."""

import codecs
import os
import re
import subprocess
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
LICENSE = os.path.join(HERE, "..", "..", "LICENSE")
OBJDUMP = "x86_64-w64-mingw32-objdump"
ZIP_SUFFIX = "-win64"          # of the zip's and its folder's name, after the version
README = "README.txt"
# The DLLs the programs may import: part of every Windows, in System32.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "glu32.dll", "kernel32.dll", "msvcrt.dll", "opengl32.dll",
               "user32.dll", "winmm.dll"}
GUI_SUBSYSTEM = re.compile(r"^Subsystem\s+0+2\s+\(Windows GUI\)$", re.M)  # objdump -p of a window program


def control_rows(program):
    """(input, action) of each of a program's control rows."""
    return [(row["input"], row["action"]) for row in program["controls"]]


class ZipTest(unittest.TestCase):
    """The zip that scripts/package --windows made in the Windows tree."""

    config = None

    @classmethod
    def setUpClass(cls):
        facts = cls.config.facts
        cls.programs = facts.programs
        cls.folder = "%s-%s%s" % (facts.package, facts.version, ZIP_SUFFIX)
        path = os.path.join(cls.config.build_dir, "packages", cls.folder + ".zip")
        with zipfile.ZipFile(path) as archive:
            cls.files = {info.filename: archive.read(info) for info in archive.infolist() if not info.is_dir()}
        cls.readme_bytes = cls.files.get("%s/%s" % (cls.folder, README), b"")
        cls.readme = cls.readme_bytes.decode("utf-8-sig").replace("\r\n", "\n")

    def promised(self):
        """The files the README promises: the .exe of each program it has a
        section on, itself, and the licence file it names."""
        names = [name for name in re.findall(r"^## (\S+)$", self.readme, re.M) if name in self.programs]
        self.assertEqual(names, list(self.programs), "the programs the README has a section on")
        licences = re.findall(r"\b(LICEN[CS]E\.txt)\b", self.readme)
        self.assertTrue(licences, "the README names no licence file")
        return {name + ".exe" for name in names} | {README} | set(licences)

    def test_the_zip_holds_one_folder_of_just_what_its_readme_promises(self):
        self.assertTrue(all(name.startswith(self.folder + "/") for name in self.files), sorted(self.files))
        inside = {name[len(self.folder) + 1:] for name in self.files}
        self.assertEqual(inside, self.promised())
        with open(LICENSE, "rb") as licence:
            self.assertEqual(self.files["%s/LICENSE.txt" % self.folder], licence.read())

    def test_the_readme_has_windows_line_endings_and_marks_its_utf8(self):
        data = self.readme_bytes
        self.assertTrue(data.endswith(b"\r\n"), "the README's last line")
        lines = data.split(b"\n")[:-1]
        bare = [number for number, line in enumerate(lines, 1) if not line.endswith(b"\r") or b"\r" in line[:-1]]
        self.assertEqual(bare, [], "lines of the README not ended by CRLF alone")
        if not data.isascii():
            self.assertTrue(data.startswith(codecs.BOM_UTF8), "a README beyond ASCII with no UTF-8 byte-order mark")

    def test_the_readme_tells_each_programs_window_and_controls(self):
        text = self.readme.replace("`", "")
        for name, program in self.programs.items():
            with self.subTest(name):
                section = text.split("## %s\n" % name, 1)[1].split("\n## ", 1)[0]
                prose = " ".join(line for line in section.split() if line)  # the wrapped lines as one
                self.assertIn("%s shows %s" % (name, program["summary"]), prose)
                if program.get("description"):
                    self.assertIn(program["description"], prose)
                window = program["window"]
                self.assertIn("%d × %d pixels" % (window["width"], window["height"]), prose)
                title = program["title"]
                self.assertIn('titled "%s"' % title if title is not None else "the path it was started by", prose)
                for input_text, action in control_rows(program):
                    self.assertIn("| %s | %s |" % (input_text, action), section)

    def test_each_program_is_a_window_program_importing_only_system_dlls(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in self.programs:
                with self.subTest(name):
                    exe = os.path.join(folder, name + ".exe")
                    with open(exe, "wb") as out:
                        out.write(self.files["%s/%s.exe" % (self.folder, name)])
                    headers = subprocess.run([OBJDUMP, "-p", exe], capture_output=True, text=True,
                                             check=True).stdout
                    dlls = {dll.lower() for dll in re.findall(r"DLL Name: (\S+)", headers)}
                    self.assertTrue(dlls, "no imports found in %s" % exe)
                    self.assertLessEqual(dlls, SYSTEM_DLLS, "DLLs beyond Windows's own")
                    self.assertRegex(headers, GUI_SUBSYSTEM)
