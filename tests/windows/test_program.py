"""One Windows program under Wine on a private Xvfb, as a person meets it:
its window and title, its picture against the Linux program's at the same
tick, and its call stream against the Linux build's. Its keys, buttons and
answers to --help and --version are the end-to-end tests' own, run on the
Wine kind of window (windows.PROGRAM.keys, .mouse and .answers). Wine runs
Wine's opengl32 on Mesa: what these show is what Wine shows, not Windows."""

import ntpath
import os
import subprocess
import sys

sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from e2ebase import ProgramTest  # noqa: E402
from harness import facts as factfile  # noqa: E402
from harness import held as hold  # noqa: E402
from harness import xserver as xh  # noqa: E402
from harness.programs import TITLE_IS_PATH  # noqa: E402
from harness.wine import crlf_free, windows_path  # noqa: E402

# Windows places a window's frame at the asked-for place, and its picture
# right of and below it by the frame's edge and title bar (Wine: 4 and 23).
FRAME_EDGE_MAX = 40          # pixels the picture may lie right of or below the place
DIGEST_TIMEOUT = 300.0       # seconds for a program's whole call stream (flatorbits: seconds)
SPEED_KEYS = 4               # "faster" presses before the axis views, so that the camera has moved by then
# Both pictures come from Mesa's software rasteriser, one through Wine's
# opengl32: the same calls give the very same pixels (measured so in every
# case), and any pixel apart is a fault.
FUZZ_LEVELS = 0
MAX_DIFFERING_SHARE = 0.0


class WindowTests(ProgramTest):
    """The window the X server sees, through Wine."""

    def test_window_has_the_profile_size_title_and_place(self):
        window = self.open()
        x, y, width, height = window.geometry()
        self.assertEqual((width, height), self.program.size, "size of the window's picture")
        px, py = self.program.position
        self.assertTrue(0 <= x - px <= FRAME_EDGE_MAX and 0 <= y - py <= FRAME_EDGE_MAX,
                        "picture at (%d, %d), its window placed at (%d, %d)" % (x, y, px, py))
        self.assertEqual(window.title(), self.title_for(self.config.binary))
        self.close_and_expect_success(window)


class TitleIsPathTests(ProgramTest):
    """A program titled with the path it was started by, as a command prompt
    (cmd /c) hands it over."""

    @classmethod
    def applies(cls, program):
        return program.title is TITLE_IS_PATH

    def test_title_is_exactly_the_path_it_was_started_by(self):
        binary = self.config.binary
        bin_dir = os.path.dirname(binary)
        name = os.path.basename(binary)
        folder = ntpath.basename(windows_path(bin_dir))
        cases = [
            # (command as typed, working directory)
            (windows_path(binary), None),
            (name, bin_dir),
            (os.path.splitext(name)[0], bin_dir),
            (ntpath.join(".", name), bin_dir),
            (ntpath.join("..", folder, name), bin_dir),
        ]
        for typed, cwd in cases:
            with self.subTest(typed=typed):
                app = self.start(["cmd", "/c", typed], cwd=cwd)
                window = xh.Window.find(self.server, app, factfile.window_title(self.facts, typed))
                self.assertEqual((window.geometry()[2:]), self.program.size)
                self.close_and_expect_success(window)


class PictureTests(ProgramTest):
    """The Windows program draws what the Linux program draws, both held
    after the same ticks with the same keys given first."""

    def test_pictures_match_the_linux_program(self):
        for name, ticks, keys in hold.match_cases(self.facts, SPEED_KEYS):
            with self.subTest(name, ticks=ticks, keys=keys):
                linux = self.kind.linux.held(self, ticks, keys)
                windows = self.kind.held(self, ticks, keys)
                hold.assert_held_match(self, name, linux, windows, FUZZ_LEVELS, MAX_DIFFERING_SHARE,
                                       self.facts["window"])


class StreamTests(ProgramTest):
    """The Windows build hands the GL the very calls and values the Linux
    build does: the digest of the whole call stream (tools/stream_digest.cpp)
    over start-up, ticks and frames in every camera axis, to the last bit."""

    def test_the_call_stream_is_the_linux_builds(self):
        name = self.PROGRAM + "_stream_digest"
        linux = subprocess.run([os.path.join(self.config.bin_dir, name)], capture_output=True, text=True,
                               timeout=DIGEST_TIMEOUT, check=True).stdout
        windows = subprocess.run(self.kind.wine_argv([os.path.join(self.config.build_dir, "bin", name + ".exe")]),
                                 capture_output=True, env=xh.clean_environment(), timeout=DIGEST_TIMEOUT)
        self.assertEqual(windows.returncode, 0, windows.stderr)
        self.assertEqual(crlf_free(windows.stdout.decode()), linux)
