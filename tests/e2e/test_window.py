"""Each program's window as the X server sees it: position, size and title,
and GLUT's own command-line options reaching GLUT."""

import os
import tempfile

import xharness as xh
from e2ebase import ProgramTest
from programs import FLATORBITS, ORRERY, RINGSPIN, TITLE_IS_PATH


class WindowTests(ProgramTest):
    """Window checks that hold for every program."""

    def expected_title(self, argv0):
        return argv0 if self.PROGRAM.title is TITLE_IS_PATH else self.PROGRAM.title

    def check_window(self, window, argv0):
        self.assertEqual(window.geometry(), self.PROGRAM.position + self.PROGRAM.size,
                         "(x, y, width, height) of the window, from xwininfo")
        self.assertEqual(window.title(), self.expected_title(argv0))
        self.assertEqual(window.wm_name(), 'WM_NAME(STRING) = "%s"' % self.expected_title(argv0))

    def test_window_has_the_profile_position_size_and_title(self):
        window = self.open()
        self.check_window(window, self.PROGRAM.binary())
        self.close_and_expect_success(window)

    def test_display_option_reaches_glut(self):
        # With DISPLAY unset, only GLUT's -display option can name our server.
        argv = [self.PROGRAM.binary(), "-display", self.server.display]
        app = self.start(argv, display=None)
        window = xh.Window.find(self.server, app, self.expected_title(argv[0]))
        self.check_window(window, argv[0])
        self.close_and_expect_success(window)


class OrreryWindow(WindowTests):
    PROGRAM = ORRERY


class FlatorbitsWindow(WindowTests):
    PROGRAM = FLATORBITS


class RingspinWindow(WindowTests):
    PROGRAM = RINGSPIN

    def test_title_is_exactly_the_path_it_was_started_by(self):
        binary = self.PROGRAM.binary()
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
