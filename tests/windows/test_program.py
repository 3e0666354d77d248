"""One Windows program under Wine on a private Xvfb, as a person meets it:
its window and title, its picture against the Linux program's at the same
tick, its keys and buttons (the end-to-end tests' own), --help and --version
and a write error as on Linux, and its call stream against the Linux
build's. Wine runs Wine's opengl32 on Mesa: what these show is what Wine
shows, not Windows."""

import ntpath
import os
import subprocess

from winebase import WineTest, crlf_free, windows_path  # first: it finds the end-to-end tests

import test_keys  # noqa: E402
import test_mouse  # noqa: E402
from harness import facts as factfile  # noqa: E402
from harness import frames  # noqa: E402
from harness import xserver as xh  # noqa: E402
from harness.programs import TITLE_IS_PATH  # noqa: E402

# Windows places a window's frame at the asked-for place, and its picture
# right of and below it by the frame's edge and title bar (Wine: 4 and 23).
FRAME_EDGE_MAX = 40          # pixels the picture may lie right of or below the place
ANSWER_TIMEOUT = 60.0        # seconds for --help or --version under Wine
DIGEST_TIMEOUT = 300.0       # seconds for a program's whole call stream (flatorbits: seconds)
MATCH_TICKS = 30             # ticks before the later pictures are compared
# Both pictures come from Mesa's software rasteriser, one through Wine's
# opengl32: the same calls give the very same pixels (measured so in every
# case below), and any pixel apart is a fault.
MIN_LIT_SHARE = 0.001        # of the window's pixels: two black pictures cannot pass
DEVICE_FULL = "/dev/full"    # a file every write to fails with "no space left"


class WindowTests(WineTest):
    """The window the X server sees, through Wine."""

    def test_window_has_the_profile_size_title_and_place(self):
        window = self.open()
        x, y, width, height = window.geometry()
        self.assertEqual((width, height), self.program.size, "size of the window's picture")
        px, py = self.program.position
        self.assertTrue(0 <= x - px <= FRAME_EDGE_MAX and 0 <= y - py <= FRAME_EDGE_MAX,
                        "picture at (%d, %d), its window placed at (%d, %d)" % (x, y, px, py))
        self.assertEqual(window.title(), self.title_for(None))
        self.close_and_expect_success(window)


class TitleIsPathTests(WineTest):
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


class AnswerTests(WineTest):
    """--help and --version answer as on Linux, but for the -display option
    Windows has not; an answer that cannot be written fails as on Linux."""

    def answer(self, option, stdout=subprocess.PIPE, wine=True):
        argv = self.wine_argv([self.config.binary, option]) if wine else [self.native, option]
        done = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                              env=xh.clean_environment(self.server.display), timeout=ANSWER_TIMEOUT)
        out = crlf_free(done.stdout.decode()) if done.stdout is not None else None
        return done.returncode, out, crlf_free(done.stderr.decode())

    def test_help_and_version_print_what_linux_prints_and_exit_with_0(self):
        for option in ("--help", "--version"):
            with self.subTest(option):
                status, out, err = self.answer(option)
                _, linux, _ = self.answer(option, wine=False)
                self.assertEqual((status, err), (0, ""))
                if option == "--version":
                    self.assertEqual(out, linux)
                    continue
                usage, rest = out.split("\n", 1)
                self.assertEqual(rest, linux.split("\n", 1)[1], "--help after its usage line")
                self.assertTrue(usage.startswith("Usage: %s [--help] [--version] [" % self.PROGRAM), usage)
                self.assertNotIn("-display", usage)

    def test_an_answer_that_cannot_be_written_fails_as_on_linux(self):
        for option in ("--help", "--version"):
            with self.subTest(option):
                with open(DEVICE_FULL, "w") as full:
                    status, _, err = self.answer(option, stdout=full)
                with open(DEVICE_FULL, "w") as full:
                    linux = self.answer(option, stdout=full, wine=False)
                self.assertEqual((status, err), (linux[0], linux[2]))
                self.assertEqual(status, 1)
                self.assertEqual(err, "%s: write error: No space left on device\n" % self.PROGRAM)


