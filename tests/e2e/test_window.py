"""Each program's window as the X server sees it: position, size and title,
and GLUT's own command-line options reaching GLUT."""

import os
import tempfile

from e2ebase import ProgramTest
from harness import xserver as xh
from harness.programs import TITLE_IS_PATH


class WindowChecks(ProgramTest):
    """What the window of every program must show the X server."""

    def check_window(self, window, argv0):
        self.assertEqual(window.geometry(), self.program.position + self.program.size,
                         "(x, y, width, height) of the window")
        self.assertEqual(window.title(), self.title_for(argv0))
        self.assertEqual(window.wm_name(), ("STRING", self.title_for(argv0)), "type and text of WM_NAME")


class WindowTests(WindowChecks):
    """Window checks that hold for every program."""

    def test_window_has_the_profile_position_size_and_title(self):
        window = self.open()
        self.check_window(window, self.config.binary)
        self.close_and_expect_success(window)

    def test_display_option_reaches_glut(self):
        # With DISPLAY unset, only GLUT's -display option can name our server.
        argv = [self.config.binary, "-display", self.server.display]
        app = self.start(argv, display=None)
        window = xh.Window.find(self.server, app, self.title_for(argv[0]))
        self.check_window(window, argv[0])
        self.close_and_expect_success(window)


class TitleIsPathTests(WindowChecks):
    """A program titled with the path it was started by."""

    @classmethod
    def applies(cls, program):
        return program.title is TITLE_IS_PATH

    def test_title_is_exactly_the_path_it_was_started_by(self):
        binary = self.config.binary
        bin_dir = os.path.dirname(binary)
        name = os.path.basename(binary)
        links = tempfile.TemporaryDirectory()
        self.addCleanup(links.cleanup)
        link = os.path.join(links.name, "spin link")
        os.symlink(binary, link)
        cases = [
            # (argv[0], working directory, directory put first on PATH)
            (binary, None, None),
            ("./" + name, bin_dir, None),
            (os.path.join(os.path.basename(bin_dir), name), os.path.dirname(bin_dir), None),
            (os.path.join("..", os.path.basename(bin_dir), name), bin_dir, None),
            (name, links.name, bin_dir),
            (link, None, None),
        ]
        for argv0, cwd, path in cases:
            with self.subTest(argv0=argv0, cwd=cwd):
                window = self.open([argv0], cwd=cwd, path=path)
                self.check_window(window, argv0)
                self.close_and_expect_success(window)