def match_cases(facts):
    """(name, ticks, keys) of each comparison: the first frame, each axis,
    then the distance and speed keys."""
    keys = facts["keys"]
    return [
        ("first frame", 0, ""),
        ("y view", MATCH_TICKS, keys["faster"] * 4 + "y"),
        ("x view", MATCH_TICKS, keys["faster"] * 4 + "x"),
        ("z view", MATCH_TICKS, keys["faster"] * 4 + "z"),
        ("nearer and faster", MATCH_TICKS, keys["nearer"] * 3 + keys["faster"] * 6),
    ]


class PictureTests(WineTest):
    """The Windows program draws what the Linux program draws, both held
    after the same ticks with the same keys given first."""

    def test_pictures_match_the_linux_program(self):
        held_exe = os.path.join(self.config.build_dir, "bin", self.PROGRAM + "_held.exe")
        for name, ticks, keys in match_cases(self.facts):
            with self.subTest(name, ticks=ticks, keys=keys):
                linux, linux_report = self.held([self.native], factfile.window_title(self.facts, self.native),
                                                ticks, keys, wine=False)
                windows, report = self.held([held_exe], factfile.window_title(self.facts, windows_path(held_exe)),
                                            ticks, keys, wine=True)
                self.assertEqual(report["idle-before-first-frame"], 0, "a tick before the first frame")
                self.assertEqual((report["ticks"], report["frames"]),
                                 (linux_report["ticks"], linux_report["frames"]), "ticks and frames")
                self.assertEqual((windows.width, windows.height), (linux.width, linux.height))
                self.assertGreaterEqual(linux.lit_count(), MIN_LIT_SHARE * linux.width * linux.height,
                                        "the Linux picture shows nothing")
                differing = frames.differing_indices(linux, windows, 0)
                if len(differing):
                    prefix = frames.save_comparison(self.config.artifacts, "%s-windows-%s" % (self.PROGRAM, name),
                                                    linux, windows, differing)
                    self.fail("%s: %d of the %d lit pixels differ%s" % (
                        name, len(differing), frames.lit_in_either(linux, windows),
                        " (Linux's as %s-native.png, Windows's as -web.png)" % prefix if prefix else ""))


class StreamTests(WineTest):
    """The Windows build hands the GL the very calls and values the Linux
    build does: the digest of the whole call stream (tools/stream_digest.cpp)
    over start-up, ticks and frames in every camera axis, to the last bit."""

    def test_the_call_stream_is_the_linux_builds(self):
        name = self.PROGRAM + "_stream_digest"
        linux = subprocess.run([os.path.join(self.config.bin_dir, name)], capture_output=True, text=True,
                               timeout=DIGEST_TIMEOUT, check=True).stdout
        windows = subprocess.run(self.wine_argv([os.path.join(self.config.build_dir, "bin", name + ".exe")]),
                                 capture_output=True, env=xh.clean_environment(), timeout=DIGEST_TIMEOUT)
        self.assertEqual(windows.returncode, 0, windows.stderr)
        self.assertEqual(crlf_free(windows.stdout.decode()), linux)


# The end-to-end tests of keys and buttons, on the Windows program.

class KeyTests(WineTest, test_keys.KeyTests):
    """Axis and speed keys, as Wine hands freeglut X's key events."""


class UpperCaseTests(WineTest, test_keys.UpperCaseTests):
    """Shifted letters acting as lower case, through Windows's characters."""


class IgnoredUpperCaseTests(WineTest, test_keys.IgnoredUpperCaseTests):
    """Shifted letters ignored, through Windows's characters."""


class MouseTests(WineTest, test_mouse.MouseTests):
    """Each button, its release and the wheel, as Wine hands freeglut X's
    buttons: of the end-to-end tests' steps, those that tell one button or
    event from another (the rest check the shell's rule, the same code as on
    Linux)."""

    STEP_NAMES = ["left press", "right press while left is held", "left release while right is held",
                  "right release", "wheel while still", "left click", "wheel while moving", "middle click"]
    MOUSE_STEPS = [step for name in STEP_NAMES for step in test_mouse.MouseTests.MOUSE_STEPS if step[0] == name]
